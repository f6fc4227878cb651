#include "LampColorUtil.h"

#include <algorithm>
#include <cmath>

namespace LampColorUtil {
namespace {

constexpr double kMinKelvin = 1000.0;
constexpr double kMaxKelvin = 20000.0;

struct PresetColor {
    int preset;
    XrGiColorRGB rgb;
};

// Thermal lamps and fluorescent tubes carry the black-body colour of their usual temperature
// (incandescent 2800 K, quartz 3200 K, warm white 3000 K, white 3500 K, fluorescent 4000 K,
// cool white 4200 K, xenon 6000 K, daylight 6500 K); discharge lamps their typical tint.
constexpr PresetColor kPresets[] = {
    {kD65White, {1.0, 1.0, 1.0}},
    {kFluorescent, {1.0, 0.807, 0.651}},
    {kCoolWhite, {1.0, 0.826, 0.686}},
    {kWhiteFluorescent, {1.0, 0.755, 0.552}},
    {kDaylightFluorescent, {1.0, 0.997, 0.981}},
    {kIncandescent, {1.0, 0.668, 0.374}},
    {kMercury, {0.77, 0.91, 1.0}},
    {kPhosphorMercury, {1.0, 0.93, 0.86}},
    {kQuartz, {1.0, 0.72, 0.483}},
    {kMetalHalide, {0.94, 0.96, 1.0}},
    {kWarmWhite, {1.0, 0.695, 0.431}},
    {kHighPressureSodium, {1.0, 0.72, 0.35}},
    {kLowPressureSodium, {1.0, 0.82, 0.0}},
    {kXenon, {1.0, 0.965, 0.929}},
};

double channel(double value255) { return std::clamp(value255, 0.0, 255.0) / 255.0; }

}  // namespace

// A curve fit of the black-body colour, in hundreds of kelvin, each channel on 0..255.
bool kelvinToRGB(double kelvin, XrGiColorRGB& rgb) {
    if (!(kelvin >= kMinKelvin && kelvin <= kMaxKelvin)) return false;
    double t = kelvin / 100.0;
    double red = t <= 66 ? 255.0 : 329.698727446 * std::pow(t - 60, -0.1332047592);
    double green = t <= 66 ? 99.4708025861 * std::log(t) - 161.1195681661 : 288.1221695283 * std::pow(t - 60, -0.0755148492);
    double blue = t >= 66 ? 255.0 : t <= 19 ? 0.0 : 138.5177312231 * std::log(t - 10) - 305.0447927307;
    rgb = {channel(red), channel(green), channel(blue)};
    return true;
}

bool presetToRGB(int preset, XrGiColorRGB& rgb) {
    for (const PresetColor& p : kPresets)
        if (p.preset == preset) {
            rgb = p.rgb;
            return true;
        }
    return false;
}

}  // namespace LampColorUtil
