// Lamp colours of photometric lights: a colour temperature or a lamp preset, as RGB from 0 to 1.
#pragma once
#include "db/lights/XrGiValues.h"
#include "xrscene_api.h"

namespace LampColorUtil {
// Presets of lamp colours; kCustom has no colour of its own (the light keeps it).
enum Preset {
    kD65White = 0,
    kFluorescent = 1,
    kCoolWhite = 2,
    kWhiteFluorescent = 3,
    kDaylightFluorescent = 4,
    kIncandescent = 5,
    kMercury = 6,
    kPhosphorMercury = 7,
    kQuartz = 8,
    kMetalHalide = 9,
    kWarmWhite = 10,
    kHighPressureSodium = 11,
    kLowPressureSodium = 12,
    kXenon = 13,
    kCustom = 14,
};

// The colour of a black body at `kelvin`, from 1000 to 20000 (both included); false outside,
// with `rgb` untouched.
XRSCENE_API bool kelvinToRGB(double kelvin, XrGiColorRGB& rgb);
// The colour of a preset; false for kCustom and unknown presets, with `rgb` untouched.
XRSCENE_API bool presetToRGB(int preset, XrGiColorRGB& rgb);
}  // namespace LampColorUtil
