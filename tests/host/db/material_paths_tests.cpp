// The index colour table and where material images are looked for.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "db/color/xrdb_color_resolve.h"
#include "db/database/XrDbDatabase.h"
#include "db/environment/xrdb_material_paths.h"
#include "rx/XrPalSettings.h"

namespace {

TEST(IndexColourTable, MatchesTheResolverAndRefusesIndicesOutside) {
    struct Case {
        int index;
        std::uint8_t r, g, b;
    };
    // 7 and 255 both give white, so the table may hold the same colour under two indices.
    for (const Case& c : {Case{1, 255, 0, 0}, Case{5, 0, 0, 255}, Case{7, 255, 255, 255}, Case{255, 255, 255, 255}}) {
        std::uint8_t r = 0, g = 0, b = 0;
        ASSERT_EQ(xrcmIndexColorRGB(c.index, r, g, b), Xr::eOk);
        EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{c.r, c.g, c.b})) << c.index;
    }
    // Walks each valid index and compares the two ways to a colour, so a change to one of them
    // alone shows up with its index.
    for (int index = 1; index <= 255; ++index) {
        XrCmColor color;
        color.setColorIndex(static_cast<std::int16_t>(index));
        std::uint8_t r1, g1, b1, r2, g2, b2;
        ASSERT_EQ(xrcmResolveEffectiveColorToRGB(color, XrDbObjectId(), r1, g1, b1), Xr::eOk);
        ASSERT_EQ(xrcmIndexColorRGB(index, r2, g2, b2), Xr::eOk);
        EXPECT_TRUE(r1 == r2 && g1 == g2 && b1 == b2) << index;
    }
    // Starting from 9 instead of 0 tells an output left alone from one set to black on refusal.
    std::uint8_t r = 9, g = 9, b = 9;
    EXPECT_EQ(xrcmIndexColorRGB(0, r, g, b), Xr::eInvalidInput);
    EXPECT_EQ(xrcmIndexColorRGB(256, r, g, b), Xr::eInvalidInput);
    EXPECT_EQ(r, 9);
}

// A scratch folder tree under the temporary folder, removed afterwards.
class ImageSearch : public ::testing::Test {
protected:
    // Builds the tree and points the search at it. Parents come before their children in the list
    // because CreateDirectoryW makes one level at a time; the empty entry is the root itself.
    void SetUp() override {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        root = std::wstring(temp) + L"xr_image_search_" + std::to_wstring(GetCurrentProcessId()) + L"\\";
        for (const wchar_t* d : {L"", L"drawing\\", L"one\\", L"two\\", L"lib\\", L"lib\\Sys.vqm\\", L"lib\\Sys.vqm\\1\\",
                                 L"lib\\Sys.vqm\\1\\Mats\\"})
            CreateDirectoryW((root + d).c_str(), nullptr);
        // The library file itself is not created. The search works from its path alone:
        // lib\Sys.dll leads to lib\Sys.vqm\1\Mats\.
        xrdbSetSystemMatInstallPath((root + L"lib\\Sys.dll").c_str());
        db.setFilename((root + L"drawing\\plan.dwg").c_str());
    }
    // The library path and ORBMAPS are held outside the fixture and would reach later tests, so
    // both are reset. RemoveDirectoryW takes only empty folders, hence files go first and then
    // folders, children before parents.
    void TearDown() override {
        xrdbSetSystemMatInstallPath(nullptr);
        xrdbSetEnv(L"ORBMAPS", nullptr);
        for (auto it = files.rbegin(); it != files.rend(); ++it) DeleteFileW(it->c_str());
        for (const wchar_t* d : {L"lib\\Sys.vqm\\1\\Mats\\", L"lib\\Sys.vqm\\1\\", L"lib\\Sys.vqm\\", L"lib\\", L"two\\",
                                 L"one\\", L"drawing\\", L""})
            RemoveDirectoryW((root + d).c_str());
    }
    // Makes an empty file and records it for TearDown. A file made in some other way would keep
    // its folder from being removed. A failed assertion here leaves this helper only, not the test
    // that called it.
    void touch(const std::wstring& path) {
        FILE* f = _wfopen(path.c_str(), L"wb");
        ASSERT_NE(f, nullptr);
        fclose(f);
        files.push_back(path);
    }
    // Drops the status on purpose: a failed search leaves the path as it was, so the marker text
    // comes back and the caller's comparison fails.
    std::wstring found(const wchar_t* name) {
        std::wstring path = L"<none>";
        xrdbFindMaterialImage(name, &db, path);
        return path;
    }

    std::wstring root;
    std::vector<std::wstring> files;
    // GoogleTest builds a new fixture for each test, so the drawing and the list of files start
    // afresh.
    XrDbDatabase db;
};

TEST_F(ImageSearch, FoldersComeInOrderDrawingLibraryThenEachMapsFolder) {
    // The empty piece between the two semicolons must add no folder. The first folder is given
    // without a closing backslash and the second with one, yet both come back with exactly one.
    ASSERT_EQ(xrdbSetEnv(L"ORBMAPS", (root + L"one;;" + root + L"two\\").c_str()), Xr::eOk);
    const std::vector<std::wstring> expected = {root + L"drawing\\", root + L"lib\\Sys.vqm\\1\\Mats\\", root + L"one\\",
                                                root + L"two\\"};
    EXPECT_EQ(xrdbMaterialImageFolders(&db), expected);
    // Without a drawing the list is the same less its first entry, so three folders remain in the
    // same order.
    EXPECT_EQ(xrdbMaterialImageFolders(nullptr), std::vector<std::wstring>(expected.begin() + 1, expected.end()))
        << "no drawing, no drawing folder";
}

