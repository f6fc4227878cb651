// The drop index over the active palette's view: rows of 40 pixels, middles at 20, 60, 100.
#include "palette_fixture.h"
#include "tools/drop_index.h"

namespace {

using DropIndex = toolparts::PaletteTest;

POINT at_y(LONG y) { return POINT{10, y}; }

}  // namespace

TEST_F(DropIndex, APointBetweenTwoMiddlesGoesBeforeTheLowerItem) {
    fill_and_show({L"A", L"B", L"C"});
    struct Case {
        LONG y;
        int index;
    };
    const Case cases[] = {
        {1, 0},    {19, 0},              // above the first middle
        {21, 1},   {59, 1},              // between the first and second middles
        {61, 2},   {99, 2},
        {20, -1},  {60, -1}, {100, -1},  // on a middle line: no item, so appended
        {101, -1}, {500, -1},            // below every middle
        {0, -1},   {-5, -1},             // at or above the top: the walk starts at 0, exclusive
    };
    for (const Case& c : cases) EXPECT_EQ(c.index, drop_index_at(at_y(c.y), 7)) << "y " << c.y;
}

TEST_F(DropIndex, AnEmptyViewAppends) {
    fill_and_show({});
    EXPECT_EQ(-1, drop_index_at(at_y(10), 3));
}

TEST_F(DropIndex, WithoutAnActivePaletteOrItsViewTheIndexIsKept) {
    fill_and_show({L"A", L"B"});
    window()->Deactivate();
    EXPECT_EQ(1, drop_index_at(at_y(10), 1));
    EXPECT_EQ(-1, drop_index_at(at_y(10), -1));

    // The palette shown is no longer loaded: its view is gone.
    ASSERT_NE(nullptr, window()->ActivatePalette(palette->GetID()));
    delete catalog->RemoveChild(palette);
    palette = nullptr;
    EXPECT_EQ(4, drop_index_at(at_y(10), 4));
}
