// Data dragged from the drawing and dropped on a palette, played on the fake tool.
#include "ed/xred_drag_data.h"
#include "tcui/XrTcUiPaletteSet.h"
#include "tool_item_fixture.h"
#include "tool_player.h"

using namespace tctest;
using xrtcplayer::tool_player;

namespace {

// A drag from the drawing is played as one call on the player, which turns it into the separate
// calls a tool expects from a palette. The fake tool records each call with its point, and the
// tests compare that record for an accepted drag, a refused one and one aimed at an unknown
// palette. The player has to be open before the drag.
const wchar_t kDrawing[] = L"C:\\drawings\\cameras.dwg";

class DragDrop : public ToolTest {
protected:
    void TearDown() override {
        XrTcUiGetToolPaletteWindow()->Clear();
        ToolTest::TearDown();
    }
    // The returned reference is a temporary that lives until the end of the calling statement, so
    // the raw pointer passed on is good for the whole drag.
    hostcom::ref<IDataObject> drag_data() {
        hostcom::ref<IDataObject> data;
        EXPECT_EQ(S_OK, xredCreateDragData(kDrawing, data.put()));
        return data;
    }
};

TEST_F(DragDrop, AnAcceptedDragEntersMovesOverAndDropsAtOnePointOnTheActivePalette) {
    tool_player player;
    ASSERT_EQ(S_OK, player.open(item_->GetID())) << player.failure();
    // Opening already records calls of its own, so the record is emptied to start with the drag.
    fake().calls.clear();
    DWORD effect = 0;
    ASSERT_EQ(S_OK, player.drag_drop(drag_data().get(), palette_->GetID(), POINT{12, 70}, &effect, nullptr))
        << player.failure();
    EXPECT_EQ(1u, effect);
    const std::vector<std::wstring> expected = {L"DragEnter 12,70 with data", L"DragOver 12,70", L"Drop 12,70 with data"};
    EXPECT_EQ(expected, fake().calls);
    EXPECT_TRUE(IsEqualGUID(fake().activePalette, palette_->GetID()));
    EXPECT_TRUE(IsEqualGUID(fake().dropPalette, palette_->GetID()));
    EXPECT_TRUE(IsEqualGUID(fake().dropStock, stockId_));
    EXPECT_EQ(kDrawing, fake().dropPath) << "the tool reads the drawing's path from the record";
}

TEST_F(DragDrop, ARefusedDragLeavesWithoutADrop) {
    tool_player player;
    ASSERT_EQ(S_OK, player.open(item_->GetID())) << player.failure();
    fake().calls.clear();
    fake().acceptDrop = false;
    // Starts at 7 so that the 0 below proves the refused drag wrote the effect.
    DWORD effect = 7;
    // S_FALSE counts as success for the SUCCEEDED macro, so callers must compare with S_OK to know
    // that a drop took place.
    EXPECT_EQ(S_FALSE, player.drag_drop(drag_data().get(), palette_->GetID(), POINT{3, 4}, &effect, nullptr));
    EXPECT_EQ(0u, effect);
    EXPECT_FALSE(player.failure().empty());
    const std::vector<std::wstring> expected = {L"DragEnter 3,4 with data", L"DragLeave"};
    EXPECT_EQ(expected, fake().calls);
    EXPECT_EQ(L"", fake().dropPath);
}

TEST_F(DragDrop, AnUnknownPaletteStopsTheDragBeforeTheDrop) {
    tool_player player;
    ASSERT_EQ(S_OK, player.open(item_->GetID())) << player.failure();
    fake().calls.clear();
    DWORD effect = 0;
    EXPECT_EQ(E_INVALIDARG, player.drag_drop(drag_data().get(), new_guid(), POINT{3, 4}, &effect, nullptr));
    // The tool is entered before the palette is looked up, so one call is recorded and none
    // follows.
    const std::vector<std::wstring> expected = {L"DragEnter 3,4 with data"};
    EXPECT_EQ(expected, fake().calls);
    EXPECT_EQ(E_POINTER, player.drag_drop(drag_data().get(), palette_->GetID(), POINT{3, 4}, nullptr, nullptr));
}

}  // namespace
