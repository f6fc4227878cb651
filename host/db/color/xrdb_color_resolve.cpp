#include "xrdb_color_resolve.h"

#include <array>

namespace {

struct Rgb {
    std::uint8_t r, g, b;
};

constexpr std::uint8_t to255(double unit) { return static_cast<std::uint8_t>(unit * 255.0 + 0.5); }

// A hue on the colour wheel (a multiple of 15 degrees) at a saturation and a brightness.
constexpr Rgb hueColour(int hue, double saturation, double value) {
    double f = (hue % 60) / 60.0;
    double p = value * (1 - saturation);
    double q = value * (1 - saturation * f);
    double t = value * (1 - saturation * (1 - f));
    switch (hue / 60) {
    case 0: return {to255(value), to255(t), to255(p)};
    case 1: return {to255(q), to255(value), to255(p)};
    case 2: return {to255(p), to255(value), to255(t)};
    case 3: return {to255(p), to255(q), to255(value)};
    case 4: return {to255(t), to255(p), to255(value)};
    default: return {to255(value), to255(p), to255(q)};
    }
}

// The index colour table, generated after the pattern of the classic 256-colour palette (not a
// copy of any published table): 1 to 9 the named colours; 10 to 249 24 hues 15 degrees apart,
// ten entries each, in pairs of a full and a half-saturated colour at five brightnesses; 250
// to 255 greys from dark to white. Entry 0 (by block) is never drawn.
constexpr std::array<Rgb, 256> makeIndexColours() {
    std::array<Rgb, 256> table{};
    constexpr Rgb named[] = {{0, 0, 0},     {255, 0, 0},   {255, 255, 0},   {0, 255, 0},    {0, 255, 255},
                             {0, 0, 255},   {255, 0, 255}, {255, 255, 255}, {128, 128, 128}, {192, 192, 192}};
    for (int i = 0; i < 10; ++i) table[i] = named[i];
    constexpr double brightness[] = {1.0, 0.8, 0.6, 0.5, 0.3};
    for (int i = 10; i < 250; ++i) {
        int hue = (i - 10) / 10 * 15;
        int step = (i - 10) % 10;
        table[i] = hueColour(hue, step % 2 ? 0.5 : 1.0, brightness[step / 2]);
    }
    constexpr std::uint8_t greys[] = {51, 91, 132, 173, 214, 255};
    for (int i = 0; i < 6; ++i) table[250 + i] = {greys[i], greys[i], greys[i]};
    return table;
}

constexpr std::array<Rgb, 256> kIndexColours = makeIndexColours();
constexpr int kWhite = 7;

Xr::ErrorStatus resolve(const XrCmColor& color, XrDbObjectId entityId, Rgb& out) {
    switch (color.colorMethod()) {
    case XrCmColor::kByColor:
        out = {color.red(), color.green(), color.blue()};
        return Xr::eOk;
    case XrCmColor::kByACI: {
        int index = color.colorIndex();
        if (index < 1 || index > 255) return Xr::eInvalidInput;
        out = kIndexColours[index];
        return Xr::eOk;
    }
    case XrCmColor::kByLayer:
    case XrCmColor::kByBlock:
        // The entity is not opened (the caller may hold it open for write): only its existence
        // matters, since its layer or block would give white anyway.
        if (!entityId.isNull()) {
            if (!entityId.isValid()) return Xr::eKeyNotFound;
            if (entityId.isErased()) return Xr::eWasErased;
        }
        out = kIndexColours[kWhite];
        return Xr::eOk;
    default:
        return Xr::eNotApplicable;
    }
}

}  // namespace

Xr::ErrorStatus xrcmResolveEffectiveColorToRGB(const XrCmColor& color, XrDbObjectId entityId, std::uint8_t& red,
                                               std::uint8_t& green, std::uint8_t& blue) {
    Rgb rgb{};
    Xr::ErrorStatus es = resolve(color, entityId, rgb);
    if (es != Xr::eOk) return es;
    red = rgb.r;
    green = rgb.g;
    blue = rgb.b;
    return Xr::eOk;
}

Xr::ErrorStatus xrcmIndexColorRGB(int index, std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue) {
    if (index < 1 || index > 255) return Xr::eInvalidInput;
    red = kIndexColours[index].r;
    green = kIndexColours[index].g;
    blue = kIndexColours[index].b;
    return Xr::eOk;
}
