// CreateToolPalette: the camera tool's stock tool, a catalog of its own with the "CAMERAS"
// palette, on disk and loaded back.
#include <windows.h>

#include <string>
#include <vector>

#include "tc_fixture.h"
#include "cameratool/camera_palette_catalog.h"

namespace {

const CLSID kCameraTool = {0xF25B823F, 0xE476, 0x4C4F, {0x9E, 0xDF, 0xA7, 0x26, 0xE5, 0x2B, 0xA9, 0x9E}};

class CameraPaletteCatalog : public tctest::CatalogTest {
protected:
    size_t files(int kind) const {
        size_t n = 0;
        WIN32_FIND_DATAW found;
        HANDLE h = FindFirstFileW((kind_folder(kind) + L"\\*.xml").c_str(), &found);
        if (h == INVALID_HANDLE_VALUE) return 0;
        do ++n;
        while (FindNextFileW(h, &found));
        FindClose(h);
        return n;
    }
    // The loaded tool catalogs, each with its palettes: "[name] [description]: [palette] ...".
    static std::vector<std::wstring> tool_catalogs() {
        std::vector<std::wstring> out;
        for (int i = 0; i < manager()->CatalogCount(XrTcManager::kToolCatalogs); ++i) {
            XrTcCatalog* c = manager()->CatalogAt(XrTcManager::kToolCatalogs, i);
            std::wstring line = L"[" + c->GetName() + L"] [" + c->GetDescription() + L"]:";
            for (int j = 0; j < c->ChildCount(); ++j)
                line += L" " + std::to_wstring(c->ChildAt(j)->GetItemType()) + L"[" + c->ChildAt(j)->GetName() + L"]";
            out.push_back(line);
        }
        return out;
    }
};

TEST_F(CameraPaletteCatalog, MakesTheStockToolAndACatalogWithTheCamerasPalette) {
    ASSERT_EQ(create_camera_tool_palette(), S_OK);

    EXPECT_EQ(tool_catalogs(), std::vector<std::wstring>{L"[CameraToolCatalog ] [CAMERAS]: 2[CAMERAS]"});
    EXPECT_EQ(files(XrTcManager::kToolCatalogs), 1u);
    EXPECT_EQ(files(XrTcManager::kStockToolCatalogs), 1u);

    auto* stock = dynamic_cast<XrTcStockTool*>(manager()->FindStockTool(kCameraTool));
    ASSERT_TRUE(stock);
    EXPECT_TRUE(IsEqualGUID(stock->GetComClassID(), kCameraTool));
    EXPECT_EQ(stock->GetModuleFileName(), L"XrVodozEZI.dll");

    // What is loaded is what was read back: the stock tools from their file too.
    ASSERT_EQ(Xr::eOk, manager()->LoadCatalogs(XrTcManager::kStockToolCatalogs, 1));
    stock = dynamic_cast<XrTcStockTool*>(manager()->FindStockTool(kCameraTool));
    ASSERT_TRUE(stock);
    EXPECT_EQ(stock->GetModuleFileName(), L"XrVodozEZI.dll");
}

TEST_F(CameraPaletteCatalog, EachCallMakesOneMoreCatalogAndPalette) {
    ASSERT_EQ(create_camera_tool_palette(), S_OK);
    ASSERT_EQ(create_camera_tool_palette(), S_OK);

    const std::wstring one = L"[CameraToolCatalog ] [CAMERAS]: 2[CAMERAS]";
    EXPECT_EQ(tool_catalogs(), (std::vector<std::wstring>{one, one}));
    EXPECT_EQ(files(XrTcManager::kToolCatalogs), 2u);
    ASSERT_EQ(manager()->CatalogCount(XrTcManager::kToolCatalogs), 2);
    XrTcCatalog* first = manager()->CatalogAt(XrTcManager::kToolCatalogs, 0);
    XrTcCatalog* second = manager()->CatalogAt(XrTcManager::kToolCatalogs, 1);
    EXPECT_FALSE(IsEqualGUID(first->GetID(), second->GetID()));
    EXPECT_FALSE(IsEqualGUID(first->ChildAt(0)->GetID(), second->ChildAt(0)->GetID()));
    // The module registers its tool anew: one stock-tool catalog holds it.
    EXPECT_EQ(manager()->CatalogCount(XrTcManager::kStockToolCatalogs), 1);
}

TEST_F(CameraPaletteCatalog, AFolderThatCannotBeWrittenFailsAndLeavesNothingLoaded) {
    // A file where the catalog folder should be: no kind's folder can be made below it.
    const std::wstring blocked = folder_ + L"_file";
    HANDLE h = CreateFileW(blocked.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    CloseHandle(h);
    manager()->SetCatalogFolder(blocked.c_str());

    EXPECT_EQ(create_camera_tool_palette(), E_FAIL);
    EXPECT_TRUE(tool_catalogs().empty()) << "the unsaved catalog went with the reload";

    manager()->SetCatalogFolder(folder_.c_str());
    DeleteFileW(blocked.c_str());
}

}  // namespace
