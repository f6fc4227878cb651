/*
 * Compares record names without case and looks for characters a name may not hold; null is never
 * equal and never valid.
 */
#include "xrdb_names.h"

#include <cwchar>
#include <windows.h>

bool xrdbSameName(const std::wstring& a, const wchar_t* b) {
    if (!b) return false;
    const std::size_t lb = std::wcslen(b);
    // Ordinal case folding maps unit to unit, so names of different length cannot match.
    if (lb != a.size()) return false;
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b, static_cast<int>(lb), TRUE) == CSTR_EQUAL;
}

Xr::ErrorStatus xrdbCheckName(const wchar_t* name) {
    static constexpr wchar_t kForbidden[] = L"<>/\\\":;?*|,=`";
    if (!name || !*name) return Xr::eInvalidName;
    return std::wcspbrk(name, kForbidden) ? Xr::eInvalidName : Xr::eOk;
}
