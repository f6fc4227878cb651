// Finding the host's files: the support path, the drawing's folder and the current folder.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <string>

#include "db/database/XrDbDatabase.h"
#include "db/environment/XrDbHostApplicationServices.h"

namespace {

// The process id in the name keeps test programs running at the same time out of each other's
// folders. GetTempPathW ends its result with a backslash, so none is added before the name.
std::wstring tempRoot() {
    wchar_t buf[MAX_PATH];
    GetTempPathW(MAX_PATH, buf);
    return std::wstring(buf) + L"xr_find_file_" + std::to_wstring(GetCurrentProcessId());
}

// The stream is a temporary, so the file is written and closed by the end of the statement.
void writeFile(const std::wstring& path) { std::ofstream(path.c_str()) << "x"; }

// Three folders standing for the support path, a drawing's folder and the current folder,
// and a name found in each of them.
class FindFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The empty suffix comes first: CreateDirectoryW makes only the last folder of a path, so
        // the root has to exist before its subfolders. folder.dll is a folder named like a file.
        for (const auto* sub : {L"", L"\\support", L"\\drawing", L"\\current", L"\\current\\folder.dll"})
            CreateDirectoryW((root + sub).c_str(), nullptr);
        // shared.dll lies in three places, beside.dll in two and here.dll in one, so the folder of
        // a hit shows which place was searched first.
        for (const auto& f : {L"\\support\\shared.dll", L"\\drawing\\shared.dll", L"\\drawing\\beside.dll",
                              L"\\current\\shared.dll", L"\\current\\beside.dll", L"\\current\\here.dll"})
            writeFile(root + f);
        // The current folder belongs to the whole process, so it is saved before the change for
        // TearDown to put back.
        GetCurrentDirectoryW(MAX_PATH, previousFolder);
        SetCurrentDirectoryW((root + L"\\current").c_str());
        // Empty entries at both ends, a folder that does not exist and a trailing backslash must
        // not stop the search from reaching the support folder.
        services->setSupportPath((L";" + root + L"\\missing;" + root + L"\\support\\;").c_str());
        drawing.setFilename((root + L"\\drawing\\plan.dwg").c_str());
    }
    void TearDown() override {
        services->resetSupportPath();
        // Must come before the delete, since Windows does not remove a folder that is a process's
        // current one.
        SetCurrentDirectoryW(previousFolder);
        // pFrom is a list ended by an extra null: one is added here and c_str() supplies the
        // other.
        std::wstring from = root + L'\0';
        SHFILEOPSTRUCTW op{};
        op.wFunc = FO_DELETE;
        op.pFrom = from.c_str();
        op.fFlags = FOF_NO_UI;
        SHFileOperationW(&op);
    }

    Xr::ErrorStatus find(const wchar_t* name, XrDbDatabase* db = nullptr) {
        return services->findFile(found, MAX_PATH, name, db, 0);
    }

    XrDbHostApplicationServices* services = xrdbHostApplicationServices();
    const std::wstring root = tempRoot();
    wchar_t previousFolder[MAX_PATH] = {};
    wchar_t found[MAX_PATH] = {};
    XrDbDatabase drawing;
};

TEST_F(FindFile, SupportPathThenDrawingFolderThenCurrentFolder) {
    struct Case {
        const wchar_t* name;
        bool withDrawing;
        const wchar_t* where;
    } cases[] = {
        {L"shared.dll", true, L"\\support\\shared.dll"},
        {L"SHARED.DLL", false, L"\\support\\SHARED.DLL"},
        {L"beside.dll", true, L"\\drawing\\beside.dll"},
        {L"beside.dll", false, L"\\current\\beside.dll"},
        {L"here.dll", true, L"\\current\\here.dll"},
        {L"..\\drawing\\beside.dll", false, L"\\drawing\\beside.dll"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(find(c.name, c.withDrawing ? &drawing : nullptr), Xr::eOk);
        EXPECT_EQ(0, _wcsicmp(found, (root + c.where).c_str())) << std::wstring(found).c_str();
    }
}

TEST_F(FindFile, FullPathsStandAsTheyAre) {
    std::wstring here = root + L"\\drawing\\beside.dll";
    ASSERT_EQ(find(here.c_str()), Xr::eOk);
    EXPECT_EQ(found, here);
    // beside.dll exists in the current folder, so a search by its bare name would have found it.
    EXPECT_EQ(find((root + L"\\support\\beside.dll").c_str()), Xr::eFileNotFound) << "not looked for elsewhere";
}

TEST_F(FindFile, WhatIsNotAFileIsNotFound) {
    // Text left in the buffer makes the first empty-string check below prove that a failed search
    // clears it.
    found[0] = L'x';
    for (const wchar_t* name : {L"nowhere.dll", L"folder.dll", L"support"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(find(name, &drawing), Xr::eFileNotFound);
        EXPECT_STREQ(found, L"");
    }
    for (const wchar_t* name : {L"", L"*.dll", L"here.dl?", static_cast<const wchar_t*>(nullptr)})
        EXPECT_EQ(find(name), Xr::eInvalidInput);
    EXPECT_EQ(services->findFile(nullptr, MAX_PATH, L"here.dll"), Xr::eInvalidInput);
}

TEST_F(FindFile, TooSmallABufferGetsNothing) {
    wchar_t small[8] = L"junk";
    EXPECT_EQ(services->findFile(small, 8, L"here.dll"), Xr::eBufferTooSmall);
    EXPECT_STREQ(small, L"");
}

TEST_F(FindFile, DefaultSupportPathIsTheExecutablesFolder) {
    services->resetSupportPath();
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring folder(exe);
    folder.resize(folder.find_last_of(L"\\/"));
    EXPECT_EQ(services->supportPath(), folder);
    ASSERT_EQ(find(L"XrDb.dll"), Xr::eOk);
    EXPECT_EQ(0, _wcsicmp(found, (folder + L"\\XrDb.dll").c_str()));
}

}  // namespace
