#include "image_search.h"

#include <windows.h>

#include <vector>

#include "db/environment/XrDbHostApplicationServices.h"
#include "db/environment/xrdb_material_paths.h"

namespace mxml {
namespace {

// A candidate the platform could not open by its plain name is not looked at.
bool existing_file(const std::wstring& path) {
    if (path.empty() || path.size() >= MAX_PATH) return false;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

bool resolve_image_file(std::wstring& name) {
    if (name.empty()) return false;
    if (existing_file(name)) return true;
    // The drawing's folder, the system library's images, then each "ORBMAPS" folder, in order.
    const std::vector<std::wstring> folders =
        xrdbMaterialImageFolders(xrdbHostApplicationServices()->workingDatabase());
    for (const std::wstring& folder : folders) {
        std::wstring candidate = folder + name;
        if (existing_file(candidate)) {
            name = std::move(candidate);
            return true;
        }
    }
    return false;
}

}  // namespace mxml
