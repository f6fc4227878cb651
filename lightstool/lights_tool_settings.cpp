/*
 * Connects a tool's plain settings with the light property engine and with a light's shadow
 * parameters. tool_light_store finds the field behind a DISPID in the settings it refers to, so
 * what the engine writes is in the tool at once, and an id without a field gives E_UNEXPECTED.
 * Cone angles, limits and web rotation travel as groups, not through the single-value lookups. The
 * store does no range checks on writes, so callers must check first. reset() restores only part of
 * the defaults, and the packing helpers convert the lamp colour between floats and bytes.
 */
#include "lights_tool_settings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "lighting/light_property_engine.h"
#include "lights_tool_format.h"

// p is the caller's base by value, so the original stays unchanged. The setters' results are not
// looked at, so one refused value does not stop the rest.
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
    // The shadow's on flag, type, map size and softness are not reset here and keep what they had.
    shadow.length = shadow.radius = shadow.width = 0;
    shadow.samples = 16;
    shadow.visible = false;
    shadow.shape = XrGiShadowParameters::kSphere;
}

namespace lights_tool_rules {

std::uint32_t packed_lamp_rgb(const lights_tool_settings& s) {
    std::uint32_t packed = 0;
    // Red lands in bits 0 to 7, green in 8 to 15 and blue in 16 to 23. Channels 0, 0.25 and 1 give
    // 0, 63 (63.75 truncated) and 255, packed as 0xFF3F00.
    for (int i = 0; i < 3; ++i)
        packed |= (static_cast<std::uint32_t>(std::trunc(s.lamp_rgb[i] * 255)) & 0xFF) << (8 * i);
    return packed;
}

void set_lamp_rgb(lights_tool_settings& s, std::uint32_t packed) {
    // Bits 24 to 31 are ignored. A byte of 255 becomes exactly 1.0.
    for (int i = 0; i < 3; ++i) s.lamp_rgb[i] = ((packed >> (8 * i)) & 0xFF) / 255.0;
}

bool is_placed_type(int light_type) { return light_type == 2 || light_type == 3 || light_type == 10; }

}  // namespace lights_tool_rules

namespace id = dispid::light;

HRESULT tool_light_store::read_lamp(light_properties::lamp_state& out) const {
    out.lamp_intensity = s_.lamp_intensity;
    out.method = s_.intensity_method;
    out.distant = s_.light_type == 1;
    out.intensity = s_.intensity;
    out.color.kind = s_.lamp_color_type;
    // Only the value that belongs to the colour kind is handed over; the other keeps the default
    // of lamp_state.
    if (s_.lamp_color_type == 0) out.color.kelvin = s_.kelvin;
    else out.color.preset = s_.lamp_preset;
    out.color.rgb = lights_tool_rules::packed_lamp_rgb(s_);
    out.web_file = s_.web_file;
    std::copy(std::begin(s_.web_rotation), std::end(s_.web_rotation), std::begin(out.web_rotation));
    return S_OK;
}

HRESULT tool_light_store::write_web_rotation(const double (&degrees)[3]) {
    std::copy(std::begin(degrees), std::end(degrees), std::begin(s_.web_rotation));
    return S_OK;
}

// Returns a pointer into the settings, so one lookup serves both reading and writing. It can be
// const because s_ is a reference, and constness of the store does not extend to what it refers
// to.
double* tool_light_store::real(DISPID id) const noexcept {
    // The parameter does not hide the namespace alias in the case labels, since name lookup before
    // :: ignores variables.
    switch (id) {
    case id::kIntensity: return &s_.intensity;
    case id::kIlluminanceDistance: return &s_.illuminance_distance;
    case id::kShadowRadius: return &s_.shadow.radius;
    case id::kShadowLength: return &s_.shadow.length;
    case id::kShadowWidth: return &s_.shadow.width;
    default: return nullptr;
    }
}

HRESULT tool_light_store::read_real(DISPID id, double& v) const {
    const double* field = real(id);
    if (!field) return E_UNEXPECTED;
    v = *field;
    return S_OK;
}

HRESULT tool_light_store::write_real(DISPID id, double v) {
    double* field = real(id);
    if (!field) return E_UNEXPECTED;
    *field = v;
    return S_OK;
}

// The qualified name is needed: a bare checked_size would call this method again without end.
HRESULT tool_light_store::checked_size(double v) const { return lights_tool_format::checked_size(v); }

HRESULT tool_light_store::read_cone(double& hotspot, double& falloff) const {
    hotspot = s_.hotspot;
    falloff = s_.falloff;
    return S_OK;
}

HRESULT tool_light_store::write_cone(double hotspot, double falloff) {
    s_.hotspot = hotspot;
    s_.falloff = falloff;
    return S_OK;
}

HRESULT tool_light_store::read_limits(double& start, double& end) const {
    start = s_.attenuation.startLimit();
    end = s_.attenuation.endLimit();
    return S_OK;
}

HRESULT tool_light_store::write_limits(double start, double end) {
    s_.attenuation.setLimits(start, end);
    return S_OK;
}

// UseLimits is missing here because it sits inside the attenuation object, behind accessors, with
// no bool to point at; read_flag and write_flag handle it before they call this.
bool* tool_light_store::flag(DISPID id) const noexcept {
    switch (id) {
    case id::kStatus: return &s_.on;
    case id::kPlotGlyph: return &s_.plot_glyph;
    case id::kHasTarget: return &s_.has_target;
    case id::kShadows: return &s_.shadow.on;
    case id::kShadowVisible: return &s_.shadow.visible;
    default: return nullptr;
    }
}

HRESULT tool_light_store::read_flag(DISPID id, bool& on) const {
    if (id == id::kUseLimits) return on = s_.attenuation.useLimits(), S_OK;
    const bool* field = flag(id);
    if (!field) return E_UNEXPECTED;
    on = *field;
    return S_OK;
}

HRESULT tool_light_store::write_flag(DISPID id, bool on) {
    if (id == id::kUseLimits) return s_.attenuation.setUseLimits(on), S_OK;
    bool* field = flag(id);
    if (!field) return E_UNEXPECTED;
    *field = on;
    return S_OK;
}

HRESULT tool_light_store::read_count(DISPID id, long& v) const {
    switch (id) {
    case id::kSoftness: return v = s_.shadow.softness, S_OK;
    case id::kShadowSamples: return v = s_.shadow.samples, S_OK;
    case id::kMapSize: return v = s_.shadow.map_size, S_OK;
    case id::kShadowShape: return v = s_.shadow.shape, S_OK;
    default: return E_UNEXPECTED;
    }
}

HRESULT tool_light_store::write_count(DISPID id, long v) {
    switch (id) {
    // The casts here cut off high bits without an error, so the range must have been checked
    // before: 256 would be stored as softness 0, and 65536 as map size 0.
    case id::kSoftness: return s_.shadow.softness = static_cast<std::uint8_t>(v), S_OK;
    case id::kShadowSamples: return s_.shadow.samples = static_cast<std::uint16_t>(v), S_OK;
    case id::kMapSize: return s_.shadow.map_size = static_cast<std::uint16_t>(v), S_OK;
    case id::kShadowShape: return s_.shadow.shape = static_cast<int>(v), S_OK;
    default: return E_UNEXPECTED;
    }
}
