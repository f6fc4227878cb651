/*
 * Loads one library at a time and hands out its symbols, turning a bare name into a full path in
 * the host executable's folder. Addresses from getSymbol are good only until unload or
 * destruction.
 */
#include "XrRxSharedObject.h"

#include <cwchar>

#include "xr_guarded.h"

std::wstring xrrxHostFolder() {
    return xrrx::guarded(std::wstring(), [] {
        std::wstring path(MAX_PATH, L'\0');
        for (;;) {
            // A buffer that is too small makes the call answer the buffer's size, so n equal to
            // the size means a cut-off path: 260 characters are retried with 520, then 1040.
            const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
            if (n == 0) return std::wstring();
            if (n < path.size()) {
                path.resize(n);
                break;
            }
            path.resize(path.size() * 2);
        }
        const std::size_t slash = path.find_last_of(L"\\/");
        return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
    });
}

XrRxSharedObject::XrRxSharedObject() = default;
XrRxSharedObject::~XrRxSharedObject() { unload(); }

bool XrRxSharedObject::tryLoad(const wchar_t* name, bool quiet) {
    // A held library is kept whatever name is asked for; call unload first to change it.
    if (module_) return true;
    if (!name || !*name) return false;
    return xrrx::guarded(false, [&] {
        std::wstring path = name;
        // A colon counts as a folder too, so "C:x.dll" is taken as written.
        if (path.find_first_of(L"\\/:") == std::wstring::npos) {
            const std::wstring folder = xrrxHostFolder();
            if (folder.empty()) return false;
            path = folder + path;
        }
        const UINT previous = quiet ? SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX) : 0;
        // Dependencies are looked for beside the library first.
        HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
        // The error mode belongs to the whole process, so it is put back before the failure return
        // as well.
        if (quiet) SetErrorMode(previous);
        if (!module) return false;
        module_ = module;
        path_ = std::move(path);
        return true;
    });
}

void* XrRxSharedObject::getSymbol(const char* symbol) const {
    if (!module_ || !symbol) return nullptr;
    return reinterpret_cast<void*>(GetProcAddress(module_, symbol));
}

void XrRxSharedObject::unload() {
    if (module_) FreeLibrary(module_);
    module_ = nullptr;
    path_.clear();
}
