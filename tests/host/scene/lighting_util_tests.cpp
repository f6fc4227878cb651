// Finding a web file: as given, in the drawing's folder, in the search folders.
#include <gtest/gtest.h>

#include "ed/XrApDocument.h"
#include "hostscene_testing.h"
#include "scene/LightingUtil.h"

namespace {

using hostscene::ownFile;
using hostscene::ownFolder;
using hostscene::realFile;
using hostscene::realFolder;
using LightingUtil::GetIESFileFullPath;

// One document whose drawing lies in our data folder; no search folders.
class WebFilePath : public ::testing::Test {
protected:
    void SetUp() override {
        // The folders are set through a plain function, not on the document, so they outlast a
        // test. Clearing them here and again in TearDown keeps one test's folders from answering
        // in the next.
        LightingUtil::SetIESSearchFolders({});
        doc = xrDocManager()->newDocument(L"Web files");
        ASSERT_TRUE(doc);
        // Only a file name is set and no drawing is saved. The tests of relative names rest on the
        // folder part of this path.
        doc->database()->setFilename(ownFile(L"drawing.dwg").c_str());
    }
    void TearDown() override {
        LightingUtil::SetIESSearchFolders({});
        for (XrApDocument* d : xrDocManager()->documents()) xrDocManager()->closeDocument(d);
    }
    XrApDocument* doc = nullptr;
};

std::wstring withSlashes(std::wstring path) {
    for (wchar_t& c : path)
        if (c == L'\\') c = L'/';
    return path;
}

TEST_F(WebFilePath, AnExistingAbsolutePathIsAnsweredAsItIs) {
    std::wstring path = realFile(L"examp1.ies");
    EXPECT_EQ(path, GetIESFileFullPath(path.c_str()));
    // The answer keeps the forward slashes: a path that exists comes back in the caller's
    // spelling.
    EXPECT_EQ(withSlashes(path), GetIESFileFullPath(withSlashes(path).c_str()));
}

TEST_F(WebFilePath, ARelativeNameIsFoundBesideTheDrawing) {
    EXPECT_EQ(ownFile(L"commas.ies"), GetIESFileFullPath(L"commas.ies"));
    // The drawing's folder comes before the search folders.
    LightingUtil::SetIESSearchFolders({realFolder()});
    EXPECT_EQ(ownFile(L"commas.ies"), GetIESFileFullPath(L"commas.ies"));
}

TEST_F(WebFilePath, OtherwiseInTheSearchFoldersInOrder) {
    // With no search folders set there is nothing to find, so the hits below must come from the
    // folders set next.
    EXPECT_EQ(L"", GetIESFileFullPath(L"examp1.ies"));
    // The empty entry has to be passed over, and the second folder does not hold examp1.ies, so
    // the search must go on to the third.
    LightingUtil::SetIESSearchFolders({L"", realFolder() + L"bad", realFolder()});
    EXPECT_EQ(realFile(L"examp1.ies"), GetIESFileFullPath(L"examp1.ies"));
    // Unlike an absolute path, a name joined to a folder comes back with backslashes throughout.
    EXPECT_EQ(realFile(L"bad\\empty.ies"), GetIESFileFullPath(L"bad/empty.ies"));
    // A search folder written with / and without a closing separator.
    LightingUtil::SetIESSearchFolders({withSlashes(realFolder() + L"bad")});
    EXPECT_EQ(realFile(L"bad\\empty.ies"), GetIESFileFullPath(L"empty.ies"));
}

TEST_F(WebFilePath, AMovedAbsolutePathIsLookedForByItsName) {
    std::wstring moved = L"Z:\\nowhere\\at\\all\\lm63_2019.ies";
    // The folders of the old path are dropped, and lm63_2019.ies alone is looked for beside the
    // drawing.
    EXPECT_EQ(ownFile(L"lm63_2019.ies"), GetIESFileFullPath(moved.c_str()));
}

TEST_F(WebFilePath, NothingFoundIsEmpty) {
    LightingUtil::SetIESSearchFolders({realFolder()});
    // The last entry names a folder inside the search folder, so existing is not enough: the match
    // has to be a file.
    const wchar_t* missing[] = {L"no_such_web.ies", L"Z:\\nowhere\\no_such_web.ies", L"", nullptr, L"bad"};
    for (const wchar_t* name : missing) {
        SCOPED_TRACE(testing::Message() << (name ? name : L"(null)"));
        EXPECT_EQ(L"", GetIESFileFullPath(name));
    }
}

}  // namespace
