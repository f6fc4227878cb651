// DllRegisterServer / DllUnregisterServer: the application id script, the class scripts in map
// order and the type library, all under the system default locale.
#include <windows.h>
#include <oleauto.h>

#include <string>

#include "class_map.h"
#include "class_registration.h"
#include "com/com_ptr.h"
#include "vodozezi_module.h"

namespace {

class thread_locale_scope {
public:
    thread_locale_scope() : saved_(GetThreadLocale()) { SetThreadLocale(LOCALE_SYSTEM_DEFAULT); }
    ~thread_locale_scope() { SetThreadLocale(saved_); }

private:
    LCID saved_;
};

// Loads the library from the module file, or from the same path with a ".tlb" extension.
HRESULT load_module_typelib(std::wstring& path, ITypeLib** lib) {
    path = com::module_file_path(the_module().instance());
    if (path.empty()) return HRESULT_FROM_WIN32(GetLastError());
    HRESULT hr = LoadTypeLibEx(path.c_str(), REGKIND_NONE, lib);
    if (SUCCEEDED(hr)) return hr;
    std::wstring tlb = path;
    size_t dot = tlb.find_last_of(L'.');
    size_t slash = tlb.find_last_of(L"\\/");
    if (dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash)) tlb.erase(dot);
    tlb += L".tlb";
    HRESULT second = LoadTypeLibEx(tlb.c_str(), REGKIND_NONE, lib);
    if (FAILED(second)) return hr;
    path = tlb;
    return second;
}

HRESULT register_typelib() {
    std::wstring path;
    com::com_ptr<ITypeLib> lib;
    RETURN_IF_FAILED(load_module_typelib(path, lib.put()));
    BSTR help_file = nullptr;
    std::wstring help_dir;
    if (SUCCEEDED(lib->GetDocumentation(-1, nullptr, nullptr, nullptr, &help_file)) && help_file && *help_file) {
        help_dir = help_file;
        size_t slash = help_dir.find_last_of(L"\\/");
        help_dir = slash == std::wstring::npos ? std::wstring() : help_dir.substr(0, slash);
    }
    SysFreeString(help_file);
    return RegisterTypeLib(lib.get(), path.data(), help_dir.empty() ? nullptr : help_dir.data());
}

HRESULT unregister_typelib() {
    std::wstring path;
    com::com_ptr<ITypeLib> lib;
    RETURN_IF_FAILED(load_module_typelib(path, lib.put()));
    TLIBATTR* attr = nullptr;
    RETURN_IF_FAILED(lib->GetLibAttr(&attr));
    const TLIBATTR a = *attr;
    lib->ReleaseTLibAttr(attr);
    return UnRegisterTypeLib(a.guid, a.wMajorVerNum, a.wMinorVerNum, a.lcid, a.syskind);
}

}  // namespace

extern "C" HRESULT WINAPI DllRegisterServer() {
    return com::guard([]() -> HRESULT {
        thread_locale_scope locale;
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
