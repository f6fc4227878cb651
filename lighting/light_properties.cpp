/*
 * Does the work of the light property engine that depends on no store: finding a tool row,
 * adjusting paired values, unpacking VARIANTs, and converting counts, shapes and web files. The
 * engine's templates read a store, pass plain values through here and write the result back.
 * Nothing is kept between calls, and a refusal is returned before the engine writes the value
 * concerned.
 */
#include "light_properties.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>

#include "ed/XrEdCommandStack.h"
#include "light_property_engine.h"
#include "photometric_web.h"
#include "scene/LightingUtil.h"
#include "shadow_shapes.h"

namespace light_properties {

namespace {
// The command flag under which lamp-colour values arrive as integer arrays.
constexpr int kCommandFlagLampColor = 0x8000000;
}  // namespace

// Rows the tool lacks all carry 0, so without the zero test an id of 0 would match the first of
// them, Name.
const row* tool_row_of(DISPID tool_id) noexcept {
    for (const row& r : kRows)
        if (r.tool_id == tool_id && tool_id != 0) return &r;
    return nullptr;
}

void cone_after(const row& which, side s, double value, double& hotspot, double& falloff) {
    const bool hot = which.id == id::kHotSpot;
    if (!does(which, kToolClampsCone, s)) {
        (hot ? hotspot : falloff) = value;  // the light refuses a hotspot past its falloff itself
        return;
    }
    // With hotspot 0.5 and falloff 0.8, a hotspot of 1.0 gives 1.0 for both, and a falloff of 0.3
    // gives 0.3 for both.
    const double cone = std::clamp(value, 0.0, kMaxConeAngle);
    if (hot) {
        hotspot = cone;
        if (hotspot > falloff) falloff = hotspot;
    } else {
        falloff = cone;
        if (hotspot > falloff) hotspot = falloff;
    }
}

// The value just put wins and the other limit gives way. From 2 and 10, a start of 12 moves the
// end to 13, and an end of 1.5 moves the start to 0.5.
void limits_after(const row& which, double value, double& start, double& end) {
    if (which.id == id::kStartLimit) {
        start = value;
        end = end > start + 1.0 ? end : start + 1.0;
    } else {
        end = value;
        start = std::max(0.0, std::min(end - 1.0, start));
    }
}

HRESULT dereferenced(const VARIANT& in, HRESULT empty, HRESULT copy, com::unique_variant& out) {
    if (!com::has_value(in)) return empty;
    const HRESULT hr = VariantCopyInd(out.put(), const_cast<VARIANT*>(&in));
    // S_OK can mark "pass the copy's own failure on" because it is never itself a failure code.
    return SUCCEEDED(hr) || copy == S_OK ? hr : copy;
}

bool read_lamp_color_argument(const VARIANT& in, bool normalise, lamp_values::lamp_color& color) {
    com::unique_variant v, normal;
    if (FAILED(dereferenced(in, E_FAIL, E_FAIL, v))) return false;
    if (normalise && xredIsInCommandStack(kCommandFlagLampColor)) {
        if (FAILED(lamp_values::normalise_lamp_color(*v.get(), normal.put()))) return false;
    } else {
        // Either branch leaves the value in `normal`, the only one read below.
        normal = std::move(v);
    }
    return lamp_values::read_lamp_color(*normal.get(), color);
}

std::wstring resolved_web_file(const std::wstring& name) { return LightingUtil::GetIESFileFullPath(name.c_str()); }

bool web_file_peak(const std::wstring& path, double& peak) {
    IESFiler filer;
    IES record{};
    if (!filer.iesCreate(record)) return false;
    return peak_intensity_of_web_file(path.c_str(), peak, filer, record);
}

// Compares spelling without case, not the files themselves, so a bare name and its full path
// differ.
bool same_file(const std::wstring& a, const std::wstring& b) noexcept { return _wcsicmp(a.c_str(), b.c_str()) == 0; }

// High bits are dropped, not saturated: as a byte count 300 becomes 44 and -1 becomes 255.
long cut_count(const row& r, long value) noexcept {
    switch (r.value_form) {
    case form::byte_count: return static_cast<std::uint8_t>(value);
    case form::word_count:
    case form::word_text: return static_cast<std::uint16_t>(value);
    default: return value;
    }
}

// The text's leading integer as the C library reads it.
long count_of_text(BSTR text) noexcept { return _wtol(text ? text : L""); }

// On success the caller owns the new BSTR; on refusal `value` is left unwritten.
HRESULT shape_text_of(long shape, BSTR* value) {
    std::wstring text;
    if (!shadow_shapes::display_text(static_cast<int>(shape), text)) return row_of(id::kShadowShape).refusal;
    *value = com::make_bstr(text).release();
    return S_OK;
}

// `shape` changes only on success.
bool shape_of_text(BSTR value, long& shape) {
    int number = 0;
    if (!shadow_shapes::number_of_text(com::bstr_view(value), number)) return false;
    shape = number;
    return true;
}

}  // namespace light_properties
