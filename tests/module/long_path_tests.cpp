// The module registered from a copy deep in a folder tree, in a Wine prefix of this program's
// own (it changes the registration every other test relies on): a path longer than MAX_PATH
// registers whole and its objects work; a path the type library loader cannot take fails and
// leaves nothing behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "VodozEZI.h"
#include "module_under_test.h"

using namespace testing_support;

namespace {

constexpr wchar_t kAppId[] = L"AppID\\{EFFCC25B-C42B-4C7E-9C78-BEEAD13157EA}";
constexpr wchar_t kAppIdName[] = L"AppID\\VodozEZI.DLL";
constexpr wchar_t kLightClass[] = L"CLSID\\{7837D43C-BD87-47C0-A518-D31CCDEFAD83}";
constexpr wchar_t kCameraToolClass[] = L"CLSID\\{F25B823F-E476-4c4f-9EDF-A726E52BA99E}";
constexpr wchar_t kLightProgId[] = L"VodozEZI.LightWrapper.1";
constexpr wchar_t kTypeLib[] = L"TypeLib\\{F5285443-7816-4709-A7EE-885DEE7A0DEA}";
constexpr wchar_t kActiveX[] = L"SOFTWARE\\Korvane\\Storix\\R16.0\\ActiveXCLSID";

bool key_exists(HKEY root, const wchar_t* key) {
    HKEY h = nullptr;
    if (RegOpenKeyExW(root, key, 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
    RegCloseKey(h);
    return true;
}

bool value_exists(HKEY root, const wchar_t* key, const wchar_t* value) {
    return RegGetValueW(root, key, value, RRF_RT_ANY, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

std::wstring read_text(HKEY root, const std::wstring& key) {
    std::vector<wchar_t> data(4096, L'\0');
    DWORD size = static_cast<DWORD>(data.size() * sizeof(wchar_t));
    if (RegGetValueW(root, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, data.data(), &size) != ERROR_SUCCESS) return {};
    return data.data();
}

// What registration writes, as a list of the entries found.
std::vector<std::wstring> entries_found() {
    std::vector<std::wstring> found;
    for (const wchar_t* key : {kAppId, kAppIdName, kLightClass, kCameraToolClass, kLightProgId, kTypeLib})
        if (key_exists(HKEY_CLASSES_ROOT, key)) found.push_back(key);
    for (const wchar_t* value : {L"dbLight", L"XrDbCamera"})
        if (value_exists(HKEY_LOCAL_MACHINE, kActiveX, value)) found.push_back(value);
    return found;
}

const std::wstring kLongPrefix = L"\\\\?\\";

std::wstring temp_folder() {
    wchar_t temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, temp);
    return temp;
}

// Deletes the folder `path` (of the long-path form) with everything in it.
void remove_tree(const std::wstring& path) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") continue;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) remove_tree(path + L"\\" + name);
            else DeleteFileW((path + L"\\" + name).c_str());
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    RemoveDirectoryW(path.c_str());
}

// The copies earlier runs made (a copy still loaded by its run cannot go then).
void remove_copies() {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((temp_folder() + L"xr_long_path_*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do remove_tree(kLongPrefix + temp_folder() + found.cFileName);
    while (FindNextFileW(search, &found));
    FindClose(search);
}

// A copy of the module in a new folder below the temporary folder, made of `depth` folders
// named `name`; answers its path (without the long-path prefix).
std::wstring deep_copy(const std::wstring& name, int depth) {
    std::wstring folder = temp_folder() + L"xr_long_path_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
                          std::to_wstring(GetTickCount64());
    const std::wstring& prefix = kLongPrefix;
    if (!CreateDirectoryW((prefix + folder).c_str(), nullptr)) return {};
    for (int i = 0; i < depth; ++i) {
        folder += L"\\" + name;
        if (!CreateDirectoryW((prefix + folder).c_str(), nullptr)) return {};
    }
    const std::wstring dll = folder + L"\\XrVodozEzi.dll";
    if (!CopyFileW(beside_test(L"XrVodozEzi.dll").c_str(), (prefix + dll).c_str(), FALSE)) return {};
    return dll;
}

std::wstring environment(const wchar_t* name) {
    wchar_t value[4096] = {};
    const DWORD n = GetEnvironmentVariableW(name, value, 4096);
    return n && n < 4096 ? std::wstring(value, n) : std::wstring();
}

// The prefix the test was given is the one Wine runs it in.
bool in_given_prefix() {
    const std::wstring own = environment(L"XR_FRESH_PREFIX");
    return !own.empty() && own == environment(L"WINEPREFIX");
}

class LongPathRegistration : public testing::Test {
protected:
    void SetUp() override {
        if (!in_given_prefix()) GTEST_SKIP() << "runs in a Wine prefix of its own only";
        // Whatever an earlier run in this prefix left.
        remove_copies();
        regsvr32(beside_test(L"XrVodozEzi.dll"), true);
        ASSERT_EQ(std::vector<std::wstring>{}, entries_found());
    }
};

TEST_F(LongPathRegistration, ALongPathRegistersWholeAndUnregistersWhole) {
    const std::wstring dll = deep_copy(L"a_folder_with_a_rather_long_name", 10);
    ASSERT_FALSE(dll.empty());
    ASSERT_GT(dll.size(), 370u);
    ASSERT_EQ(0u, regsvr32(dll, false));
    EXPECT_EQ(8u, entries_found().size());
    // COM loads the module by a path it can take: the short form of the long one.
    const std::wstring server = read_text(HKEY_CLASSES_ROOT, std::wstring(kLightClass) + L"\\InprocServer32");
    EXPECT_LT(server.size(), static_cast<size_t>(MAX_PATH));
    std::vector<wchar_t> expanded(4096, L'\0');
    GetLongPathNameW(server.c_str(), expanded.data(), static_cast<DWORD>(expanded.size()));
    EXPECT_EQ(0, _wcsicmp(dll.c_str(), expanded.data())) << testing::PrintToString(server);

    // The library is found through its registration, and the module's objects answer by name
    // from its own long path.
    ITypeLib* lib = nullptr;
    ASSERT_EQ(S_OK, LoadRegTypeLib(LIBID_VodozEZILib, 1, 0, 0x0409, &lib));
    lib->Release();
    {
        // The module loaded by its long path (as the host loads a plug-in): the first object
        // loads it into the host by that path, the last release unloads it by the same.
        HMODULE loaded = LoadLibraryW(dll.c_str());
        ASSERT_TRUE(loaded);
        recording_loader loader;
        scoped_loader installed(loader);
        IDispatch* service = nullptr;
        ASSERT_EQ(S_OK, CoCreateInstance(CLSID_SceneDataService, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                         reinterpret_cast<void**>(&service)));
        LPOLESTR name = const_cast<LPOLESTR>(L"NoSuchMember");
        DISPID id = 0;
        EXPECT_EQ(DISP_E_UNKNOWNNAME, service->GetIDsOfNames(IID_NULL, &name, 1, 0x0409, &id))
            << "the type information read from the long path answers";
        service->Release();
        ASSERT_EQ(2u, loader.calls.size());
        std::vector<wchar_t> expanded(4096, L'\0');
        GetLongPathNameW(loader.calls[0].substr(5).c_str(), expanded.data(), static_cast<DWORD>(expanded.size()));
        EXPECT_EQ(0, _wcsicmp(dll.c_str(), expanded.data())) << testing::PrintToString(loader.calls[0]);
        EXPECT_EQ(L"unload " + loader.calls[0].substr(5), loader.calls[1]);
        FreeLibrary(loaded);
    }
    CoFreeUnusedLibraries();

    EXPECT_EQ(0u, regsvr32(dll, true));
    EXPECT_EQ(std::vector<std::wstring>{}, entries_found());
}

// Folders of nine characters: even their short names make the path too long for the loader.
TEST_F(LongPathRegistration, APathTheLibraryLoaderCannotTakeFailsLeavingNothing) {
    const std::wstring dll = deep_copy(L"folder_xy", 32);
    ASSERT_FALSE(dll.empty());
    EXPECT_NE(0u, regsvr32(dll, false));
    EXPECT_EQ(std::vector<std::wstring>{}, entries_found());
    // Unregistering from it removes the class entries, then stops at the library it cannot
    // read: the library's entry and the application's stay.
    ASSERT_EQ(0u, regsvr32(beside_test(L"XrVodozEzi.dll"), false));
    EXPECT_NE(0u, regsvr32(dll, true));
    const std::vector<std::wstring> left = entries_found();
    EXPECT_NE(left.end(), std::find(left.begin(), left.end(), std::wstring(kTypeLib)));
    EXPECT_EQ(left.end(), std::find(left.begin(), left.end(), std::wstring(kLightClass)));
}

}  // namespace
