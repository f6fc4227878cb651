// Points and pixels as the shell's commands read them.
#include <gtest/gtest.h>

#include "point_text.h"

namespace {

TEST(PointText, PixelsAreTwoWholeNumbersAndNothingMore) {
    const struct {
        const wchar_t* text;
        bool read;
        long x, y;
    } cases[] = {
        {L"500,200", true, 500, 200},
        {L"-3,7", true, -3, 7},
        {L"500,200x", false, 0, 0},
        {L"500", false, 0, 0},
        {L"500;200", false, 0, 0},
        {L"", false, 0, 0},
    };
    for (const auto& c : cases) {
        POINT p{-1, -1};
        EXPECT_EQ(c.read, shell::parse_pixel(c.text, p)) << c.text;
        if (c.read) EXPECT_TRUE(p.x == c.x && p.y == c.y) << c.text;
        else EXPECT_TRUE(p.x == -1 && p.y == -1) << c.text << ": a refused text leaves the point";
    }
}

TEST(PointText, PointsAreThreeNumbersInParentheses) {
    XrGePoint3d p;
    ASSERT_TRUE(shell::parse_point(L"(1,-2.5,3e2)", p));
    EXPECT_EQ(L"(1,-2.5,300)", shell::point_text(p));
    for (const wchar_t* refused : {L"(1,2)", L"1,2,3", L"(1;2;3)", L""})
        EXPECT_FALSE(shell::parse_point(refused, p)) << refused;
}

}  // namespace
