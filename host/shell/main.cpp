// xrhost.exe: the host application. Loads plug-in modules, makes COM objects and drives them
// by name, from a script file, standard input ("-") or the built-in demo ("--demo").
#include <objbase.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "demo_script.h"
#include "shell_session.h"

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
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
        std::wcerr << L"xrhost: COM could not be initialised\n";
        return 1;
    }
    int rc = 0;
    const std::wstring arg = argc > 1 ? argv[1] : L"--demo";
    if (arg == L"--demo") {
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
