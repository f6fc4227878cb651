// Linked into every test program: when ctest names the program's own folder (XR_TEST_FOLDER),
// the folder is emptied and the program's temporary files and tool catalogs go below it, so
// that programs running side by side never meet in %TEMP% or in the user's catalog folder.
#include <windows.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace {

std::wstring environment(const wchar_t* name) {
    wchar_t value[MAX_PATH] = {};
    DWORD n = GetEnvironmentVariableW(name, value, MAX_PATH);
    return n > 0 && n < MAX_PATH ? std::wstring(value, n) : std::wstring();
}

// Runs before main and before any test's static objects could ask for a temporary path.
struct own_folders {
    own_folders() {
        const std::wstring folder = environment(L"XR_TEST_FOLDER");
        if (folder.empty()) return;
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        const std::wstring temp = folder + L"\\Temp";
        std::filesystem::create_directories(temp, ignored);
        SetEnvironmentVariableW(L"TEMP", temp.c_str());
        SetEnvironmentVariableW(L"TMP", temp.c_str());
        SetEnvironmentVariableW(L"XRTC_CATALOG_FOLDER", (folder + L"\\Catalogs").c_str());
    }
};
const own_folders kOwnFolders;

}  // namespace
