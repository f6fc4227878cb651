// A lights tool's configuration: a whole light kept as plain values, and the rules by which its
// automation properties clamp and convert what they are given. The shadow values are raw
// storage: a tool keeps what its tool data holds (a map size of 4464, softness 0 to 255, samples
// 0 to 65535), which the shadow parameters of a light in a drawing refuse.
#pragma once
#include <cstdint>
#include <string>

#include "db/color/XrCmColor.h"
#include "db/lights/XrGiValues.h"

struct tool_shadow_values {
    // The host's defaults for a new light.
    bool on = true;
    int type = 0;
    std::uint16_t map_size = 256;
    std::uint8_t softness = 1;
    std::uint16_t samples = 16;
    bool visible = false;
    int shape = 0;
    double radius = 0, length = 0, width = 0;

    // What a light takes of these values; the ones it refuses keep the light's own.
    XrGiShadowParameters for_light(XrGiShadowParameters base) const;
};

struct lights_tool_settings {
    int light_type = 0;
    bool on = false;
    bool plot_glyph = false;
    XrCmColor color;
    double hotspot = 0, falloff = 0;  // radians
    double intensity = 0;
    tool_shadow_values shadow;
    XrGiLightAttenuation attenuation;
    std::wstring name;
    bool drop_pending = false;
    double drop_point[3] = {0, 0, 0};
    int intensity_method = 0;
    double lamp_intensity = 1500;
    int lamp_color_type = 1;
    double kelvin = 3600;
    int lamp_preset = 0;
    std::wstring web_file;
    double web_rotation[3] = {0, 0, 0};  // degrees
    bool has_target = true;
    double illuminance_distance = 1.0;
    bool photometry_loaded = false;
    int hook_count = 0;
    double lamp_rgb[3] = {0, 0, 0};  // 0 to 1

    lights_tool_settings() { reset(); }
    // Run at construction and at the start of every load; the rest of the configuration, the
    // photometry-loaded flag among it, stays.
    void reset();
};

namespace lights_tool_rules {

// The widest cone a tool keeps: 160 degrees.
inline constexpr double kMaxConeAngle = 2.792526803190927;

void put_hotspot(lights_tool_settings& s, double value);
void put_falloff(lights_tool_settings& s, double value);
void put_start_limit(lights_tool_settings& s, double start);
void put_end_limit(lights_tool_settings& s, double end);
// `_wtol` of the text cut to 16 bits.
void put_map_size(lights_tool_settings& s, const wchar_t* text);
// The packed lamp RGB: each channel's 0-to-1 value times 255, truncated.
std::uint32_t packed_lamp_rgb(const lights_tool_settings& s);
void set_lamp_rgb(lights_tool_settings& s, std::uint32_t packed);
bool is_placed_type(int light_type);  // point, spot and web lights

}  // namespace lights_tool_rules