// Files are added from the last folder searched to the first, so each new one has to take over
// from the one found before. Added the other way round, the first file would answer throughout and
// the order would go untested.
TEST_F(ImageSearch, TheFirstExistingCandidateWins) {
    ASSERT_EQ(xrdbSetEnv(L"ORBMAPS", (root + L"one;" + root + L"two").c_str()), Xr::eOk);
    touch(root + L"two\\wood.png");
    EXPECT_EQ(found(L"wood.png"), root + L"two\\wood.png") << "the second maps folder";
    touch(root + L"one\\wood.png");
    EXPECT_EQ(found(L"wood.png"), root + L"one\\wood.png") << "the first maps folder before the second";
    touch(root + L"lib\\Sys.vqm\\1\\Mats\\wood.png");
    EXPECT_EQ(found(L"wood.png"), root + L"lib\\Sys.vqm\\1\\Mats\\wood.png");
    touch(root + L"drawing\\wood.png");
    EXPECT_EQ(found(L"wood.png"), root + L"drawing\\wood.png");
    // All four folders hold a wood.png by now, and the drawing's would win for the bare name. The
    // full path must be tried before any folder.
    EXPECT_EQ(found((root + L"one\\wood.png").c_str()), root + L"one\\wood.png") << "a name that exists as it stands";

    std::wstring path = L"kept";
    EXPECT_EQ(xrdbFindMaterialImage(L"missing.png", &db, path), Xr::eFileNotFound);
    EXPECT_EQ(path, L"kept");
    EXPECT_EQ(xrdbFindMaterialImage(L"one", &db, path), Xr::eFileNotFound) << "a folder is not an image";
    EXPECT_EQ(xrdbFindMaterialImage(L"", &db, path), Xr::eInvalidInput);
}

TEST(HostEnvironment, AValueSetHereHidesTheProcessEnvironment) {
    SetEnvironmentVariableW(L"XR_TEST_ENV", L"process");
    wchar_t value[16];
    ASSERT_EQ(xrdbGetEnv(L"XR_TEST_ENV", value, 16), Xr::eOk);
    EXPECT_STREQ(value, L"process");
    // Set in lower case and read in upper case: the host's names match without case.
    ASSERT_EQ(xrdbSetEnv(L"xr_test_env", L"host"), Xr::eOk);
    ASSERT_EQ(xrdbGetEnv(L"XR_TEST_ENV", value, 16), Xr::eOk);
    EXPECT_STREQ(value, L"host");
    // "host" needs five characters with its terminator, so room for four is refused, not filled
    // with a cut-off value.
    EXPECT_EQ(xrdbGetEnv(L"XR_TEST_ENV", value, 4), Xr::eBufferTooSmall);
    // Null takes the host's value away, which would let the process value show through again. That
    // one is deleted too, so that the next read finds neither.
    ASSERT_EQ(xrdbSetEnv(L"XR_TEST_ENV", nullptr), Xr::eOk);
    SetEnvironmentVariableW(L"XR_TEST_ENV", nullptr);
    EXPECT_EQ(xrdbGetEnv(L"XR_TEST_ENV", value, 16), Xr::eKeyNotFound);

    wchar_t library[8];
    EXPECT_EQ(xrdbGetSystemMatInstallPath(library, 8), Xr::eBufferTooSmall);
    wchar_t full[MAX_PATH];
    // This expects the path used when none has been set, so it depends on ImageSearch::TearDown
    // having cleared its own.
    ASSERT_EQ(xrdbGetSystemMatInstallPath(full, MAX_PATH), Xr::eOk);
    EXPECT_NE(std::wstring(full).find(L"Materials\\XrMaterials.dll"), std::wstring::npos);
}

// The host and the modules that read its settings container see the same values.
TEST(HostEnvironment, IsTheStoreOfTheSettingsContainer) {
    auto& settings = Korvane::Draftel::PAL::Settings::envVars();
    wchar_t value[16];
    ASSERT_EQ(xrdbSetEnv(L"XR_TEST_SHARED", L"host"), Xr::eOk);
    EXPECT_EQ(settings.getString(L"xr_test_shared", L"unset"), L"host");
    // An empty string written through the container is a value like any other and reads back as
    // such from the host. Only the null below makes the name unknown on both sides.
    ASSERT_TRUE(settings.setString(L"XR_TEST_SHARED", L""));
    ASSERT_EQ(xrdbGetEnv(L"XR_TEST_SHARED", value, 16), Xr::eOk) << "set empty is not unset";
    EXPECT_STREQ(value, L"");
    ASSERT_EQ(xrdbSetEnv(L"XR_TEST_SHARED", nullptr), Xr::eOk);
    EXPECT_EQ(settings.getString(L"XR_TEST_SHARED", L"unset"), L"unset");
    EXPECT_EQ(xrdbGetEnv(L"XR_TEST_SHARED", value, 16), Xr::eKeyNotFound);
}

}  // namespace
