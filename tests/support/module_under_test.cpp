/*
 * Loads the module DLL that lies beside the test program and resolves its exports once for all
 * tests. The other helpers run regsvr32 on a DLL as a separate process, tell whether the Wine
 * prefix is private, and play a module loader that logs and answers as told.
 */
#include "module_under_test.h"

#include <stdexcept>

namespace testing_support {

std::wstring beside_test(const wchar_t* file) {
    wchar_t path[MAX_PATH] = {};
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring dir(path, n);
    // The + 1 keeps the separator: "C:\t\run.exe" gives "C:\t\" plus file. With no separator, npos
    // + 1 wraps to 0 and only the file name is left.
    return dir.substr(0, dir.find_last_of(L"\\/") + 1) + file;
}

DWORD regsvr32(const std::wstring& dll, bool unregister) {
    // Quotes keep a path with spaces as one argument. The string must be writable, since
    // CreateProcessW may modify its command line.
    std::wstring command = std::wstring(L"regsvr32.exe ") + (unregister ? L"/u " : L"") + L"/s \"" + dll + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return ~0u;
    // If the process is still running after 60 seconds, the code returned is STILL_ACTIVE (259).
    WaitForSingleObject(pi.hProcess, 60000);
    DWORD code = ~0u;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return code;
}

bool in_own_prefix() {
    wchar_t value[8] = {};
    // The call returns the length without the null, so unset (0) and "10" (2) both give false.
    return GetEnvironmentVariableW(L"XR_OWN_PREFIX", value, 8) == 1 && value[0] == L'1';
}

template <class F>
static void bind(HMODULE m, const char* name, F& fn) {
    fn = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(m, name)));
    if (!fn) throw std::runtime_error(std::string("missing export ") + name);
}

const module_exports& the_module() {
    // If the lambda throws, the static stays uninitialised and the next call tries again.
    static const module_exports exports = [] {
        module_exports e;
        e.module = LoadLibraryW(beside_test(L"XrVodozEzi.dll").c_str());
        if (!e.module) throw std::runtime_error("XrVodozEzi.dll does not load");
        bind(e.module, "xrrxEntryPoint", e.entry_point);
        bind(e.module, "xrrxGetApiVersion", e.api_version);
        bind(e.module, "DllCanUnloadNow", e.can_unload_now);
        bind(e.module, "DllGetClassObject", e.get_class_object);
        bind(e.module, "DllRegisterServer", e.register_server);
        bind(e.module, "DllUnregisterServer", e.unregister_server);
        bind(e.module, "DLLGetDocumentation", e.get_documentation);
        wchar_t path[1024] = {};
        DWORD n = GetModuleFileNameW(e.module, path, 1023);
        e.path.assign(path, n);
        return e;
    }();
    return exports;
}

bool recording_loader::load(const wchar_t* name, bool, bool) {
    // Logged before the answer is chosen, so a load that raises is recorded too.
    calls.push_back(std::wstring(L"load ") + name);
    if (on_load == answer::raise) throw std::runtime_error("host failure");
    return on_load == answer::accept;
}

bool recording_loader::unload(const wchar_t* name, bool) {
    calls.push_back(std::wstring(L"unload ") + name);
    if (on_unload == answer::raise) throw std::runtime_error("host failure");
    return on_unload == answer::accept;
}

}  // namespace testing_support
