// The palette window: which palette is active, the rows its view lays out (the tools find a
// drop place from them), the order written back into the palette, and the image sizes.
#include <initializer_list>
#include <vector>

#include "tc_fixture.h"
#include "tcui/XrTcUiPaletteSet.h"

namespace {

// A catalog with one palette of `count` tools, loaded into the manager, and the palette shown.
class PaletteWindow : public tctest::CatalogTest {
protected:
    // Clearing the window first gives the tests a known start: the window comes from a global
    // function, and the first test expects no active palette before it has shown one.
    void SetUp() override {
        CatalogTest::SetUp();
        window()->Clear();
    }
    // Reverse order of SetUp: the window lets go of its palettes while the base fixture is still
    // up.
    void TearDown() override {
        window()->Clear();
        CatalogTest::TearDown();
    }
    static CKvUiPaletteSet* window() { return XrTcUiGetToolPaletteWindow(); }

    // The palette is filled before its catalog goes to the manager; a count of 0 gives an empty
    // palette. The checks are EXPECT because ASSERT returns without a value and so does not
    // compile in a function that answers a pointer.
    XrTcPalette* add_palette(int count) {
        auto* catalog = new XrTcCatalog();
        auto* palette = new XrTcPalette();
        palette->SetID(tctest::new_guid());
        EXPECT_EQ(Xr::eOk, catalog->AddChild(palette));
        for (int i = 0; i < count; ++i) EXPECT_EQ(Xr::eOk, palette->AddChild(new_tool()));
        EXPECT_EQ(Xr::eOk, manager()->AddCatalog(catalog));
        return palette;
    }
    static XrTcTool* new_tool() {
        auto* tool = new XrTcTool();
        tool->SetID(tctest::new_guid());
        return tool;
    }
    // Answers null after recording a failure, so callers assert the view before they use it.
    CXrTcUiCatalogView* show(XrTcPalette* palette) {
        CXrTcUiToolPalette* shown = window()->ActivatePalette(palette->GetID());
        EXPECT_TRUE(shown);
        return shown ? shown->GetView() : nullptr;
    }
    // The order held by the palette itself. Compared with order(), which asks the view, it tells
    // whether the two agree.
    static std::vector<GUID> children(XrTcCatalogItem* palette) {
        std::vector<GUID> ids;
        for (int i = 0; i < palette->ChildCount(); ++i) ids.push_back(palette->ChildAt(i)->GetID());
        return ids;
    }
    static std::vector<GUID> order(CXrTcUiCatalogView* view) {
        std::vector<GUID> ids;
        view->GetItemOrder(ids);
        return ids;
    }
};

// The drop place from a point, the way a tool computes it from the active view's rows.
int drop_index(CXrTcUiCatalogView* view, int y) {
    // Both comparisons are strict and the middles grow downwards, so at most one row matches. With
    // y 21, row 0 (middle 20) fails y < middle, and row 1 (middle 60) matches because 21 lies
    // between 20 and 60. A y equal to a middle matches neither neighbour and leaves -1.
    int index = -1, previousMiddle = 0;
    for (int i = 0; i < view->GetItemCount(); ++i) {
        RECT r{};
        EXPECT_TRUE(view->GetItemRect(i, &r, 1));
        const int middle = (r.top + r.bottom) / 2;
        if (y < middle && y > previousMiddle) index = i;
        previousMiddle = middle;
    }
    return index;
}

// RECT is a plain C struct without operator==, so the four edges are compared by hand.
bool same_rect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

TEST_F(PaletteWindow, OnlyALoadedPaletteBecomesActiveAndItsViewGoesWithIt) {
    EXPECT_EQ(nullptr, window()->GetActivePalette());
    XrTcPalette* palette = add_palette(1);

    EXPECT_EQ(nullptr, window()->ActivatePalette(tctest::new_guid()));
    EXPECT_EQ(nullptr, window()->ActivatePalette(palette->GetParent()->GetID()));  // a catalog
    EXPECT_EQ(nullptr, window()->GetActivePalette());

    CXrTcUiToolPalette* shown = window()->ActivatePalette(palette->GetID());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown, window()->GetActivePalette());
    // A second activation hands back the same object, and the count below stays 1.
    EXPECT_EQ(shown, window()->ActivatePalette(palette->GetID()));  // shown once
    EXPECT_EQ(1, window()->GetPaletteCount());

