/*
 * Converts lamp intensities and colours between plain values and the texts and variant arrays that
 * automation exchanges. The make functions fill plain VARIANTs and pack them through one shared
 * helper. The array readers check dimension, bounds and exact element types first, and write their
 * results only once everything has passed. Intensity texts go both ways, and checked_intensity
 * uses that round trip to decide which values are acceptable.
 */
#include "lamp_values.h"

#include <cmath>
#include <cwctype>

#include "com/owners.h"
#include "com/variant_array.h"
#include "db/units/xrdb_units.h"
#include "ed/XrEdResbuf.h"
#include "photometric_drawing.h"
#include "scene/LampColorUtil.h"

namespace lamp_values {
namespace {

struct unit_row {
    const wchar_t* upper;
    int method;
};
// The table's order decides, not the position in the text: with both LM and CD present, CD wins
// even if LM comes first. Lx and Fc share one method, so the unit typed is not kept.
constexpr unit_row kUnitsInSearchOrder[] = {{L"CD", kCandela}, {L"LM", kLumen}, {L"LX", kIlluminance}, {L"FC", kIlluminance}};

// The elements of a one-dimensional VT_VARIANT array with lower bound 0 and `count` elements.
bool variant_elements(const VARIANT& v, LONG min_count, LONG max_count, SAFEARRAY*& sa, LONG& count) {
    // The exact comparison also refuses arrays passed by reference. `sa` stays owned by the
    // variant and must not be destroyed by the caller.
    if (V_VT(&v) != (VT_ARRAY | VT_VARIANT) || !V_ARRAY(&v)) return false;
    sa = V_ARRAY(&v);
    LONG lo = 0, hi = -1;
    if (SafeArrayGetDim(sa) != 1 || FAILED(SafeArrayGetLBound(sa, 1, &lo)) || FAILED(SafeArrayGetUBound(sa, 1, &hi)))
        return false;
    count = hi - lo + 1;
    return lo == 0 && count >= min_count && count <= max_count;
}

// The type must match exactly, without coercion: a VT_I2 is refused where VT_I4 is asked for.
bool element(SAFEARRAY* sa, LONG index, VARTYPE type, com::unique_variant& out) {
    if (FAILED(SafeArrayGetElement(sa, &index, out.put()))) return false;
    return V_VT(out.get()) == type;
}

HRESULT variant_array(const VARIANT* items, LONG count, VARIANT* out) {
    return com::guard([&] {
        com::variant_array array(static_cast<ULONG>(count));
        for (LONG i = 0; i < count; ++i) array.set(static_cast<ULONG>(i), items[i]);
        array.detach_to(out);
        return S_OK;
    });
}

}  // namespace

std::wstring unit_text(int method) {
    switch (method) {
    case kCandela: return L"Cd";
    case kLumen: return L"Lm";
    case kIlluminance: {
        int units = 0;
        // If the drawing's units cannot be read, the text falls back to Lx.
        return lighting_units(units) && units == 1 ? L"Fc" : L"Lx";
    }
    default: return L"";
    }
}

std::wstring intensity_text(double value, int method) {
    if (!std::isfinite(value)) return {};
    wchar_t buffer[128];
    // The buffer holds 127 characters and the terminator. A finite value can still be too long:
    // 1e200 needs over 200 digits, so it gets no text.
    const int written = swprintf(buffer, 128, L"%.3f %ls", value, unit_text(method).c_str());
    if (written < 0 || written >= 128) return {};
    return buffer;
}

bool read_intensity_text(const std::wstring& text, double& value, int& method) {
    std::wstring upper = text;
    for (auto& c : upper) c = static_cast<wchar_t>(towupper(c));
    // `method` is overwritten even when the number then fails to convert, whereas `value` changes
    // only on success.
    method = -1;
    std::wstring number = upper;
    for (const unit_row& unit : kUnitsInSearchOrder) {
        size_t at = upper.find(unit.upper);
        if (at != std::wstring::npos) {
            method = unit.method;
            // "1500 cd" becomes "1500 CD", the unit is found at 5 and "1500 " is left as the
            // number. Anything after the unit is ignored.
            number = upper.substr(0, at);
            break;
        }
    }
    double converted = 0;
    if (xrdbDisToF(number.c_str(), 2, &converted) != RTNORM) return false;
    value = converted;
    return true;
}

// The number read back is not compared with `value`, so rounding to three decimals is no reason
// for refusal. Candela stands in for every method here, as only the number matters.
HRESULT checked_intensity(double value) {
    double read = 0;
    int method = 0;
    const std::wstring text = intensity_text(value, kCandela);
    return !text.empty() && read_intensity_text(text, read, method) ? S_OK : E_INVALIDARG;
}

HRESULT make_display_array(double intensity, int method, bool distant, VARIANT* out) {
    VARIANT items[2];
    V_VT(&items[0]) = VT_BSTR;
    V_BSTR(&items[0]) = com::make_bstr_nothrow(intensity_text(intensity, method));
    if (!V_BSTR(&items[0])) return E_OUTOFMEMORY;
    V_VT(&items[1]) = VT_I4;
    V_I4(&items[1]) = distant ? 1 : 0;
    HRESULT hr = variant_array(items, 2, out);
    // Plain VARIANTs have no destructor, so the string is released here whether or not the array
    // was made.
    VariantClear(&items[0]);
    return hr;
}

// The method number is passed on without a range check; callers must expect values outside 0 to 2.
bool read_intensity_array(const VARIANT& v, int& method, double& intensity) {
    SAFEARRAY* sa = nullptr;
    LONG count = 0;
    if (!variant_elements(v, 2, 2, sa, count)) return false;
    com::unique_variant m, i;
    if (!element(sa, 0, VT_I4, m) || !element(sa, 1, VT_R8, i)) return false;
    method = V_I4(m.get());
    intensity = V_R8(i.get());
    return true;
}

HRESULT make_lamp_color(const lamp_color& value, VARIANT* out) {
    VARIANT items[3];
    V_VT(&items[0]) = VT_I4;
    V_I4(&items[0]) = value.kind;
    // The kind decides the type of element 1, VT_R8 for a temperature and VT_I4 for a preset, and
    // read_lamp_color insists on the same pairing.
    if (value.kind == 0) {
        V_VT(&items[1]) = VT_R8;
        V_R8(&items[1]) = value.kelvin;
    } else {
        V_VT(&items[1]) = VT_I4;
        V_I4(&items[1]) = value.preset;
    }
    V_VT(&items[2]) = VT_UI4;
    V_UI4(&items[2]) = value.rgb;
    return variant_array(items, 3, out);
}

HRESULT normalise_lamp_color(const VARIANT& in, VARIANT* out) {
    // Anything but an integer array is copied as it is, so well-formedness is left to
    // read_lamp_color.
    if (V_VT(&in) != (VT_ARRAY | VT_I4) || !V_ARRAY(&in)) return VariantCopy(out, const_cast<VARIANT*>(&in));
    SAFEARRAY* sa = V_ARRAY(&in);
    LONG lo = 0, hi = -1;
    if (SafeArrayGetDim(sa) != 1 || FAILED(SafeArrayGetLBound(sa, 1, &lo)) || FAILED(SafeArrayGetUBound(sa, 1, &hi)))
        return E_INVALIDARG;
    const LONG count = hi - lo + 1;
    // The limit is the size of `items` below; an empty array is accepted.
    if (count < 0 || count > 16) return E_INVALIDARG;
    VARIANT items[16];
    for (LONG i = 0; i < count; ++i) {
        // Any lower bound is accepted and the result starts at 0: bounds 1 to 3 become 0 to 2, as
        // variant_elements requires.
        LONG index = lo + i;
        V_VT(&items[i]) = VT_I4;
        if (FAILED(SafeArrayGetElement(sa, &index, &V_I4(&items[i])))) return E_INVALIDARG;
    }
    return variant_array(items, count, out);
}

bool read_lamp_color(const VARIANT& v, lamp_color& out) {
    SAFEARRAY* sa = nullptr;
    LONG count = 0;
    if (!variant_elements(v, 2, 3, sa, count)) return false;
    com::unique_variant kind, second, rgb;
    if (!element(sa, 0, VT_I4, kind)) return false;
    lamp_color value;
    // The low 16 bits are taken as signed: 65537 gives kind 1, and 65535 gives -1, which lamp_rgb
    // refuses.
    value.kind = static_cast<std::int16_t>(V_I4(kind.get()) & 0xFFFF);
    if (V_I4(kind.get()) == 0) {
        if (!element(sa, 1, VT_R8, second)) return false;
        value.kelvin = V_R8(second.get());
    } else {
        if (!element(sa, 1, VT_I4, second)) return false;
        value.preset = V_I4(second.get());
    }
    // The colour is optional; with two elements `rgb` stays kNoRgb.
    if (count == 3) {
        if (!element(sa, 2, VT_UI4, rgb)) return false;
        value.rgb = V_UI4(rgb.get());
    }
    out = value;
    return true;
}

bool lamp_rgb(const lamp_color& value, XrGiColorRGB& rgb) {
    if (value.kind == 0) return LampColorUtil::kelvinToRGB(value.kelvin, rgb);
    if (value.kind != 1) return false;
    if (value.preset != kCustomPreset) return LampColorUtil::presetToRGB(value.preset, rgb);
    // Red is in the lowest byte, so 0x0000FF is pure red. A custom preset without a colour has
    // kNoRgb here, which gives 1.0 in all three channels.
    rgb.red = (value.rgb & 0xFF) / 255.0;
    rgb.green = ((value.rgb >> 8) & 0xFF) / 255.0;
    rgb.blue = ((value.rgb >> 16) & 0xFF) / 255.0;
    return true;
}

std::uint32_t pack_rgb(const XrGiColorRGB& rgb) {
    // Channels are expected in 0 to 1 and are truncated, not rounded: 0.5 * 255 = 127.5 gives 127,
    // so mid grey packs to 0x7F7F7F.
    auto channel = [](double c) { return static_cast<std::uint32_t>(std::trunc(c * 255)) & 0xFF; };
    return channel(rgb.red) + 256 * channel(rgb.green) + 65536 * channel(rgb.blue);
}

}  // namespace lamp_values
