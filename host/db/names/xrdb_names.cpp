#include "xrdb_names.h"

#include <cstdint>
#include <cwchar>
#include <windows.h>

// The system's uppercase table, the one CompareStringOrdinal folds case with.
extern "C" WCHAR NTAPI RtlUpcaseUnicodeChar(WCHAR c);

bool xrdbSameName(const std::wstring& a, const wchar_t* b) {
    if (!b) return false;
    const std::size_t lb = std::wcslen(b);
    if (lb != a.size()) return false;
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b, static_cast<int>(lb), TRUE) == CSTR_EQUAL;
}

std::size_t xrdbNameHash(const wchar_t* name) {
    if (!name) return 0;
    std::uint64_t h = 14695981039346656037ull;  // FNV-1a
    for (const wchar_t* c = name; *c; ++c) {
        h ^= static_cast<std::uint64_t>(RtlUpcaseUnicodeChar(*c));
        h *= 1099511628211ull;
    }
    return static_cast<std::size_t>(h);
}

Xr::ErrorStatus xrdbCheckName(const wchar_t* name) {
    static constexpr wchar_t kForbidden[] = L"<>/\\\":;?*|,=`";
    if (!name || !*name) return Xr::eInvalidName;
    return std::wcspbrk(name, kForbidden) ? Xr::eInvalidName : Xr::eOk;
}
