// The real module DLL, loaded into the test process, with its exports and the host's module
// loader replaced by a recording one where a test needs it.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include <string>
#include <vector>

#include "rx/xrrx_modules.h"

namespace testing_support {

struct module_exports {
    HMODULE module = nullptr;
    XrRx::AppRetCode (*entry_point)(XrRx::AppMsgCode, void*) = nullptr;
    unsigned (*api_version)(unsigned) = nullptr;
    HRESULT(WINAPI* can_unload_now)() = nullptr;
    HRESULT(WINAPI* get_class_object)(REFCLSID, REFIID, void**) = nullptr;
    HRESULT(WINAPI* register_server)() = nullptr;
    HRESULT(WINAPI* unregister_server)() = nullptr;
    HRESULT(WINAPI* get_documentation)(ITypeLib*, ITypeInfo*, LCID, DWORD, BSTR*) = nullptr;
    std::wstring path;  // as the module reads its own file name
};

// Loads XrVodozEzi.dll from beside the test program once and keeps it for the process.
const module_exports& the_module();
std::wstring beside_test(const wchar_t* file);
// regsvr32 [/u] /s of `dll`, in a process of its own; its exit code (~0 when it could not run).
DWORD regsvr32(const std::wstring& dll, bool unregister);
// True when the program runs in a Wine prefix of its own (OWN_PREFIX in tests/CMakeLists.txt).
// A test that registers or unregisters anything asserts it first: in the shared prefix its
// changes would reach every test running beside it.
bool in_own_prefix();

// A host module loader that records each call and answers as told.
class recording_loader : public XrRxModuleLoader {
public:
    enum class answer { accept, refuse, raise };
    answer on_load = answer::accept;
    answer on_unload = answer::accept;
    std::vector<std::wstring> calls;  // "load NAME" / "unload NAME"

    bool load(const wchar_t* name, bool, bool) override;
    bool unload(const wchar_t* name, bool) override;
};

// Installs a loader for the scope; the default one comes back at its end.
class scoped_loader {
public:
    explicit scoped_loader(XrRxModuleLoader& loader) { xrrxSetModuleLoader(&loader); }
    ~scoped_loader() { xrrxSetModuleLoader(nullptr); }
    scoped_loader(const scoped_loader&) = delete;
    scoped_loader& operator=(const scoped_loader&) = delete;
};

}  // namespace testing_support
