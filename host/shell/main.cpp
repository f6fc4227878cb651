// xrhost.exe: the host application. Loads plug-in modules, makes COM objects and drives them
// by name, from a script file, standard input ("-") or the built-in demo ("--demo").
#include <objbase.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "demo_script.h"
#include "scene/LightingUtil.h"
#include "shell_session.h"
#include "tc/XrTcManager.h"

namespace {

int run_stream(std::wistream& in, bool echo_prompt) {
    shell::session s(std::wcout);
    std::wstring line;
    while (!s.quit_requested()) {
        if (echo_prompt) std::wcout << L"xrhost> " << std::flush;
        if (!std::getline(in, line)) break;
        s.run_line(line);
        std::wcout.flush();
    }
    std::wcout << L"-- " << s.failures() << L" command(s) failed\n";
    return s.failures() == 0 ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
        std::wcerr << L"xrhost: COM could not be initialised\n";
        return 1;
    }
    // Folders where photometric web files are looked for, ';'-separated (the host setting).
    if (const wchar_t* folders = _wgetenv(L"XR_IES_PATH")) {
        std::vector<std::wstring> list;
        std::wstringstream all(folders);
        for (std::wstring folder; std::getline(all, folder, L';');)
            if (!folder.empty()) list.push_back(folder);
        LightingUtil::SetIESSearchFolders(list);
    }
    int rc = 0;
    const std::wstring arg = argc > 1 ? argv[1] : L"--demo";
    if (arg == L"--demo") {
        // The demo's catalogs go to a folder of their own: each run starts with none.
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        XrTcGetManager()->SetCatalogFolder(
            (std::wstring(temp) + L"xrhost-demo-" + std::to_wstring(GetCurrentProcessId())).c_str());
        std::wistringstream demo(shell::kDemoScript);
        rc = run_stream(demo, false);
    } else if (arg == L"-") {
        rc = run_stream(std::wcin, false);
    } else if (arg == L"--help" || arg == L"-h") {
        std::wcout << L"usage: xrhost [--demo | - | SCRIPT]\n";
    } else {
        std::wifstream file(arg.c_str());
        if (!file) {
            std::wcerr << L"xrhost: cannot open " << arg << L"\n";
            rc = 2;
        } else {
            rc = run_stream(file, false);
        }
    }
    CoUninitialize();
    return rc;
}
