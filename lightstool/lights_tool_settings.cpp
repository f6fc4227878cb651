#include "lights_tool_settings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

XrGiShadowParameters tool_shadow_values::for_light(XrGiShadowParameters p) const {
    p.setShadowsOn(on);
    p.setShadowType(type);
    p.setShadowMapSize(map_size);
    p.setShadowMapSoftness(softness);
    p.setShadowSamples(samples);
    p.setShapeVisibility(visible);
    p.setExtendedLightShape(shape);
    p.setExtendedLightRadius(radius);
    p.setExtendedLightLength(length);
    p.setExtendedLightWidth(width);
    return p;
}

void lights_tool_settings::reset() {
    drop_pending = false;
    web_file.clear();
    lamp_intensity = 1500;
    intensity_method = 0;
    illuminance_distance = 1.0;
    lamp_color_type = 1;
    kelvin = 3600;
    lamp_preset = 0;
    std::fill(std::begin(lamp_rgb), std::end(lamp_rgb), 0.0);
    std::fill(std::begin(web_rotation), std::end(web_rotation), 0.0);
    hook_count = 0;
    has_target = true;
    shadow.length = shadow.radius = shadow.width = 0;
    shadow.samples = 16;
    shadow.visible = false;
    shadow.shape = XrGiShadowParameters::kSphere;
}

namespace lights_tool_rules {

namespace {
double cone(double value) { return std::clamp(value, 0.0, kMaxConeAngle); }
}  // namespace

void put_hotspot(lights_tool_settings& s, double value) {
    s.hotspot = cone(value);
    if (s.hotspot > s.falloff) s.falloff = s.hotspot;
}

void put_falloff(lights_tool_settings& s, double value) {
    s.falloff = cone(value);
    if (s.hotspot > s.falloff) s.hotspot = s.falloff;
}

void put_start_limit(lights_tool_settings& s, double start) {
    const double end = s.attenuation.endLimit();
    s.attenuation.setLimits(start, end > start + 1.0 ? end : start + 1.0);
}

void put_end_limit(lights_tool_settings& s, double end) {
    const double start = s.attenuation.startLimit();
    s.attenuation.setLimits(std::max(0.0, std::min(end - 1.0, start)), end);
}

void put_map_size(lights_tool_settings& s, const wchar_t* text) {
    s.shadow.map_size = static_cast<std::uint16_t>(_wtol(text ? text : L""));
}

std::uint32_t packed_lamp_rgb(const lights_tool_settings& s) {
    std::uint32_t packed = 0;
    for (int i = 0; i < 3; ++i)
        packed |= (static_cast<std::uint32_t>(std::trunc(s.lamp_rgb[i] * 255)) & 0xFF) << (8 * i);
    return packed;
}

void set_lamp_rgb(lights_tool_settings& s, std::uint32_t packed) {
    for (int i = 0; i < 3; ++i) s.lamp_rgb[i] = ((packed >> (8 * i)) & 0xFF) / 255.0;
}

bool is_placed_type(int light_type) { return light_type == 2 || light_type == 3 || light_type == 10; }

}  // namespace lights_tool_rules
