// A lights tool's configuration: a whole light kept as plain values, and the rules by which its
// automation properties clamp and convert what they are given. The shadow values are raw
// storage: a tool keeps what its tool data holds (a map size of 4464, softness 0 to 255, samples
// 0 to 65535), which the shadow parameters of a light in a drawing refuse.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include <cstdint>
#include <string>

#include "db/color/XrCmColor.h"
#include "db/lights/XrGiValues.h"
#include "lighting/light_properties.h"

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

// The packed lamp RGB: each channel's 0-to-1 value times 255, truncated.
std::uint32_t packed_lamp_rgb(const lights_tool_settings& s);
void set_lamp_rgb(lights_tool_settings& s, std::uint32_t packed);
bool is_placed_type(int light_type);  // point, spot and web lights

}  // namespace lights_tool_rules

namespace light_properties {
struct lamp_state;
}

// A tool's settings as the light property table reads and writes them, by the light's DISPIDs.
// Nothing here fails: the table's checks have run before a write.
class tool_light_store {
public:
    static constexpr light_properties::side kSide = light_properties::side::tool;
    explicit tool_light_store(lights_tool_settings& s) noexcept : s_(s) {}

    HRESULT read_lamp(light_properties::lamp_state& out) const;
    HRESULT write_lamp_intensity(double v) { return s_.lamp_intensity = v, S_OK; }
    HRESULT write_intensity_method(int v) { return s_.intensity_method = v, S_OK; }
    HRESULT write_color_kind(int v) { return s_.lamp_color_type = v, S_OK; }
    HRESULT write_kelvin(double v) { return s_.kelvin = v, S_OK; }
    HRESULT write_preset(int v) { return s_.lamp_preset = v, S_OK; }
    HRESULT write_lamp_rgb(std::uint32_t packed) { return lights_tool_rules::set_lamp_rgb(s_, packed), S_OK; }
    HRESULT write_web_file(const std::wstring& v) { return s_.web_file = v, S_OK; }
    HRESULT write_web_rotation(const double (&degrees)[3]);

    HRESULT read_real(DISPID id, double& v) const;
    HRESULT write_real(DISPID id, double v);
    // A shadow size must be finite as the metres the tool data keeps too.
    HRESULT checked_size(double v) const;
    HRESULT read_cone(double& hotspot, double& falloff) const;
    HRESULT write_cone(double hotspot, double falloff);
    HRESULT read_limits(double& start, double& end) const;
    HRESULT write_limits(double start, double end);
    HRESULT read_flag(DISPID id, bool& on) const;
    HRESULT write_flag(DISPID id, bool on);
    HRESULT read_count(DISPID id, long& v) const;
    HRESULT write_count(DISPID id, long v);

private:
    bool* flag(DISPID id) const noexcept;
    double* real(DISPID id) const noexcept;

    lights_tool_settings& s_;
};
