// Where a light's photometric web file is found.
#pragma once
#include <string>
#include <vector>

#include "db/XrStatus.h"
#include "xrscene_api.h"

namespace LightingUtil {
// The full path of a web file: an absolute path that exists as it is; otherwise the name in the
// current drawing's folder ("DWGPREFIX"), then in each search folder in order (an absolute path
// that does not exist is looked for there by its file name). The first existing file wins.
// Empty when none exists, and for an empty or null name. Both / and \ separate folders.
XRSCENE_API std::wstring GetIESFileFullPath(const wchar_t* name);
// Replaces the folders searched after the drawing's folder.
XRSCENE_API void SetIESSearchFolders(const std::vector<std::wstring>& folders);

// The first of base + "1", base + "2", ... that no light of the working database has (names
// compared without case). Empty without a working database, for an empty or null base, or
// when the numbers run out.
XRSCENE_API std::wstring findNextLightName(const wchar_t* base);
// The layer new lights go on: the working database's layer kLightsLayer, named as the drawing
// spells it. eKeyNotFound when the drawing has no such layer, eNoDatabase without a working
// database; `layer` is left as it was then.
inline constexpr const wchar_t* kLightsLayer = L"Lights";
XRSCENE_API Xr::ErrorStatus getLightsLayer(std::wstring& layer);
}  // namespace LightingUtil