    window()->Deactivate();
    EXPECT_EQ(nullptr, window()->GetActivePalette());
    // This test saves no catalog, so a load with flag 1, which replaces what is loaded, does not
    // bring the palette back. The window's object is still there to be asked, and it reports a
    // null view.
    ASSERT_EQ(Xr::eOk, manager()->LoadCatalogs(XrTcManager::kToolCatalogs, 1));  // the palette is gone
    EXPECT_EQ(nullptr, shown->GetView());
    EXPECT_EQ(nullptr, window()->ActivatePalette(palette->GetID()));
}

TEST_F(PaletteWindow, RowsStackDownTheViewAndTheImageSitsInTheMiddleOfItsRow) {
    CXrTcUiCatalogView* view = show(add_palette(3));
    ASSERT_TRUE(view);
    ASSERT_EQ(3, view->GetItemCount());
    // Rows are 40 high and 240 wide. The 32 by 32 image keeps (40 - 32) / 2 = 4 free above and
    // below: row 2 spans 80 to 120 and its image 84 to 116.
    for (int i = 0; i < 3; ++i) {
        RECT row{}, image{};
        ASSERT_TRUE(view->GetItemRect(i, &row, CXrTcUiCatalogView::kRowRect));
        EXPECT_TRUE(same_rect(RECT{0, 40 * i, 240, 40 * i + 40}, row)) << i;
        ASSERT_TRUE(view->GetItemRect(i, &image, CXrTcUiCatalogView::kImageRect));
        EXPECT_TRUE(same_rect(RECT{0, 40 * i + 4, 32, 40 * i + 36}, image)) << i;
    }
    // Refused are the index one past the end, a negative index, a missing output rectangle and a
    // rectangle kind of 2.
    RECT r{};
    EXPECT_FALSE(view->GetItemRect(3, &r, 1));
    EXPECT_FALSE(view->GetItemRect(-1, &r, 1));
    EXPECT_FALSE(view->GetItemRect(0, nullptr, 1));
    EXPECT_FALSE(view->GetItemRect(0, &r, 2));
}

TEST_F(PaletteWindow, TheDropPlaceFromThoseRowsSkipsMiddleLinesAndAppendsBelowTheLast) {
    CXrTcUiCatalogView* empty = show(add_palette(0));
    ASSERT_TRUE(empty);
    // Without rows the loop in drop_index does not run, and its starting value -1 comes back.
    EXPECT_EQ(-1, drop_index(empty, 10));

    CXrTcUiCatalogView* view = show(add_palette(3));  // middles at 20, 60, 100
    ASSERT_TRUE(view);
    // The cases sit on both sides of each middle. At 0 the answer is -1 because previousMiddle
    // starts at 0 and y must exceed it. 119 is still inside the last row (80 to 120) but past its
    // middle, so it answers -1 just as 500 does.
    struct Case {
        int y, index;
    };
    for (Case c : {Case{0, -1}, Case{1, 0}, Case{19, 0}, Case{20, -1}, Case{21, 1}, Case{59, 1}, Case{60, -1},
                   Case{61, 2}, Case{99, 2}, Case{100, -1}, Case{119, -1}, Case{500, -1}})
        EXPECT_EQ(c.index, drop_index(view, c.y)) << "y " << c.y;
}

