// The camera tool's own Properties-palette answers, called directly: what they refuse, the
// visibility flag they leave as passed, and the rows they leave to the property map.
#include <windows.h>
#include <ocidl.h>

#include <gtest/gtest.h>

#include <string>

#include "cameratool/camera_tool_palette.h"

namespace {

namespace palette = camera_tool_palette;

// The rows' names, categories and choices are asked of the tool itself, from its table in the
// tools' tests; these are the answers' own argument checks.
TEST(CameraPaletteAnswers, NullOutputsAreRefused) {
    EXPECT_EQ(palette::display_name(1, nullptr), E_POINTER);
    EXPECT_EQ(palette::category_of(1, nullptr), E_POINTER);
    EXPECT_EQ(palette::category_name(0, nullptr), E_POINTER);
}

TEST(CameraPaletteAnswers, OnlyTheDifferenceIsHidden) {
    for (DISPID id : {1, 2, 3, 4, 5, 6, 7, 8, 9, 100}) {
        // Both starting values are needed: for ids other than 8 the answer must leave the caller's
        // flag as it was. An answer that wrote TRUE would pass the first round and fail the
        // second.
        for (BOOL passed : {TRUE, FALSE}) {
            BOOL show = passed;
            EXPECT_EQ(palette::show_property(id, &show), S_OK) << id;
            EXPECT_EQ(show, id == 8 ? FALSE : passed) << id;
        }
    }
}

TEST(CameraPaletteAnswers, OtherRowsAreLeftToTheEmptyPropertyMap) {
    // Only row 7 has choices, so it is left out here. S_FALSE is a success code, hence the checks
    // that the list stays empty and the VARIANT untouched.
    for (DISPID id : {1, 4, 6, 8, 9}) {
        CALPOLESTR strings{};
        CADWORD cookies{};
        EXPECT_EQ(palette::predefined_strings(id, &strings, &cookies), S_FALSE) << id;
        EXPECT_EQ(strings.cElems, 0u);
        VARIANT value;
        VariantInit(&value);
        EXPECT_EQ(palette::predefined_value(id, 1, &value), S_FALSE) << id;
        EXPECT_EQ(V_VT(&value), VT_EMPTY);
    }
}

}  // namespace
