// xrhost.exe: the host application. Loads plug-in modules, makes COM objects and drives them
// by name, from a script file, standard input ("-") or the built-in demo ("--demo"). It names
// the folder of its tool catalogs first ("--catalogs FOLDER" chooses it).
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

// `catalogs`: the folder of the tool catalogs, or empty for the one the catalogs already use.
int run_stream(std::wistream& in, const std::wstring& catalogs) {
    shell::session s(std::wcout);
    s.name_catalog_folder(catalogs);
    std::wstring line;
    while (!s.quit_requested()) {
        if (!std::getline(in, line)) break;
        s.run_line(line);
        std::wcout.flush();
    }
    std::wcout << L"-- " << s.failures() << L" command(s) failed\n";
    return s.failures() == 0 ? 0 : 1;
}

constexpr wchar_t kUsage[] = L"usage: xrhost [--catalogs FOLDER] [--demo | - | SCRIPT]\n";

}  // namespace

int wmain(int argc, wchar_t** argv) {
    std::vector<std::wstring> args(argv + 1, argv + argc);
    std::wstring catalogs;
    if (args.size() >= 1 && args[0] == L"--catalogs") {
        if (args.size() < 2 || args[1].empty()) {
            std::wcerr << kUsage;
            return 2;
        }
        catalogs = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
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
    const std::wstring arg = args.empty() ? L"--demo" : args[0];
    if (arg == L"--demo") {
        // Unless told otherwise, the demo's catalogs go to a folder of their own: each run starts
        // with none.
        if (catalogs.empty()) {
            wchar_t temp[MAX_PATH] = {};
            GetTempPathW(MAX_PATH, temp);
            catalogs = std::wstring(temp) + L"xrhost-demo-" + std::to_wstring(GetCurrentProcessId());
        }
        std::wistringstream demo(shell::kDemoScript);
        rc = run_stream(demo, catalogs);
    } else if (arg == L"-") {
        rc = run_stream(std::wcin, catalogs);
    } else if (arg == L"--help" || arg == L"-h") {
        std::wcout << kUsage;
    } else {
        std::wifstream file(arg.c_str());
        if (!file) {
            std::wcerr << L"xrhost: cannot open " << arg << L"\n";
            rc = 2;
        } else {
            rc = run_stream(file, catalogs);
        }
    }
    CoUninitialize();
    return rc;
}