TEST_F(PaletteWindow, AWrittenOrderMovesThePalettesChildrenAndABadOneChangesNothing) {
    XrTcPalette* palette = add_palette(3);
    CXrTcUiCatalogView* view = show(palette);
    ASSERT_TRUE(view);
    const std::vector<GUID> first = children(palette);
    EXPECT_EQ(first, order(view));

    const std::vector<GUID> reversed{first[2], first[1], first[0]};
    ASSERT_EQ(Xr::eOk, view->SetItemOrder(reversed));
    EXPECT_EQ(reversed, children(palette));
    EXPECT_EQ(reversed, order(view));

    // Listed children come first; the rest keep their order behind them.
    ASSERT_EQ(Xr::eOk, view->SetItemOrder({first[1]}));
    // The order before was third, second, first. Listing the second alone moves it to the front,
    // and the others follow in their current order, third before first, not in the order they were
    // created.
    EXPECT_EQ((std::vector<GUID>{first[1], first[2], first[0]}), children(palette));
    EXPECT_EQ(children(palette), order(view));

    // first[0] stands last at this point, so a list applied up to its bad entry would bring it to
    // the front and show in the comparison. The whole list must therefore be checked before a
    // child moves.
    const std::vector<GUID> before = children(palette);
    EXPECT_EQ(Xr::eInvalidInput, view->SetItemOrder({first[0], tctest::new_guid()}));
    EXPECT_EQ(Xr::eInvalidInput, view->SetItemOrder({first[0], first[0]}));
    EXPECT_EQ(before, children(palette));
    EXPECT_EQ(Xr::eInvalidInput, view->SetItemOrder({palette->GetID()}));  // not its own child
}

TEST_F(PaletteWindow, AnItemInsertedIntoThePaletteIsShownAfterTheOrderIsWrittenAndUpdated) {
    // What a tool does with a drop between the first two items.
    XrTcPalette* palette = add_palette(2);
    CXrTcUiCatalogView* view = show(palette);
    ASSERT_TRUE(view);
    XrTcTool* added = new_tool();
    ASSERT_EQ(Xr::eOk, palette->InsertChild(added, 1));
    // The view works from its own list of items: the palette has three children here, the view
    // still two.
    EXPECT_EQ(2, view->GetItemCount());  // not shown yet

    // The view's order lacks the new tool, so its id is put in at index 1 by hand. The tool must
    // already be a child of the palette, or SetItemOrder would refuse the list.
    std::vector<GUID> ids = order(view);
    ids.insert(ids.begin() + 1, added->GetID());
    ASSERT_EQ(Xr::eOk, view->SetItemOrder(ids));
    EXPECT_EQ(ids, children(palette));
    // Writing an order does not count as an update; the explicit call below does.
    EXPECT_EQ(0, view->GetUpdateCount());
    view->Update(1);
    EXPECT_EQ(1, view->GetUpdateCount());
    EXPECT_EQ(1, view->GetLastUpdateFlag());
    EXPECT_EQ(ids, order(view));

    // Appended, a redraw alone does not show it; reading the items does.
    XrTcTool* appended = new_tool();
    ASSERT_EQ(Xr::eOk, palette->AddChild(appended));
    view->Update(0);
    EXPECT_EQ(3, view->GetItemCount());
    view->Update(1);
    ASSERT_EQ(4, view->GetItemCount());
    EXPECT_EQ(appended->GetID(), order(view)[3]);
}

TEST_F(PaletteWindow, ImageAndOverlaySizesAreTheViewsOwnAndOutliveReactivation) {
    XrTcPalette* palette = add_palette(1);
    CXrTcUiCatalogView* view = show(palette);
    ASSERT_TRUE(view);
    EXPECT_EQ(32, view->GetImageSize().cx);
    EXPECT_EQ(32, view->GetImageSize().cy);
    EXPECT_EQ(0, view->GetOverlayImageSize().cx);
    EXPECT_EQ(0, view->GetOverlayImageSize().cy);

    view->SetImageSize(SIZE{48, 24});
    const SIZE image = view->GetImageSize();
    // Half of 48 by 24, so 24 by 12, which is read back at the end.
    view->SetOverlayImageSize(SIZE{image.cx / 2, image.cy / 2});
    RECT r{};
    ASSERT_TRUE(view->GetItemRect(0, &r, 0));
    // The image is centred anew in the unchanged 40-high row: (40 - 24) / 2 = 8 at the top and 8 +
    // 24 = 32 at the bottom.
    EXPECT_TRUE(same_rect(RECT{0, 8, 48, 32}, r));

    // Another palette becomes active in between. Coming back yields the same view object, which is
    // why its sizes are still set.
    show(add_palette(0));
    ASSERT_EQ(view, show(palette));
    EXPECT_EQ(48, view->GetImageSize().cx);
    EXPECT_EQ(24, view->GetImageSize().cy);
    EXPECT_EQ(24, view->GetOverlayImageSize().cx);
    EXPECT_EQ(12, view->GetOverlayImageSize().cy);
}
