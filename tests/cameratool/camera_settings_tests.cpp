// The camera tool's property texts in the drawing's units, and the puts that refuse values.
#include <cmath>
#include <string>

#include "drawing_fixture.h"
#include "cameratool/camera_tool_settings.h"

namespace {

namespace props = camera_tool_props;
// Exercises the camera tool's property texts both ways: a put parses text into a
// camera_tool_settings, and the matching getter formats the struct under the drawing's AUNITS,
// AUPREC, LUNITS and LUPREC. The field of view is derived from the lens length as 2 * atan(36 / (2
// * lens)), so the tests judge a field-of-view put by the lens it leaves. Variables set in a test
// stay in force for its later steps, which makes the order of those steps matter.
constexpr double kPi = 3.14159265358979323846;

using CameraSettings = DrawingTest;

TEST_F(CameraSettings, FieldOfViewOfA50mmLensInTheDrawingsAngularUnits) {
    camera_tool_settings s;
    props::put_lens_length(s, L"50");
    ASSERT_EQ(s.lens_length, 50);
    EXPECT_EQ(props::lens_length(s), L"50.0000");
    // With a 50 lens the half-angle has tangent 36 / (2 * 50) = 0.36, so the full angle is about
    // 39.598 degrees, or 0.6911 radians. The shown texts in the cases are this one angle under
    // different units and precisions.
    EXPECT_NEAR(2 * std::atan(0.36) * 180 / kPi, 39.598, 1e-3);

    const struct {
        short aunits, auprec;
        const wchar_t* shown;
    } cases[] = {
        {0, 1, L"39.6"},
        {0, 0, L"40"},
        {3, 4, L"0.6911r"},
    };
    for (const auto& c : cases) {
        setVar(L"AUNITS", c.aunits);
        setVar(L"AUPREC", c.auprec);
        EXPECT_EQ(props::field_of_view(s), c.shown) << c.aunits << "/" << c.auprec;
        // The shown text is rounded; putting it back must not move the lens to the rounded angle.
        props::put_field_of_view(s, props::field_of_view(s).c_str());
        // Exact equality matters here: taken literally, "40" would give 18 / tan(20 degrees),
        // about 49.45, and "39.6" about 49.997. A put whose text equals the shown one has to leave
        // the lens alone.
        EXPECT_EQ(s.lens_length, 50) << c.aunits << "/" << c.auprec;
    }
}

TEST_F(CameraSettings, LensLengthIsDecimalTextInTheDrawingsPrecision) {
    camera_tool_settings s;
    s.lens_length = 35.5;
    setVar(L"LUNITS", 4);  // architectural: the lens length stays decimal
    setVar(L"LUPREC", 2);
    EXPECT_EQ(props::lens_length(s), L"35.50");
}

TEST_F(CameraSettings, FieldOfViewPutSetsTheLensThroughItsText) {
    camera_tool_settings s;
    s.lens_length = 50;
    props::put_field_of_view(s, L"90");
    EXPECT_EQ(s.lens_length, 18) << "18.000000000000004 rounded through its 8-place text";

    setVar(L"AUNITS", 3);
    props::put_field_of_view(s, L"1.5r");
    // The half-angle of 1.5 radians is 0.75, so this is the lens before any rounding. The next two
    // checks show that the stored value differs from it and matches it rounded to 8 decimals.
    const double exact = 36 / (2 * std::tan(0.75));
    EXPECT_NE(s.lens_length, exact);
    EXPECT_NEAR(s.lens_length, std::round(exact * 1e8) / 1e8, 1e-12);

    // A lens text that does not read back decimally leaves the unrounded length.
    setVar(L"AUNITS", 0);
    setVar(L"LUNITS", 4);
    props::put_field_of_view(s, L"90");
    // Compared with the same unrounded expression rather than with 18, because the two differ in
    // the last bits of a double.
    EXPECT_EQ(s.lens_length, 36 / (2 * std::tan(kPi / 4)));
}

TEST_F(CameraSettings, RefusedTextsChangeNeitherLensNorFieldOfView) {
    // "12mm" is refused as a whole; its leading number is not taken. Each text starts from a fresh
    // lens of 50, so a change made by either put shows up.
    for (const wchar_t* text : {L"0", L"-5", L"junk", L"", L"12mm"}) {
        camera_tool_settings s;
        s.lens_length = 50;
        props::put_lens_length(s, text);
        EXPECT_EQ(s.lens_length, 50) << "lens " << text;
        props::put_field_of_view(s, text);
        EXPECT_EQ(s.lens_length, 50) << "field of view " << text;
    }
    camera_tool_settings s;
    s.lens_length = 50;
    props::put_lens_length(s, nullptr);
    props::put_field_of_view(s, nullptr);
    EXPECT_EQ(s.lens_length, 50);
}

TEST_F(CameraSettings, FieldOfViewOfAHalfTurnOrMoreIsIgnored) {
    // tan of a half-angle of a right angle or more gives no lens: infinitesimal or negative.
    for (const wchar_t* text : {L"180", L"200", L"270", L"359"}) {
        camera_tool_settings s;
        s.lens_length = 50;
        props::put_field_of_view(s, text);
        EXPECT_EQ(s.lens_length, 50) << text;
    }
    camera_tool_settings s;
    s.lens_length = 50;
    // Just below the limit a lens still results: the half-angle is 89.95 degrees, its tangent
    // about 1146, and 18 / 1146 is about 0.016.
    props::put_field_of_view(s, L"179.9");
    EXPECT_GT(s.lens_length, 0);
    EXPECT_LT(s.lens_length, 0.1);
}

TEST_F(CameraSettings, RollAngleInCurrentUnitsWithoutRangeCheck) {
    camera_tool_settings s;
    props::put_roll_angle(s, L"45");
    EXPECT_DOUBLE_EQ(s.roll_angle, kPi / 4);
    EXPECT_EQ(props::roll_angle(s), L"45");
    props::put_roll_angle(s, L"-30");
    EXPECT_DOUBLE_EQ(s.roll_angle, -kPi / 6);
    // The stored angle keeps its sign and only the text is brought into one turn: -30 is shown as
    // 330. In the same way 400 is stored unreduced below.
    EXPECT_EQ(props::roll_angle(s), L"330");
    props::put_roll_angle(s, L"400");
    EXPECT_DOUBLE_EQ(s.roll_angle, 400 * kPi / 180);
    props::put_roll_angle(s, L"level");
    EXPECT_DOUBLE_EQ(s.roll_angle, 400 * kPi / 180);

    setVar(L"AUNITS", 2);
    props::put_roll_angle(s, L"50");
    // AUNITS 2 means grads, 400 to the turn, so 50 grads are 45 degrees.
    EXPECT_DOUBLE_EQ(s.roll_angle, kPi / 4);
    EXPECT_EQ(props::roll_angle(s), L"50g");
}

TEST_F(CameraSettings, ClippingTextsSelectBothFlags) {
    const struct {
        const wchar_t* text;
        bool front, back;
        const wchar_t* shown;
    } cases[] = {
        {L"Off", false, false, L"Off"},            // string 5052, as the library has it
        {L"off", false, false, L"Off"},
        {L"front ON", true, false, L"Front on"},
        {L"Back on", false, true, L"Back on"},
        {L"BACK ON", false, true, L"Back on"},
        {L"Front and back on", true, true, L"Front and back on"},
        {L"Front on ", true, true, L"Front and back on"},  // no trimming
        {L"7", true, true, L"Front and back on"},
        {L"junk", true, true, L"Front and back on"},
        {L"", true, true, L"Front and back on"},
    };
    for (const auto& c : cases) {
        camera_tool_settings s;
        // Both flags start as the opposite of what is expected, so a put that forgets to write one
        // of them fails.
        s.front_clip = !c.front;
        s.back_clip = !c.back;
        props::put_clipping(s, c.text);
        EXPECT_EQ(s.front_clip, c.front) << c.text;
        EXPECT_EQ(s.back_clip, c.back) << c.text;
        EXPECT_STREQ(props::clipping(s), c.shown) << c.text;
    }
}

}  // namespace
