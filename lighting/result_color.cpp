#include "result_color.h"

#include <cmath>
#include <cstdint>

#include "db/color/xrdb_color_resolve.h"
#include "db/objects/XrDbObjectId.h"

bool filtered_result_color(const XrCmColor& filter, const XrGiColorRGB& lamp, XrCmColor& result) {
    result.setColor(filter.color());
    // The names as a colour object hands them on: text up to the first null.
    result.setNames(filter.colorName().c_str(), filter.bookName().c_str());
    std::uint8_t r = 0, g = 0, b = 0;
    if (xrcmResolveEffectiveColorToRGB(result, XrDbObjectId::kNull, r, g, b) != Xr::eOk) return false;
    auto channel = [](std::uint8_t c, double l) { return static_cast<std::uint8_t>(std::trunc(c / 255.0 * l * 255)); };
    result.setRGB(channel(r, lamp.red), channel(g, lamp.green), channel(b, lamp.blue));
    return true;
}
