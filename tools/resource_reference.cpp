#include "resource_reference.h"

#include <cwchar>

#include "com/hresult.h"
#include "com/owners.h"
#include "db/environment/XrDbHostApplicationServices.h"

namespace {

void free_library(HMODULE module) noexcept { FreeLibrary(module); }
using unique_library = com::unique_handle<HMODULE, &free_library>;

// Mapped for its resources only: no entry point runs and no imports are resolved.
constexpr DWORD kDataOnly = LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE;

bool load(const wchar_t* src, UINT id, std::wstring& text) {
    if (!src || !*src || std::wcslen(src) >= MAX_PATH) return false;
    wchar_t path[MAX_PATH] = {};
    if (xrdbHostApplicationServices()->findFile(path, MAX_PATH, src, nullptr, 0) != Xr::eOk) return false;
    unique_library library(LoadLibraryExW(path, nullptr, kDataOnly));
    if (!library) return false;
    // A zero-size buffer answers a pointer into the resource itself: any length is read whole.
    const wchar_t* found = nullptr;
    const int length = LoadStringW(library.get(), id, reinterpret_cast<LPWSTR>(&found), 0);
    if (length <= 0 || !found) return false;
    text.assign(found, static_cast<size_t>(length));
    return true;
}

}  // namespace

bool load_referenced_string(const wchar_t* src, UINT id, std::wstring& text) noexcept {
    text.clear();
    const bool loaded = com::guard_or(false, [&] { return load(src, id, text); });
    if (!loaded) text.clear();
    return loaded;
}
