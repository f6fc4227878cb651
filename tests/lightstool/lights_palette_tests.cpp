// The lights tool's Properties-palette rules over its settings, called directly, and the rows
// that do not hang on them, asked of the tool.
#include <windows.h>
#include <ocidl.h>

#include <gtest/gtest.h>

#include <vector>

#include "lightstool/lights_tool_palette.h"
#include "lights_fixture.h"
#include "palette_conformance.h"

namespace {

namespace palette = lights_tool_palette;

// Builds settings from the few values the rules are tested on. The defaults have shadows on,
// shadow type 1 and limits in use, so a case spells out just what it departs from.
lights_tool_settings with(int type, bool shadows = true, int shadow_type = 1, bool limits = true) {
    lights_tool_settings s;
    s.light_type = type;
    s.shadow.on = shadows;
    s.shadow.type = shadow_type;
    s.attenuation.setUseLimits(limits);
    return s;
}

bool editable(const lights_tool_settings& s, bool photometric, DISPID id) {
    // Starts as TRUE, so a case that expects a locked row passes only if the rule really writes
    // FALSE.
    BOOL flag = TRUE;
    EXPECT_EQ(S_OK, palette::editable(s, photometric, id, &flag));
    return flag != FALSE;
}

bool shown(const lights_tool_settings& s, bool photometric, DISPID id) {
    // Starts as FALSE, the other way round from editable, so a row counts as shown only if the
    // rule writes TRUE.
    BOOL flag = FALSE;
    EXPECT_EQ(S_OK, palette::show_property(s, photometric, id, &flag));
    return flag != FALSE;
}

// Returns the values offered for a row, in the order offered. The rule allocates both arrays and
// the strings with the COM task allocator and the caller owns them, so the values are copied out
// first, then each string is freed, and the arrays last.
std::vector<DWORD> cookies(const lights_tool_settings& s, bool photometric, DISPID id) {
    // Zeroed, so that if the call fails without filling them the copy covers an empty range and
    // CoTaskMemFree gets null, which it accepts.
    CALPOLESTR strings{};
    CADWORD values{};
    EXPECT_EQ(S_OK, palette::predefined_strings(s, photometric, id, &strings, &values));
    std::vector<DWORD> out(values.pElems, values.pElems + values.cElems);
    for (ULONG i = 0; i < strings.cElems; ++i) CoTaskMemFree(strings.pElems[i]);
    CoTaskMemFree(strings.pElems);
    CoTaskMemFree(values.pElems);
    return out;
}

TEST(LightsToolPalette, EditableRows) {
    // Several cases come in pairs that differ in one setting. Row 13 is locked with shadows off
    // and open with them on, even at shadow type 0, while row 14 also needs a shadow type other
    // than 0. Row 11 is locked when limits are off, but row 10, tested under the same settings,
    // stays open.
    const struct {
        lights_tool_settings s;
        bool photometric;
        DISPID id;
        bool editable;
    } cases[] = {
        {with(2, false), false, 13, false}, {with(2, false), false, 15, false},
        {with(2, true, 0), false, 13, true}, {with(2, true, 0), false, 14, false},
        {with(2, true, 1), false, 14, true}, {with(1), false, 1, false},
        {with(2), false, 1, true},          {with(2), true, 9, false},
        {with(2), true, 26, false},         {with(2), true, 28, false},
        {with(2), true, 25, true},          {with(2, true, 1, false), false, 11, false},
        {with(2, true, 1, false), false, 10, true}, {with(2, true, 1, true), false, 12, true},
    };
    for (const auto& c : cases) EXPECT_EQ(c.editable, editable(c.s, c.photometric, c.id)) << c.id;
}

TEST(LightsToolPalette, ShownRows) {
    // Shadow type 2 swaps rows: 14 is shown for type 1 and hidden here, and 35 is the reverse.
    // With shape 0, row 40 is shown while 38 and 41 are hidden.
    lights_tool_settings area = with(3, true, 2);
    area.shadow.shape = 0;
    const struct {
        lights_tool_settings s;
        bool photometric;
        DISPID id;
        bool shown;
    } cases[] = {
        {with(3), true, 39, false},  {with(3), true, 1281, false}, {with(3), false, 25, false},
        {with(3), true, 25, true},   {with(2), true, 4, false},    {with(3), true, 4, true},
        {with(1), true, 10, false},  {with(1), true, 13, true},    {with(3), true, 29, false},
        {with(10), true, 29, true},  {with(10), false, 29, false}, {with(3, true, 1), true, 35, false},
        {with(3, true, 1), true, 14, true}, {area, true, 14, false}, {area, true, 38, false},
        {area, true, 41, false},     {area, true, 40, true},       {area, true, 35, true},
    };
    for (const auto& c : cases) EXPECT_EQ(c.shown, shown(c.s, c.photometric, c.id)) << c.id;
}

TEST(LightsToolPalette, ChoicesDependOnTheTypeAndTheDrawing) {
    // The vectors are compared in order, so these checks fix the sequence of the choices too. Row
    // 1 offers four types in a photometric drawing, and just 3 and 2 otherwise.
    EXPECT_EQ((std::vector<DWORD>{3, 2, 1, 10}), cookies(with(1), true, 1));
    EXPECT_EQ((std::vector<DWORD>{3, 2}), cookies(with(2), false, 1));
    // Row 13 loses the choice 2 for light type 1 and has it for type 3 in the next check.
    EXPECT_EQ((std::vector<DWORD>{1, 0}), cookies(with(1), false, 13));
    EXPECT_EQ((std::vector<DWORD>{1, 0, 2}), cookies(with(3), false, 13));
    EXPECT_EQ((std::vector<DWORD>{1, 2}), cookies(with(3), false, 37));
    EXPECT_EQ((std::vector<DWORD>{0, 1, 2, 3, 4}), cookies(with(2), false, 37));
    EXPECT_EQ((std::vector<DWORD>{64, 128, 256, 512, 1024, 2048, 4096}), cookies(with(2), false, 14));
    CALPOLESTR strings{};
    CADWORD values{};
    // S_FALSE says the row has no list, which is not an error. The call is made directly because
    // the cookies helper expects S_OK.
    EXPECT_EQ(S_FALSE, palette::predefined_strings(with(2), false, 6, &strings, &values));
}

// The rows whose answers do not hang on the settings, asked of a tool as the palette asks them.
TEST_F(LightsToolTest, PaletteAnswersEachRowFromItsTable) {
    palette_conformance::table t;
    t.answers = {.filterable = false, .expander = false, .unique_id = E_POINTER};
    // Row 14 must turn the value 512 into the text "512". Row 37 must fail for 9, which lies
    // outside the values 0 to 4 that it offers at most in the test above.
    t.rows = {
        {.id = 14, .values = {{512, S_OK, L"512"}}},
        {.id = 25, .page = CLSID_IntensityPropertyDialog},
        {.id = 26, .no_page = true},
        {.id = 37, .values = {{9, E_FAIL, L""}}},
    };
    for (PROPCAT photometric : {3, 4, 5}) t.categories.push_back({.id = photometric, .parent = -12});
    for (PROPCAT top : {1, 2}) t.categories.push_back({.id = top, .parent = 77});  // left as passed
    palette_conformance::check(tool.get(), t);
}

}  // namespace
