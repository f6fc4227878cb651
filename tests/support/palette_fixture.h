// A tool catalog of the test's own with one palette, shown as the active palette of the host's
// palette window.
#pragma once
#include <string>
#include <vector>

#include "tc_fixture.h"
#include "tcui/XrTcUiPaletteSet.h"

namespace toolparts {

class PaletteTest : public tctest::CatalogTest {
protected:
    void SetUp() override {
        tctest::CatalogTest::SetUp();
        catalog = new XrTcCatalog();
        catalog->SetName(L"Test tools");
        ASSERT_EQ(Xr::eOk, manager()->AddCatalog(catalog));
        palette = new XrTcPalette();
        palette->SetID(tctest::new_guid());
        palette->SetName(L"Test palette");
        ASSERT_EQ(Xr::eOk, catalog->AddChild(palette));
        manager()->TakeSaveLog();
    }
    void TearDown() override {
        window()->Clear();
        tctest::CatalogTest::TearDown();
    }
    static CKvUiPaletteSet* window() { return XrTcUiGetToolPaletteWindow(); }

    // Tools named by `names`, appended to the palette; then the palette is made active.
    void fill_and_show(std::initializer_list<const wchar_t*> names) {
        for (const wchar_t* name : names) tools.push_back(add_tool(name));
        ASSERT_NE(nullptr, window()->ActivatePalette(palette->GetID()));
    }
    XrTcTool* add_tool(const wchar_t* name) {
        auto* tool = new XrTcTool();
        tool->SetID(tctest::new_guid());
        tool->SetName(name);
        EXPECT_EQ(Xr::eOk, palette->AddChild(tool));
        return tool;
    }
    CXrTcUiCatalogView* view() { return window()->GetActivePalette()->GetView(); }

    // The names of the palette's children, in order.
    std::wstring child_names() const {
        std::wstring names;
        for (int i = 0; i < palette->ChildCount(); ++i) names += (i ? L"," : L"") + palette->ChildAt(i)->GetName();
        return names;
    }

    XrTcCatalog* catalog = nullptr;
    XrTcPalette* palette = nullptr;
    std::vector<XrTcTool*> tools;
};

}  // namespace toolparts
