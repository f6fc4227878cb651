// "Photometry" under "Light": lamp intensity, lamp colour and photometric web. A tool never
// loaded from photometric data writes the defaults of a new light instead of its own values.
#include <cmath>
#include <string>

#include "com/hresult.h"
#include "com/owners.h"
#include "com/variant_array.h"
#include "lighting/lamp_values.h"
#include "lighting/photometric_drawing.h"
#include "common/real_values.h"
#include "db/units/xrdb_units.h"
#include "ed/XrEdResbuf.h"
#include "lights_tool.h"
#include "lights_tool_format.h"
#include "scene/LightingUtil.h"
#include "tools/tool_xml.h"

namespace lights_tool_format {

namespace {

namespace rules = lights_tool_rules;

// Limit given to read_string for the web file's Url.
constexpr size_t kTextCapacity = 1024;

// False when the units cannot be read, and for a light that is not placed, such as the distant
// type 1, whatever the units are. Saving divides by kLuxPerFootCandle and loading multiplies by it
// under this same test, so the two must go on sharing it.
bool foot_candles(int light_type) {
    int units = 0;
    return lighting_units(units) && units == 1 && rules::is_placed_type(light_type);
}

// A VT_R4 owns no memory, so the result can be copied into a unique_variant by plain assignment.
VARIANT real4(float value) {
    VARIANT v;
    V_VT(&v) = VT_R4;
    V_R4(&v) = value;
    return v;
}

// ---- saving ----

bool save_lamp_intensity(const tool_io& io, IXMLDOMNode* node) {
    // With no photometric data loaded, the light type decides what is written: a placed light gets
    // method 0 and 1500, a distant light gets illuminance at distance 2.0, and other types get
    // method 0 and 0. Otherwise method and value are parsed back from the text that the lamp
    // intensity property shows.
    const lights_tool_settings& s = io.tool.settings();
    int method = 0;
    double value = 0;
    com::unique_variant distance;
    if (!s.photometry_loaded) {
        if (rules::is_placed_type(s.light_type)) {
            value = 1500;
        } else if (s.light_type == 1) {
            method = lamp_values::kIlluminance;
            *distance.put() = real4(2.0f);
        }
    } else {
        com::unique_variant display;
        if (FAILED(io.get(kIlluminanceDistance, distance.put())) || FAILED(io.get(kLampIntensity, display.put())))
            return false;
        com::unique_variant text;
        // The type is tested before V_ARRAY is used, since the union member means something only
        // for a matching type; a null array is refused as well.
        if (V_VT(display.get()) != (VT_ARRAY | VT_VARIANT) || !V_ARRAY(display.get())) return false;
        LONG first = 0;
        // SafeArrayGetElement makes a copy of the string, which text owns and frees separately
        // from the array.
        if (FAILED(SafeArrayGetElement(V_ARRAY(display.get()), &first, text.put())) || V_VT(text.get()) != VT_BSTR)
            return false;
        // A negative method counts as unreadable text. Nothing has been written to the node up to
        // here, so these failures leave it as it was.
        if (!lamp_values::read_intensity_text(std::wstring(com::bstr_view(V_BSTR(text.get()))), value, method) ||
            method < 0)
            return false;
    }
    // Loading reads this number first, to know which child element holds the intensity.
    tool_xml::write_int(node, L"Method", method);
    switch (method) {
    case lamp_values::kCandela:
        tool_xml::write_real(tool_xml::find_or_create_child(node, L"PeakIntensity").get(), L"Intensity", value);
        return true;
    case lamp_values::kLumen:
        tool_xml::write_real(tool_xml::find_or_create_child(node, L"Flux").get(), L"Intensity", value);
        return true;
    case lamp_values::kIlluminance: {
        // Taken from the settings, which hold lux, and not from the parsed text, which here
        // supplies only the method.
        double intensity = s.lamp_intensity;
        if (foot_candles(s.light_type)) intensity /= kLuxPerFootCandle;
        auto at = tool_xml::find_or_create_child(node, L"IlluminanceAt");
        tool_xml::write_real(at.get(), L"Intensity", intensity);
        // Written as the variant it arrived in: a VT_R4 for the default, otherwise whatever type
        // the property returned.
        tool_xml::write_value(at.get(), L"Distance", *distance.get());
        return true;
    }
    default: return false;
    }
}

bool save_lamp_color(const tool_io& io, IXMLDOMNode* node) {
    // Not const, because saving the colour also updates the tool's lamp_rgb below.
    lights_tool_settings& s = io.tool.settings();
    lamp_values::lamp_color color;
    if (!s.photometry_loaded) {
        color.kind = 1;
        color.preset = 0;
        XrGiColorRGB rgb;
        // When the preset yields no colour, color.rgb keeps its initial value.
        if (lamp_values::lamp_rgb(color, rgb)) color.rgb = lamp_values::pack_rgb(rgb);
    } else {
        com::unique_variant value;
        if (FAILED(io.get(kLampColor, value.put())) || !lamp_values::read_lamp_color(*value.get(), color)) return false;
    }
    // The floats written below come from lamp_rgb, so it is first brought in line with the packed
    // colour. A packed channel of 127 is therefore saved as 127/255, about 0.498. With kNoRgb the
    // channels already in the settings are written unchanged.
    if (color.rgb != lamp_values::kNoRgb) rules::set_lamp_rgb(s, color.rgb);
    VARIANT method;
    V_VT(&method) = VT_I4;
    V_I4(&method) = color.kind;
    tool_xml::write_value(node, L"Method", method);
    auto rgb = tool_xml::find_or_create_child(node, L"FloatRGBColor");
    tool_xml::write_real(rgb.get(), L"Red", s.lamp_rgb[0]);
    tool_xml::write_real(rgb.get(), L"Green", s.lamp_rgb[1]);
    tool_xml::write_real(rgb.get(), L"Blue", s.lamp_rgb[2]);
    if (color.kind == 0) {
        tool_xml::write_real(tool_xml::find_or_create_child(node, L"KelvinColor").get(), L"Temperature", color.kelvin);
        return true;
    }
    if (color.kind == 1) {
        VARIANT preset;
        V_VT(&preset) = VT_I4;
        V_I4(&preset) = color.preset;
        tool_xml::write_value(tool_xml::find_or_create_child(node, L"Preset").get(), L"Value", preset);
        return true;
    }
    // Only kinds 0 and 1 have an element of their own; load_lamp_color refuses any other number as
    // well.
    return false;
}

bool save_web(const tool_io& io, IXMLDOMNode* node) {
    com::unique_variant file, rotation[3];
    if (!io.tool.settings().photometry_loaded) {
        V_VT(file.put()) = VT_BSTR;
        // release() gives the string up to file, which frees it because its type is already
        // VT_BSTR.
        V_BSTR(file.get()) = com::make_bstr(L"").release();
        for (auto& r : rotation) *r.put() = real4(0.0f);
    } else {
        if (FAILED(io.get(kWebFile, file.put()))) return false;
        // Relies on the ids for Y and Z following kWebRotateX directly; load_web does the same.
        for (int axis = 0; axis < 3; ++axis)
            if (FAILED(io.get(kWebRotateX + axis, rotation[axis].put()))) return false;
    }
    // All four values have been read by now, so a property that cannot be read fails before any
    // element is created.
    tool_xml::write_value(tool_xml::find_or_create_child(node, L"WebFile").get(), L"Url", *file.get());
    auto at = tool_xml::find_or_create_child(node, L"WebRotation");
    const wchar_t* axes[] = {L"X", L"Y", L"Z"};
    for (int axis = 0; axis < 3; ++axis) tool_xml::write_value(at.get(), axes[axis], *rotation[axis].get());
    return true;
}

// ---- loading ----

bool load_lamp_intensity(const tool_io& io, IXMLDOMNode* node) {
    long method = 0;
    if (!tool_xml::read_int(node, L"Method", &method)) return false;
    // Must match the elements that save_lamp_intensity writes for each method. An unknown method
    // gives null and is refused.
    const wchar_t* child = method == lamp_values::kCandela  ? L"PeakIntensity"
                           : method == lamp_values::kLumen ? L"Flux"
                           : method == lamp_values::kIlluminance ? L"IlluminanceAt"
                                                                 : nullptr;
    if (!child) return false;
    auto at = tool_xml::find_child(node, child);
    double value = 0;
    if (!at || !tool_xml::read_real(at.get(), L"Intensity", &value)) return false;
    if (method == lamp_values::kIlluminance) {
        double distance = 0;
        if (!tool_xml::read_real(at.get(), L"Distance", &distance)) return false;
        if (FAILED(io.put_real(kIlluminanceDistance, distance))) return false;
        // Stored in lux: the value whose foot-candles the next save writes as they were read.
        if (foot_candles(io.tool.settings().light_type) &&
            FAILED(real_values::stored_for(
                value, [](double fc) { return fc * kLuxPerFootCandle; },
                [](double lux) { return lux / kLuxPerFootCandle; }, value)))
            return false;
    }
    // The property is set with a pair, the method as VT_I4 and then the number as VT_R8. Reading
    // it gives another form, an array that starts with a text, so the two cannot be swapped.
    VARIANT m, v;
    V_VT(&m) = VT_I4;
    V_I4(&m) = method;
    V_VT(&v) = VT_R8;
    V_R8(&v) = value;
    com::variant_array items(2);
    items.set(0, m);
    items.set(1, v);
    com::unique_variant array;
    // The array moves into the variant, which frees it once the property has been set.
    items.detach_to(array.put());
    if (FAILED(io.put(kLampIntensity, *array.get()))) return false;
    // The other two methods have no distance in the file, so it is put to 1.0, the same value
    // reset() gives.
    return method == lamp_values::kIlluminance || SUCCEEDED(io.put_real(kIlluminanceDistance, 1.0));
}

bool load_lamp_color(const tool_io& io, IXMLDOMNode* node) {
    long method = 0;
    if (!tool_xml::read_int(node, L"Method", &method)) return false;
    lamp_values::lamp_color color;
    color.kind = static_cast<int>(method);
    // Only the field that belongs to the kind is read, the temperature for 0 or the preset number
    // for 1; the other keeps its initial value.
    if (method == 0) {
        auto kelvin = tool_xml::find_child(node, L"KelvinColor");
        if (!kelvin || !tool_xml::read_real(kelvin.get(), L"Temperature", &color.kelvin)) return false;
    } else if (method == 1) {
        auto preset = tool_xml::find_child(node, L"Preset");
        long number = 0;
        if (!preset || !tool_xml::read_int(preset.get(), L"Value", &number)) return false;
        color.preset = static_cast<int>(number);
    } else {
        return false;
    }
    auto rgb = tool_xml::find_child(node, L"FloatRGBColor");
    double channel[3] = {};
    // The RGB is required for both kinds, even though a temperature or preset has been read
    // already.
    if (!rgb || !tool_xml::read_real(rgb.get(), L"Red", &channel[0]) ||
        !tool_xml::read_real(rgb.get(), L"Green", &channel[1]) || !tool_xml::read_real(rgb.get(), L"Blue", &channel[2]))
        return false;
    std::uint32_t packed = 0;
    for (int i = 0; i < 3; ++i) {
        // Written as a negated range so that NaN is refused too: every comparison with it is
        // false.
        if (!(channel[i] >= 0 && channel[i] <= 1)) return false;  // no channel of a colour
        // Red goes into the lowest byte, as in packed_lamp_rgb. Channels 1, 0.5 and 0 become 255,
        // 127 (127.5 truncated) and 0, packed as 0x7FFF.
        packed |= (static_cast<std::uint32_t>(std::trunc(channel[i] * 255)) & 0xFF) << (8 * i);
    }
    color.rgb = packed;
    com::unique_variant value;
    if (FAILED(lamp_values::make_lamp_color(color, value.put()))) return false;
    return SUCCEEDED(io.put(kLampColor, *value.get()));
}

bool load_web(const tool_io& io, IXMLDOMNode* node) {
    auto file = tool_xml::find_child(node, L"WebFile");
    std::wstring url;
    if (!file || !tool_xml::read_string(file.get(), L"Url", kTextCapacity, &url)) return false;
    // A file that is not found where it was keeps its name: the next save must not lose it.
    const std::wstring path = LightingUtil::GetIESFileFullPath(url.c_str());
    io.tool.settings().web_file = path.empty() ? url : path;
    auto rotation = tool_xml::find_child(node, L"WebRotation");
    if (!rotation) return false;
    const wchar_t* axes[] = {L"X", L"Y", L"Z"};
    bool all = true;
    for (int axis = 0; axis < 3; ++axis) {
        // An absent angle is 0; one that is not wholly a number is refused.
        double radians = 0;
        com::unique_variant present;
        if (tool_xml::read_attribute(rotation.get(), axes[axis], present.put()) &&
            !tool_xml::read_real(rotation.get(), axes[axis], &radians))
            return false;
        // The put stands before the && so that the remaining axes are still set after one has
        // failed; the other way round they would be skipped.
        all = SUCCEEDED(io.put_real(kWebRotateX + axis, radians)) && all;
    }
    return all;
}

// Ties a child element's name to the functions that write and read it, so that both directions
// work from one table.
struct part {
    const wchar_t* name;
    bool (*save)(const tool_io&, IXMLDOMNode*);
    bool (*load)(const tool_io&, IXMLDOMNode*);
};
constexpr part kParts[] = {
    {L"LampIntensity", &save_lamp_intensity, &load_lamp_intensity},
    {L"LampColor", &save_lamp_color, &load_lamp_color},
    {L"PhotometricWeb", &save_web, &load_web},
};

}  // namespace

// In a drawing that is not photometric this succeeds without touching the light's element.
// Otherwise the parts are written in table order, and the first one that fails ends the save.
bool save_photometry(const tool_io& io, tool_xml::child_elements& light) {
    if (!is_photometric_drawing()) return true;
    return attempt([&] {
        auto photometry = light.find_or_create(L"Photometry");
        tool_xml::child_elements parts(photometry.get());
        for (const part& p : kParts) {
            auto node = parts.find_or_create(p.name);
            if (!p.save(io, node.get())) return false;
        }
        return true;
    });
}

// A part missing from the file is skipped and leaves its settings as they are, while a part that
// is present but unreadable fails the load. Unlike saving, this does not ask whether the drawing
// is photometric.
bool load_photometry(const tool_io& io, IXMLDOMNode* photometry) {
    return attempt([&] {
        const tool_xml::child_elements parts(photometry);
        for (const part& p : kParts)
            if (auto node = parts.find(p.name))
                if (!p.load(io, node.get())) return false;
        return true;
    });
}

}  // namespace lights_tool_format
