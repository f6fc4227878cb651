// The scene resource library "XrSceneRes.dll": loaded by the plug-in entry point and kept until
// the host unloads the module; help strings and the material texts are read from it.
#pragma once
#include <windows.h>

#include "lib_loader.h"

namespace scene_resources {

bool load() noexcept;
void free() noexcept;
HMODULE handle() noexcept;
// The loader the material code reads its texts through.
ResDll& strings() noexcept;

}  // namespace scene_resources
