// Where a light's photometric web file is found.
#pragma once
#include <string>
#include <vector>

#include "xrscene_api.h"

namespace LightingUtil {
// The full path of a web file: an absolute path that exists as it is; otherwise the name in the
// current drawing's folder ("DWGPREFIX"), then in each search folder in order (an absolute path
// that does not exist is looked for there by its file name). The first existing file wins.
// Empty when none exists, and for an empty or null name. Both / and \ separate folders.
XRSCENE_API std::wstring GetIESFileFullPath(const wchar_t* name);
// Replaces the folders searched after the drawing's folder.
XRSCENE_API void SetIESSearchFolders(const std::vector<std::wstring>& folders);
}  // namespace LightingUtil
