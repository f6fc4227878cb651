// Lamp colours from a colour temperature or a preset.
#include <gtest/gtest.h>

#include "scene/LampColorUtil.h"

namespace {

using LampColorUtil::kelvinToRGB;
using LampColorUtil::presetToRGB;

// Checks the two ways to a lamp colour, from a temperature in kelvin and from a preset number.
// Both return whether they succeeded and write the colour through a reference. This check holds
// every channel to 0 through 1, the ends included, and serves the temperature sweep and the preset
// loop. The refusal tests preset a colour and look at one channel to see that it was left alone.
bool inUnitRange(const XrGiColorRGB& c) {
    return c.red >= 0 && c.red <= 1 && c.green >= 0 && c.green <= 1 && c.blue >= 0 && c.blue <= 1;
}

TEST(LampColor, TemperaturesFromWarmToCold) {
    XrGiColorRGB daylight{0, 0, 0};
    ASSERT_TRUE(kelvinToRGB(6500, daylight));
    EXPECT_NEAR(1.0, daylight.red, 0.02);
    EXPECT_NEAR(1.0, daylight.green, 0.02);
    EXPECT_NEAR(1.0, daylight.blue, 0.04);

    XrGiColorRGB candle;
    ASSERT_TRUE(kelvinToRGB(1000, candle));
    EXPECT_GT(candle.red, candle.green);
    EXPECT_GT(candle.green, candle.blue);

    XrGiColorRGB sky;
    ASSERT_TRUE(kelvinToRGB(20000, sky));
    EXPECT_GT(sky.blue, sky.red);

    // Blue rises with the temperature over the whole range.
    double previousBlue = -1;
    // Steps of 250 are exact in a double, so the sweep does reach 20000.
    for (double k = 1000; k <= 20000; k += 250) {
        SCOPED_TRACE(k);
        XrGiColorRGB c;
        ASSERT_TRUE(kelvinToRGB(k, c));
        EXPECT_TRUE(inUnitRange(c));
        EXPECT_GE(c.blue, previousBlue);
        previousBlue = c.blue;
    }
}

TEST(LampColor, TemperaturesOutsideTheRangeAreRefused) {
    // 999 and 20001 lie just outside the ends, and the sweep above shows that 1000 and 20000
    // themselves are accepted.
    for (double k : {999.0, 20001.0, 0.0, -6500.0}) {
        SCOPED_TRACE(k);
        XrGiColorRGB c{0.25, 0.5, 0.75};
        EXPECT_FALSE(kelvinToRGB(k, c));
        EXPECT_EQ(0.25, c.red);
    }
}

TEST(LampColor, EveryPresetButCustomHasAColour) {
    for (int preset = 0; preset <= 13; ++preset) {
        SCOPED_TRACE(preset);
        // -1 is outside the unit range, so a preset that reported success without writing a colour
        // would fail.
        XrGiColorRGB c{-1, -1, -1};
        ASSERT_TRUE(presetToRGB(preset, c));
        EXPECT_TRUE(inUnitRange(c));
    }
    XrGiColorRGB white{0, 0, 0};
    ASSERT_TRUE(presetToRGB(LampColorUtil::kD65White, white));
    EXPECT_EQ(1.0, white.red);
    EXPECT_EQ(1.0, white.blue);
    XrGiColorRGB sodium;
    ASSERT_TRUE(presetToRGB(LampColorUtil::kLowPressureSodium, sodium));
    EXPECT_GT(sodium.red, sodium.blue);
    for (int preset : {14, 15, -1}) {
        SCOPED_TRACE(preset);
        XrGiColorRGB c{0.25, 0.5, 0.75};
        EXPECT_FALSE(presetToRGB(preset, c));
        EXPECT_EQ(0.5, c.green);
    }
}

}  // namespace
