// Finding the image file a definition names.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "db/environment/xrdb_material_paths.h"
#include "materialxml/image_search.h"

namespace {

// Runs mxml::resolve_image_file against real files in a folder of its own under the temp
// directory, named by process id so that parallel runs do not meet. Tests add files with touch,
// set the ORBMAPS folder list and compare the path that resolved returns. Everything made is
// recorded in files_ and folders_, which TearDown walks backwards.
class ImageFiles : public testing::Test {
protected:
    void SetUp() override {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        root_ = std::wstring(temp) + L"xr_mxml_images_" + std::to_wstring(GetCurrentProcessId()) + L"\\";
        folder(L"");
        folder(L"one\\");
        folder(L"two\\");
        // The nolib folder is never made, so no image can turn up beside the install path. The
        // setting outlives the fixture and is reset in TearDown.
        xrdbSetSystemMatInstallPath((root_ + L"nolib\\Sys.dll").c_str());
    }
    void TearDown() override {
        xrdbSetSystemMatInstallPath(nullptr);
        xrdbSetEnv(L"ORBMAPS", nullptr);
        for (auto it = files_.rbegin(); it != files_.rend(); ++it) DeleteFileW(it->c_str());
        // RemoveDirectoryW takes only empty folders, so the files go first and nested folders
        // before their parents.
        for (auto it = folders_.rbegin(); it != folders_.rend(); ++it) RemoveDirectoryW(it->c_str());
    }
    // Makes one level at a time, so parents must be made before their children.
    void folder(const std::wstring& relative) {
        // The long form, so that folders deeper than the platform's plain limit can be made.
        const std::wstring path = L"\\\\?\\" + root_ + relative;
        ASSERT_TRUE(CreateDirectoryW(path.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
        folders_.push_back(path);
    }
    void touch(const std::wstring& path) {
        FILE* f = _wfopen(path.c_str(), L"wb");
        ASSERT_NE(f, nullptr);
        fclose(f);
        files_.push_back(path);
    }
    std::wstring resolved(const wchar_t* name, bool expectFound = true) {
        // The resolver rewrites its argument in place; on failure the name must come back
        // unchanged.
        std::wstring path = name;
        EXPECT_EQ(mxml::resolve_image_file(path), expectFound) << testing::PrintToString(path);
        return path;
    }

    std::wstring root_;
    std::vector<std::wstring> folders_, files_;
};

TEST_F(ImageFiles, MapsFoldersAreTriedInOrder) {
    ASSERT_EQ(xrdbSetEnv(L"ORBMAPS", (root_ + L"one;" + root_ + L"two").c_str()), Xr::eOk);
    touch(root_ + L"two\\wood.png");
    EXPECT_EQ(resolved(L"wood.png"), root_ + L"two\\wood.png");
    touch(root_ + L"one\\wood.png");
    EXPECT_EQ(resolved(L"wood.png"), root_ + L"one\\wood.png") << "the first folder before the second";
    EXPECT_EQ(resolved((root_ + L"two\\wood.png").c_str()), root_ + L"two\\wood.png") << "the name as it stands";
    EXPECT_EQ(resolved(L"missing.png", false), L"missing.png") << "nothing found leaves the name";
    EXPECT_EQ(resolved(L"", false), L"");
}

TEST_F(ImageFiles, ACandidateTooLongForThePlatformIsSkipped) {
    // A folder whose path with the name runs past MAX_PATH holds the file; the next folder wins.
    std::wstring deep = L"";
    // Each pass adds 41 characters until the folder has at least 240; the 34 of the name then
    // bring the path to 274 or more, past the 260 of MAX_PATH.
    while ((root_ + deep).size() < MAX_PATH - 20) {
        deep += std::wstring(40, L'd') + L"\\";
        folder(deep);
    }
    const std::wstring name = std::wstring(30, L'n') + L".png";
    const std::wstring longPath = root_ + deep + name;
    ASSERT_GE(longPath.size(), static_cast<size_t>(MAX_PATH));
    FILE* f = _wfopen((L"\\\\?\\" + longPath).c_str(), L"wb");
    // If the long file cannot be made the test still holds, since the second folder must win
    // either way.
    if (f) {
        fclose(f);
        files_.push_back(L"\\\\?\\" + longPath);
    }
    touch(root_ + L"two\\" + name);
    ASSERT_EQ(xrdbSetEnv(L"ORBMAPS", (root_ + deep + L";" + root_ + L"two").c_str()), Xr::eOk);
    EXPECT_EQ(resolved(name.c_str()), root_ + L"two\\" + name);
}

}  // namespace
