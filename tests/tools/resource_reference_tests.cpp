// Texts named by reference: a string of a resource module found where the host finds files,
// read without running the module.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "db/environment/XrDbHostApplicationServices.h"
#include "tools/resource_reference.h"

namespace {

// The test's resource module (beside the test program, on the default support path): string
// 101, and an entry point that sets XR_TOOLPARTS_RES_RAN when it runs.
const wchar_t kModule[] = L"XrToolpartsTestRes.dll";
const wchar_t kRanMark[] = L"XR_TOOLPARTS_RES_RAN";

bool module_code_ran() { return GetEnvironmentVariableW(kRanMark, nullptr, 0) != 0; }

// A folder of the test's own on the support path, before the program's folder.
class ResourceReference : public ::testing::Test {
protected:
    void SetUp() override {
        SetEnvironmentVariableW(kRanMark, nullptr);
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        folder_ = std::wstring(temp) + L"xr_toolparts_res_" + std::to_wstring(GetCurrentProcessId());
        CreateDirectoryW(folder_.c_str(), nullptr);
        services()->setSupportPath((folder_ + L";" + services()->supportPath()).c_str());
    }
    void TearDown() override {
        services()->resetSupportPath();
        for (const std::wstring& file : files_) DeleteFileW(file.c_str());
        RemoveDirectoryW(folder_.c_str());
        SetEnvironmentVariableW(kRanMark, nullptr);
    }
    static XrDbHostApplicationServices* services() { return xrdbHostApplicationServices(); }
    void write_file(const wchar_t* name, const char* content) {
        std::wstring path = folder_ + L"\\" + name;
        HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, file);
        DWORD written = 0;
        WriteFile(file, content, static_cast<DWORD>(strlen(content)), &written, nullptr);
        CloseHandle(file);
        files_.push_back(path);
    }
    std::wstring folder_;
    std::vector<std::wstring> files_;
};

}  // namespace

TEST_F(ResourceReference, TheStringIsReadFromTheModuleWithoutRunningIt) {
    std::wstring text = L"old";
    EXPECT_TRUE(load_referenced_string(kModule, 101, text));
    EXPECT_EQ(L"Referenced text", text);
    EXPECT_FALSE(module_code_ran());
}

TEST_F(ResourceReference, TheModuleIsFreedOnEveryPath) {
    // A copy in the test's folder: a file still mapped cannot be deleted.
    const std::wstring copy = folder_ + L"\\XrToolpartsCopy.dll";
    for (UINT id : {101u, 102u}) {
        ASSERT_TRUE(CopyFileW(kModule, copy.c_str(), FALSE));
        std::wstring text;
        EXPECT_EQ(id == 101u, load_referenced_string(L"XrToolpartsCopy.dll", id, text)) << id;
        EXPECT_TRUE(DeleteFileW(copy.c_str())) << id;
    }
}

TEST_F(ResourceReference, TheMarkShowsWhenTheModuleRuns) {
    // The check above means something: a plain load does run the entry point.
    HMODULE loaded = LoadLibraryW(kModule);
    ASSERT_NE(nullptr, loaded);
    EXPECT_TRUE(module_code_ran());
    FreeLibrary(loaded);
}

TEST_F(ResourceReference, NoModuleNoFileOrNoStringGivesNoText) {
    write_file(L"notes.txt", "101 is not a module\r\n");
    write_file(L"fake.dll", "MZ but nothing more");
    struct Case {
        const char* what;
        const wchar_t* src;
        UINT id;
    };
    const Case cases[] = {
        {"a text file", L"notes.txt", 101},
        {"a file that only starts like a module", L"fake.dll", 101},
        {"a missing file", L"XrNoSuchModule.dll", 101},
        {"a missing string", kModule, 102},
        {"string 0", kModule, 0},
        {"an empty name", L"", 101},
        {"no name", nullptr, 101},
        {"a wildcard", L"XrToolpartsTest*.dll", 101},
    };
    for (const Case& c : cases) {
        std::wstring text = L"old";
        EXPECT_FALSE(load_referenced_string(c.src, c.id, text)) << c.what;
        EXPECT_EQ(L"", text) << c.what;
    }
    EXPECT_FALSE(module_code_ran());
}

TEST_F(ResourceReference, ANameOf260CharactersOrMoreIsRefused) {
    // Both name the module beside the test program once "x\.." and ".\" are taken out.
    std::wstring name259 = L"x\\..\\";
    for (int i = 0; i < 116; ++i) name259 += L".\\";
    name259 += kModule;
    std::wstring name260;
    for (int i = 0; i < 119; ++i) name260 += L".\\";
    name260 += kModule;
    ASSERT_EQ(259u, name259.size());
    ASSERT_EQ(260u, name260.size());

    std::wstring text;
    EXPECT_TRUE(load_referenced_string(name259.c_str(), 101, text));
    EXPECT_EQ(L"Referenced text", text);
    EXPECT_FALSE(load_referenced_string(name260.c_str(), 101, text));
    EXPECT_EQ(L"", text);
}
