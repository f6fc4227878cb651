// The units-code table, the units' sizes and the library-data switch.
#include <gtest/gtest.h>

#include <climits>

#include "materialxml/library_data.h"
#include "materialxml/units_codes.h"

namespace {

TEST(UnitsCodes, CodesAndHostValuesMapBothWays) {
    struct Case {
        long code;
        int host;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {4, 4}, {7, 7}, {8, 19}, {9, 10}};
    for (const Case& c : cases) {
        EXPECT_EQ(mxml::host_units_from_code(c.code), c.host) << c.code;
        EXPECT_EQ(mxml::code_from_host_units(c.host), c.code) << c.host;
    }
    for (long code : {-1L, 10L, 19L, LONG_MAX}) EXPECT_EQ(mxml::host_units_from_code(code), 0) << code;
    for (int host : {-1, 8, 9, 11, 12, 18, 20}) EXPECT_FALSE(mxml::code_from_host_units(host).has_value()) << host;
}

TEST(UnitsCodes, UnitSizesInMetres) {
    EXPECT_DOUBLE_EQ(mxml::metres_per_unit(1), 0.0254);
    EXPECT_DOUBLE_EQ(mxml::metres_per_unit(6), 1.0);
    EXPECT_DOUBLE_EQ(mxml::metres_per_unit(10), 0.9144);
    EXPECT_DOUBLE_EQ(mxml::metres_per_unit(18), 1.4959787e11);
    // Code 8's unit: a map scaled in it must not shrink to nothing.
    EXPECT_DOUBLE_EQ(mxml::metres_per_unit(19), 0.3048);
    // A value the table does not hold scales by nothing rather than reading past it.
    for (int host : {-1, 20, 21, INT_MAX, INT_MIN}) EXPECT_EQ(mxml::metres_per_unit(host), 1.0) << host;
}

TEST(LibraryData, DisabledOnlyByShortValuesStartingWithY) {
    struct Case {
        const wchar_t* value;
        bool disabled;
    };
    const Case cases[] = {{nullptr, false}, {L"", false},        {L"y", true},        {L"Yes", true},
                          {L"yyyyyyy", true}, {L"YESYESYE", false}, {L"no", false}, {L" y", false}};
    for (const Case& c : cases)
        EXPECT_EQ(mxml::library_data_disabled_by(c.value), c.disabled) << (c.value ? testing::PrintToString(std::wstring(c.value)) : "null");
}

}  // namespace
