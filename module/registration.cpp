// DllRegisterServer / DllUnregisterServer: the application id script, the class scripts in map
// order and the type library (its own locale and the neutral one), all under the system
// default locale.
#include <windows.h>
#include <oleauto.h>

#include <cwchar>
#include <string>
#include <utility>

#include "class_map.h"
#include "class_registration.h"
#include "com/com_ptr.h"
#include "com/owners.h"
#include "com/typeinfo.h"
#include "vodozezi_module.h"

namespace {

class thread_locale_scope {
public:
    thread_locale_scope() : saved_(GetThreadLocale()) { SetThreadLocale(LOCALE_SYSTEM_DEFAULT); }
    ~thread_locale_scope() { SetThreadLocale(saved_); }

private:
    LCID saved_;
};

// Loads the library from the module file, or from the same path with a ".tlb" extension;
// `path` becomes the path it was loaded from, which is the one registered.
HRESULT load_module_typelib(std::wstring& path, ITypeLib** lib) {
    const std::wstring module = com::module_file_path(the_module().instance());
    if (module.empty()) return HRESULT_FROM_WIN32(GetLastError());
    path = module;
    HRESULT hr = com::load_typelib_file(path, lib);
    if (SUCCEEDED(hr)) return hr;
    std::wstring tlb = module;
    size_t dot = tlb.find_last_of(L'.');
    size_t slash = tlb.find_last_of(L"\\/");
    if (dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash)) tlb.erase(dot);
    tlb += L".tlb";
    HRESULT second = com::load_typelib_file(tlb, lib);
    if (FAILED(second)) return hr;
    path = tlb;
    return second;
}

HRESULT lib_attr(ITypeLib* lib, TLIBATTR& out) {
    TLIBATTR* attr = nullptr;
    RETURN_IF_FAILED(lib->GetLibAttr(&attr));
    out = *attr;
    lib->ReleaseTLibAttr(attr);
    return S_OK;
}

// The typelib marshaler looks a library up under the neutral locale only, so beside the
// library's own locale the same file is entered under locale 0 as well.
std::wstring neutral_entry_key(const TLIBATTR& a) {
    static const std::pair<SYSKIND, const wchar_t*> kPlatforms[] = {
        {SYS_WIN16, L"win16"}, {SYS_WIN32, L"win32"}, {SYS_WIN64, L"win64"}};
    const wchar_t* platform = nullptr;
    for (const auto& [kind, name] : kPlatforms)
        if (kind == a.syskind) platform = name;
    if (!platform) return {};
    wchar_t libid[40] = {};
    StringFromGUID2(a.guid, libid, 40);
    wchar_t version[16] = {};
    swprintf(version, 16, L"%x.%x", a.wMajorVerNum, a.wMinorVerNum);
    return std::wstring(L"TypeLib\\") + libid + L"\\" + version + L"\\0\\" + platform;
}

HRESULT add_neutral_entry(const TLIBATTR& a, const std::wstring& path) {
    if (a.lcid == LOCALE_NEUTRAL) return S_OK;
    const std::wstring key = neutral_entry_key(a);
    if (key.empty()) return E_INVALIDARG;
    return HRESULT_FROM_WIN32(RegSetKeyValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr, REG_SZ, path.c_str(),
                                              static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t))));
}

// The locale key goes too unless it still holds another platform's entry.
HRESULT remove_neutral_entry(const TLIBATTR& a) {
    if (a.lcid == LOCALE_NEUTRAL) return S_OK;
    std::wstring key = neutral_entry_key(a);
    if (key.empty()) return E_INVALIDARG;
    LSTATUS st = RegDeleteKeyW(HKEY_CLASSES_ROOT, key.c_str());
    if (st != ERROR_SUCCESS && st != ERROR_FILE_NOT_FOUND) return HRESULT_FROM_WIN32(st);
    key.erase(key.find_last_of(L'\\'));
    RegDeleteKeyW(HKEY_CLASSES_ROOT, key.c_str());
    return S_OK;
}

HRESULT register_typelib() {
    std::wstring path;
    com::com_ptr<ITypeLib> lib;
    RETURN_IF_FAILED(load_module_typelib(path, lib.put()));
    TLIBATTR attr{};
    RETURN_IF_FAILED(lib_attr(lib.get(), attr));
    com::unique_bstr help_file;
    std::wstring help_dir;
    if (SUCCEEDED(lib->GetDocumentation(-1, nullptr, nullptr, nullptr, help_file.put())) && help_file &&
        *help_file.get()) {
        help_dir = help_file.get();
        size_t slash = help_dir.find_last_of(L"\\/");
        help_dir = slash == std::wstring::npos ? std::wstring() : help_dir.substr(0, slash);
    }
    RETURN_IF_FAILED(RegisterTypeLib(lib.get(), path.data(), help_dir.empty() ? nullptr : help_dir.data()));
    return add_neutral_entry(attr, path);
}

HRESULT unregister_typelib() {
    std::wstring path;
    com::com_ptr<ITypeLib> lib;
    RETURN_IF_FAILED(load_module_typelib(path, lib.put()));
    TLIBATTR a{};
    RETURN_IF_FAILED(lib_attr(lib.get(), a));
    // First, so that the version key is empty and goes with the library's own entry.
    RETURN_IF_FAILED(remove_neutral_entry(a));
    return UnRegisterTypeLib(a.guid, a.wMajorVerNum, a.wMinorVerNum, a.lcid, a.syskind);
}

}  // namespace

// A module file that COM and the type library loader cannot take by any form of its path is
// refused before anything is written.
extern "C" HRESULT WINAPI DllRegisterServer() {
    return com::guard([]() -> HRESULT {
        thread_locale_scope locale;
        const std::wstring path = com::module_file_path(the_module().instance());
        if (path.empty()) return HRESULT_FROM_WIN32(GetLastError());
        if (com::loadable_path(path).empty()) return HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE);
        RETURN_IF_FAILED(registration::run_module_script(registration::kAppIdScript, true));
        for (auto* row = class_map::begin(); row != class_map::end(); ++row) {
            RETURN_IF_FAILED(row->update_registry(true));
            // component categories: no row has any
        }
        return register_typelib();
    });
}

extern "C" HRESULT WINAPI DllUnregisterServer() {
    return com::guard([]() -> HRESULT {
        thread_locale_scope locale;
        for (auto* row = class_map::begin(); row != class_map::end(); ++row) {
            RETURN_IF_FAILED(row->update_registry(false));
        }
        RETURN_IF_FAILED(unregister_typelib());
        return registration::run_module_script(registration::kAppIdScript, false);
    });
}
