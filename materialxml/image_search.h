// Finding an image file a definition names: the name itself, the drawing's folder, the host's
// material library, then each "ORBMAPS" folder.
#pragma once
#include <string>

namespace mxml {

// True when a candidate exists; `name` then holds it. False leaves `name` unchanged.
bool resolve_image_file(std::wstring& name);

}  // namespace mxml
