// Reals and angles as text in the drawing's units, and angles read back.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "db/units/xrdb_unit_texts.h"
#include "db/units/xrdb_units.h"

namespace {

// The status codes the text functions return for success and failure.
constexpr int kNorm = 5100, kError = -5001;
constexpr double kPi = 3.14159265358979323846;
double deg(double d) { return d * kPi / 180; }

// The current units come from this table while a test runs; no entry: the host's defaults.
std::map<std::wstring, int> g_vars;
// Returning false says that the variable is not there, and value is left alone; the library then
// uses its default for that variable.
bool fakeReader(const wchar_t* name, int* value) {
    auto it = g_vars.find(name);
    if (it == g_vars.end()) return false;
    *value = it->second;
    return true;
}

// Each test runs with an empty table and the fake reader installed, so no setting from outside
// reaches the results. The reader is global to the library, which is why the one found is kept and
// put back.
class UnitTexts : public ::testing::Test {
protected:
    void SetUp() override {
        g_vars.clear();
        previous_ = xrdbSetUnitVariableReader(fakeReader);
    }
    void TearDown() override { xrdbSetUnitVariableReader(previous_); }

    // The buffer starts as a question mark, so a call that reports success without writing shows
    // up as a wrong text. Giving the capacity as 64 matches the buffer.
    static std::wstring real(double v, int unit, int precision) {
        wchar_t buf[64] = L"?";
        EXPECT_EQ(kNorm, xrdbRToS(v, unit, precision, buf, 64));
        return buf;
    }
    static std::wstring angle(double a, int unit, int precision) {
        wchar_t buf[64] = L"?";
        EXPECT_EQ(kNorm, xrdbAngToS(a, unit, precision, buf, 64));
        return buf;
    }

private:
    XrDbUnitVariableReader previous_ = nullptr;
};

TEST_F(UnitTexts, RealsInEachLinearUnit) {
    struct Case {
        double value;
        int unit, precision;
        const wchar_t* text;
    } cases[] = {
        {15.5, 2, 4, L"15.5000"},
        {-15.6, 2, 0, L"-16"},
        {1.23456789, 2, 8, L"1.23456789"},
        {-0.00001, 2, 4, L"0.0000"},
        {15.5, 1, 4, L"1.5500E+01"},
        {15.5, 3, 4, L"1'-3.5000\""},
        {11.9999, 3, 2, L"1'-0.00\""},
        {3.25, 3, 2, L"3.25\""},
        {-15.5, 3, 1, L"-1'-3.5\""},
        {15.5, 4, 4, L"1'-3 1/2\""},
        {0.5, 4, 4, L"1/2\""},
        {24, 4, 4, L"2'-0\""},
        {15.5, 5, 4, L"15 1/2"},
        {15.3, 5, 2, L"15 1/4"},
        {-0.01, 5, 2, L"0"},
    };
    for (const auto& c : cases) {
        // Names the row in every failure below, including one raised inside the helper.
        SCOPED_TRACE(testing::Message() << c.value << " unit " << c.unit << " precision " << c.precision);
        EXPECT_EQ(real(c.value, c.unit, c.precision), c.text);
    }
}

// Writing brings angles into the range from 0 up to one turn, and again after rounding: 2 pi -
// 1e-12 would read 360.00 and becomes 0.00. In unit 1 the precision decides how far the text goes:
// 39.5978 degrees is 40d at 0, 39d36' at 2, 39d35'52" at 4, and has decimals of a second at 6.
TEST_F(UnitTexts, AnglesInEachAngularUnitAreBroughtIntoOneTurn) {
    const double fieldOfView = 2 * std::atan(0.36);
    struct Case {
        double radians;
        int unit, precision;
        const wchar_t* text;
    } cases[] = {
        {fieldOfView, 0, 4, L"39.5978"},
        {deg(45), 0, 0, L"45"},
        {deg(-90), 0, 0, L"270"},
        {2 * kPi - 1e-12, 0, 2, L"0.00"},
        {deg(400), 0, 1, L"40.0"},
        {fieldOfView, 1, 0, L"40d"},
        {fieldOfView, 1, 2, L"39d36'"},
        {fieldOfView, 1, 4, L"39d35'52\""},
        {fieldOfView, 1, 6, L"39d35'51.91\""},
        {deg(359.9999), 1, 4, L"0d0'0\""},
        {kPi / 2, 2, 2, L"100.00g"},
        {1, 3, 4, L"1.0000r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.radians << " unit " << c.unit << " precision " << c.precision);
        EXPECT_EQ(angle(c.radians, c.unit, c.precision), c.text);
    }
}

// Unit and precision fall back separately, so either can be given while the other is taken from
// the current settings.
TEST_F(UnitTexts, MinusOneTakesTheCurrentUnitsAndPrecisions) {
    EXPECT_EQ(real(18, -1, 8), L"18.00000000") << "defaults: decimal";
    EXPECT_EQ(real(18, 2, -1), L"18.0000") << "default precision 4";
    EXPECT_EQ(angle(deg(45.6), -1, -1), L"46") << "defaults: degrees, precision 0";
    g_vars = {{L"LUNITS", 4}, {L"LUPREC", 2}, {L"AUNITS", 2}, {L"AUPREC", 3}};
    EXPECT_EQ(real(15.5, -1, -1), L"1'-3 1/2\"");
    EXPECT_EQ(angle(kPi / 2, -1, -1), L"100.000g");
    // The assignment replaces the whole table, so LUPREC and AUNITS are absent again. A stored
    // value out of range gives the default, whereas the same kind of value passed as an argument
    // is an error.
    g_vars = {{L"LUNITS", 9}, {L"AUPREC", -3}};
    EXPECT_EQ(real(1, -1, 2), L"1.00") << "a stored unit the texts do not know falls back";
    EXPECT_EQ(angle(deg(45), 0, -1), L"45");
}

// Covers units outside the known range, precisions too high or below -1, values that are not
// finite, and a buffer one character short. In each case the text is left empty rather than cut
// off.
TEST_F(UnitTexts, WritingFailsCleanly) {
    wchar_t buf[8] = L"junk";
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        // Both writers have this signature, so one table can drive them.
        int (*write)(double, int, int, wchar_t*, std::size_t);
        double value;
        int unit, precision;
        std::size_t capacity;
    } cases[] = {
        {xrdbRToS, 1, 6, 2, 8},         {xrdbRToS, 1, 0, 2, 8},   {xrdbRToS, 1, 2, 9, 8},
        {xrdbRToS, nan, 2, 2, 8},       {xrdbRToS, 15.5, 2, 4, 7} /* "15.5000" needs 8 */,
        {xrdbAngToS, 1, 4, 2, 8},       {xrdbAngToS, 1, 0, -2, 8}, {xrdbAngToS, HUGE_VAL, 0, 0, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " unit " << c.unit << " precision " << c.precision);
        EXPECT_EQ(kError, c.write(c.value, c.unit, c.precision, buf, c.capacity));
        EXPECT_STREQ(buf, L"");
    }
    EXPECT_EQ(kNorm, xrdbRToS(15.5, 2, 4, buf, 8)) << "exactly enough room";
    // With no buffer or no room there is nowhere to put even the terminator, so only the status
    // can tell.
    EXPECT_EQ(kError, xrdbRToS(1, 2, 2, nullptr, 8));
    EXPECT_EQ(kError, xrdbRToS(1, 2, 2, buf, 0));
}

// The unit's own mark may be present or missing, blanks around the text are skipped, and minutes
// may be left out before seconds. Unlike writing, reading does not bring the angle into one turn:
// -10 stays negative.
TEST_F(UnitTexts, AnglesReadInEachUnit) {
    struct Case {
        const wchar_t* text;
        int unit;
        double radians;
    } cases[] = {
        {L"90", 0, deg(90)},         {L" 45.5d ", 0, deg(45.5)},      {L"-10", 0, deg(-10)},
        {L"45d30'", 1, deg(45.5)},   {L"39d35'51.91\"", 1, deg(39 + 35 / 60.0 + 51.91 / 3600)},
        {L"10d30\"", 1, deg(10 + 30 / 3600.0)},                      {L"12.5", 1, deg(12.5)},
        {L"100g", 2, kPi / 2},       {L"100", 2, kPi / 2},            {L"1.5r", 3, 1.5},
        {L"+2e-1", 3, 0.2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "unit " << c.unit);
        // None of the rows expects -1, so a value that was not written cannot pass.
        double value = -1;
        EXPECT_EQ(kNorm, xrdbAngToF(c.text, c.unit, &value));
        EXPECT_NEAR(value, c.radians, 1e-12);
    }
}

// Refused are the mark of another unit, minutes without degrees, a trailing number without its
// mark, a second number, a number too large for a double, and digits outside ASCII. The value the
// caller passed in keeps its 7.
TEST_F(UnitTexts, TextsThatAreNoAngleLeaveTheValue) {
    struct Case {
        const wchar_t* text;
        int unit;
    } cases[] = {
        {L"", 0},     {L"abc", 0},  {L"45x", 0},   {L"45d30", 1}, {L"45'", 1}, {L"1 0", 0},
        {L"100r", 2}, {L"1g", 3},   {L"1e999", 3}, {L"--1", 0},   {L"45", 4},  {L"\x0661", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "unit " << c.unit);
        double value = 7;
        EXPECT_EQ(kError, xrdbAngToF(c.text, c.unit, &value));
        EXPECT_EQ(value, 7);
    }
    EXPECT_EQ(kError, xrdbAngToF(nullptr, 0, nullptr));
}

// The angles lie between 0 and 2 pi. One outside would come back reduced by whole turns and not
// match, since only writing wraps.
TEST_F(UnitTexts, AngleTextsReadBackInTheirOwnUnit) {
    for (int unit = 0; unit <= 3; ++unit)
        for (double a : {0.0001, 0.6911111611634243, 3.0, 6.2}) {
            SCOPED_TRACE(testing::Message() << "unit " << unit << " angle " << a);
            double back = -1;
            ASSERT_EQ(kNorm, xrdbAngToF(angle(a, unit, 8).c_str(), unit, &back));
            EXPECT_NEAR(back, a, 1e-7);
        }
}

// What a field of view of 90 in current units does to a camera's lens length.
TEST_F(UnitTexts, FieldOfViewNinetyGivesLensLengthEighteen) {
    double fov = 0, lens = 0;
    // The table is empty here, so -1 means degrees and 90 is read as pi / 2.
    ASSERT_EQ(kNorm, xrdbAngToF(L"90", -1, &fov));
    // tan(pi / 4) is 1, which gives 36 / 2 = 18. The eight decimals hide the last-bit error of the
    // tangent, so the text reads back as exactly 18.
    std::wstring text = real(36 / (2 * std::tan(fov / 2)), -1, 8);
    EXPECT_EQ(text, L"18.00000000");
    ASSERT_EQ(kNorm, xrdbDisToF(text.c_str(), 2, &lens));
    EXPECT_DOUBLE_EQ(lens, 18);
}

}  // namespace
