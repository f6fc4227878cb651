// xrhost.exe: the host application. Loads plug-in modules, makes COM objects and drives them
// by name, from a script file, standard input ("-") or the built-in demo ("--demo"). It names
// the folder of its tool catalogs first ("--catalogs FOLDER" chooses it).
#include <objbase.h>

#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "console_output.h"
#include "demo_script.h"
#include "scene/LightingUtil.h"
#include "shell_session.h"
#include "tc/XrTcManager.h"
#include "text_files.h"

namespace {

// The next line of the script, false at its end.
using line_source = std::function<bool(std::wstring&)>;

// `catalogs`: the folder of the tool catalogs, or empty for the one the catalogs already use.
int run_lines(std::wostream& out, const std::wstring& catalogs, const line_source& next) {
    shell::session s(out);
    s.name_catalog_folder(catalogs);
    std::wstring line;
    while (!s.quit_requested()) {
        if (!next(line)) break;
        s.run_line(line);
        out.flush();
    }
    out << L"-- " << s.failures() << L" command(s) failed\n";
    out.flush();
    return s.failures() == 0 ? 0 : 1;
}

int run_text(std::wostream& out, const std::wstring& catalogs, const std::wstring& text) {
    std::wistringstream in(text);
    return run_lines(out, catalogs, [&](std::wstring& line) {
        if (!std::getline(in, line)) return false;
        if (!line.empty() && line.back() == L'\r') line.pop_back();  // a file with CR LF lines
        return true;
    });
}

// Standard input, line by line, in UTF-8.
int run_input(std::wostream& out, const std::wstring& catalogs) {
    return run_lines(out, catalogs, [](std::wstring& line) {
        std::string bytes;
        if (!std::getline(std::cin, bytes)) return false;
        if (!bytes.empty() && bytes.back() == '\r') bytes.pop_back();
        line = shell::from_utf8(bytes);
        return true;
    });
}

constexpr wchar_t kUsage[] = L"usage: xrhost [--catalogs FOLDER] [--demo | - | SCRIPT]\n";

}  // namespace

int wmain(int argc, wchar_t** argv) {
    shell::console_stream out(STD_OUTPUT_HANDLE);
    shell::console_stream err(STD_ERROR_HANDLE);
    std::vector<std::wstring> args(argv + 1, argv + argc);
    std::wstring catalogs;
    if (args.size() >= 1 && args[0] == L"--catalogs") {
        if (args.size() < 2 || args[1].empty()) {
            err << kUsage << std::flush;
            return 2;
        }
        catalogs = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
        err << L"xrhost: COM could not be initialised\n" << std::flush;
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
        rc = run_text(out, catalogs, shell::kDemoScript);
    } else if (arg == L"-") {
        rc = run_input(out, catalogs);
    } else if (arg == L"--help" || arg == L"-h") {
        out << kUsage << std::flush;
    } else {
        std::wstring script;
        if (!shell::read_file(arg, script)) {
            err << L"xrhost: cannot open " << arg << L"\n" << std::flush;
            rc = 2;
        } else {
            rc = run_text(out, catalogs, script);
        }
    }
    CoUninitialize();
    return rc;
}
