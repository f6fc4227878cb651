// The engine of the light property table: each function runs one row's get or put against a
// side's store, with the row's checks, clamps and differences; the COM method that calls it is
// the error boundary. A store says where the values live and nothing else:
//   static constexpr side kSide;
//   HRESULT read_lamp(lamp_state&);  the photometric values, read together
//   HRESULT write_lamp_intensity(double), write_intensity_method(int), write_color_kind(int),
//           write_kelvin(double), write_preset(int), write_web_file(const std::wstring&),
//           write_web_rotation(const double (&degrees)[3]);
//   HRESULT read_real(DISPID, double&), write_real(DISPID, double);
//   HRESULT read_cone(double& hotspot, double& falloff), write_cone(double, double);
//   HRESULT read_limits(double& start, double& end), write_limits(double, double);
//   HRESULT read_flag(DISPID, bool&), write_flag(DISPID, bool);
//   HRESULT read_count(DISPID, long&), write_count(DISPID, long);
// and, where a row names the tool doing it, write_lamp_rgb(std::uint32_t) and checked_size(double).
// A store answers a failing read or write with its HRESULT; the tool's never fail.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include <algorithm>
#include <string>

#include "com/dispatch.h"
#include "com/hresult.h"
#include "com/owners.h"
#include "common/real_values.h"
#include "lighting/lamp_values.h"
#include "lighting/light_properties.h"

namespace light_properties {

// A light's photometric values as both sides hand them over.
struct lamp_state {
    double lamp_intensity = 0;
    int method = 0;
    bool distant = false;
    double intensity = 0;  // the generic intensity the result multiplies by
    lamp_values::lamp_color color;
    std::wstring web_file;
    double web_rotation[3] = {0, 0, 0};  // degrees
};

// `in` dereferenced into `out`: a VARIANT without a value answers `empty`, a failing copy `copy`
// (S_OK: the copy's own HRESULT).
HRESULT dereferenced(const VARIANT& in, HRESULT empty, HRESULT copy, com::unique_variant& out);
// The lamp-colour value read from `in`, made a variant array first when `normalise` and a
// command that hands integer arrays runs. False when it is not well-formed.
bool read_lamp_color_argument(const VARIANT& in, bool normalise, lamp_values::lamp_color& color);
// The full path of a photometric file name; empty when it is not found.
std::wstring resolved_web_file(const std::wstring& name);
// The peak intensity of the file at `path`; false (the user told) when it cannot be read.
bool web_file_peak(const std::wstring& path, double& peak);
bool same_file(const std::wstring& a, const std::wstring& b) noexcept;

// A get of the photometric values: `answer` is given them once the store has read them.
template <class Store, class Out, class F>
HRESULT answer_lamp(Store store, Out* value, F&& answer) {
    if (!value) return E_POINTER;
    lamp_state s;
    RETURN_IF_FAILED(store.read_lamp(s));
    return answer(s);
}

template <class Store>
HRESULT get_lamp_intensity(Store store, VARIANT* value) {
    return answer_lamp(store, value, [&](const lamp_state& s) {
        return lamp_values::make_display_array(s.lamp_intensity, s.method, s.distant, value);
    });
}

template <class Store>
HRESULT put_lamp_intensity(Store store, const VARIANT& value) {
    constexpr const row& r = row_of(id::kLampIntensity);
    constexpr side kSide = Store::kSide;
    com::unique_variant v;
    RETURN_IF_FAILED(dereferenced(value, does(r, kToolEmptyIsFail, kSide) ? E_FAIL : E_INVALIDARG,
                                  does(r, kWrapperPassesCopyFailure, kSide) ? S_OK : E_FAIL, v));
    if (V_VT(v.get()) == VT_BSTR) {
        double intensity = 0;
        int unused_method = 0;  // the text's unit does not change the method
        if (!lamp_values::read_intensity_text(std::wstring(com::bstr_view(V_BSTR(v.get()))), intensity, unused_method))
            return r.refusal;
        RETURN_IF_FAILED(lamp_values::checked_intensity(intensity));
        return store.write_lamp_intensity(intensity);
    }
    int method = 0;
    double intensity = 0;
    if (!lamp_values::read_intensity_array(*v.get(), method, intensity)) return r.refusal;
    RETURN_IF_FAILED(lamp_values::checked_intensity(intensity));
    lamp_state previous;
    RETURN_IF_FAILED(store.read_lamp(previous));
    RETURN_IF_FAILED(store.write_intensity_method(method));
    if (FAILED(store.write_lamp_intensity(intensity))) {
        store.write_intensity_method(previous.method);
        return E_FAIL;
    }
    return S_OK;
}

template <class Store>
HRESULT get_result_intensity(Store store, BSTR* value) {
    return answer_lamp(store, value, [&](const lamp_state& s) {
        *value = com::make_bstr(lamp_values::intensity_text(s.lamp_intensity * s.intensity, s.method)).release();
        return S_OK;
    });
}

template <class Store>
HRESULT get_lamp_color(Store store, VARIANT* value) {
    constexpr const row& r = row_of(id::kLampColor);
    return answer_lamp(store, value, [&](const lamp_state& s) {
        const HRESULT hr = lamp_values::make_lamp_color(s.color, value);
        return does(r, kToolFoldsMakeFailure, Store::kSide) && FAILED(hr) ? E_FAIL : hr;
    });
}

template <class Store>
HRESULT put_lamp_color(Store store, const VARIANT& value) {
    constexpr const row& r = row_of(id::kLampColor);
    constexpr side kSide = Store::kSide;
    if (!com::has_value(value)) return does(r, kToolEmptyIsFail, kSide) ? E_FAIL : E_INVALIDARG;
    lamp_values::lamp_color color;
    if (!read_lamp_color_argument(value, does(r, kWrapperNormalisesCommandArrays, kSide), color)) return r.refusal;
    if (does(r, kWrapperChecksColorKind, kSide) && color.kind != 0 && color.kind != 1) return r.refusal;
    if (color.kind == 0) {
        if (does(r, kWrapperRefusesNanKelvin, kSide)) RETURN_IF_FAILED(real_values::checked(color.kelvin));
        const bool in_range = color.kelvin >= lamp_values::kMinKelvin && color.kelvin <= lamp_values::kMaxKelvin;
        if (does(r, kWrapperKindBeforeRange, kSide)) RETURN_IF_FAILED(store.write_color_kind(0));
        if (!in_range) return r.refusal;
        if (!does(r, kWrapperKindBeforeRange, kSide)) RETURN_IF_FAILED(store.write_color_kind(0));
        RETURN_IF_FAILED(store.write_kelvin(color.kelvin));
    } else {
        RETURN_IF_FAILED(store.write_color_kind(color.kind));
        RETURN_IF_FAILED(store.write_preset(color.preset));
    }
    // Without element 2 the value carries all bits set: a white lamp.
    if constexpr (does(r, kToolKeepsLampRgb, kSide)) RETURN_IF_FAILED(store.write_lamp_rgb(color.rgb));
    return S_OK;
}

template <class Store>
HRESULT get_web_file(Store store, BSTR* value) {
    return answer_lamp(store, value, [&](const lamp_state& s) { return *value = com::make_bstr(s.web_file).release(), S_OK; });
}

// A new file is read for its peak intensity first, which becomes the lamp's intensity in
// candela; an unreadable one changes nothing.
template <class Store>
HRESULT put_web_file(Store store, BSTR value) {
    constexpr const row& r = row_of(id::kWebFile);
    std::wstring file(com::bstr_view(value));
    const bool resolve_first = does(r, kWrapperResolvesFirst, Store::kSide);
    if (resolve_first) file = resolved_web_file(file);
    if (!file.empty()) {
        lamp_state s;
        const bool known = SUCCEEDED(store.read_lamp(s)) && same_file(s.web_file, file);
        if (known && resolve_first) return S_OK;
        if (!known) {
            if (!resolve_first) file = resolved_web_file(file);
            double peak = 0;
            if (!web_file_peak(file, peak)) return r.refusal;
            RETURN_IF_FAILED(store.write_lamp_intensity(peak));
            RETURN_IF_FAILED(store.write_intensity_method(lamp_values::kCandela));
        }
    }
    return store.write_web_file(file);
}

template <class Store>
HRESULT get_web_preview(Store store, VARIANT* value) {
    constexpr const row& r = row_of(id::kWebPreview);
    if (!value) return E_POINTER;
    lamp_state s;
    const HRESULT read = store.read_lamp(s);
    if (does(r, kWrapperPreviewForgives, Store::kSide)) {
        VariantClear(value);
    } else {
        RETURN_IF_FAILED(read);
        VariantInit(value);
    }
    V_VT(value) = VT_BSTR;
    V_BSTR(value) = FAILED(read) ? nullptr : com::make_bstr(s.web_file).release();
    return S_OK;
}

// The answer of a put the row never takes (a result's, a preview's).
constexpr HRESULT put_not_taken(const row& r) noexcept { return r.refusal; }

template <class Store>
HRESULT get_web_rotation(Store store, int axis, double* value) {
    return answer_lamp(store, value, [&](const lamp_state& s) { return *value = real_values::radians_of(s.web_rotation[axis]), S_OK; });
}

template <class Store>
HRESULT put_web_rotation(Store store, int axis, double radians) {
    lamp_state s;
    RETURN_IF_FAILED(store.read_lamp(s));
    RETURN_IF_FAILED(real_values::degrees_for(radians, s.web_rotation[axis]));
    return store.write_web_rotation(s.web_rotation);
}

template <class Store>
HRESULT get_real(Store store, DISPID id, double* value) {
    if (!value) return E_POINTER;
    const row& r = row_of(id);
    double v = 0;
    if (r.value_form == form::cone) {
        double hotspot = 0, falloff = 0;
        RETURN_IF_FAILED(store.read_cone(hotspot, falloff));
        v = id == id::kHotSpot ? hotspot : falloff;
    } else if (r.value_form == form::limit) {
        double start = 0, end = 0;
        RETURN_IF_FAILED(store.read_limits(start, end));
        v = id == id::kStartLimit ? start : end;
    } else {
        RETURN_IF_FAILED(store.read_real(id, v));
    }
    *value = v;
    return S_OK;
}

template <class Store>
HRESULT put_real(Store store, DISPID id, double value) {
    const row& r = row_of(id);
    RETURN_IF_FAILED(real_values::checked(value));
    if constexpr (Store::kSide == side::tool)
        if (does(r, kToolChecksMetres, side::tool)) RETURN_IF_FAILED(store.checked_size(value));
    if (r.value_form == form::cone) {
        double hotspot = 0, falloff = 0;
        RETURN_IF_FAILED(store.read_cone(hotspot, falloff));
        cone_after(r, Store::kSide, value, hotspot, falloff);
        return store.write_cone(hotspot, falloff);
    }
    if (r.value_form == form::limit) {
        double start = 0, end = 0;
        RETURN_IF_FAILED(store.read_limits(start, end));
        limits_after(r, value, start, end);
        return store.write_limits(start, end);
    }
    if (r.put_clamp == clamp::at_least_zero)
        value = does(r, kToolKeepsNegativeZero, Store::kSide) ? (value < 0 ? 0 : value) : std::max(0.0, value);
    return store.write_real(id, value);
}

template <class Store>
HRESULT get_flag(Store store, DISPID id, VARIANT_BOOL* value) {
    if (!value) return E_POINTER;
    bool on = false;
    RETURN_IF_FAILED(store.read_flag(id, on));
    *value = on ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

template <class Store>
HRESULT put_flag(Store store, DISPID id, VARIANT_BOOL value) {
    return store.write_flag(id, value != 0);
}

// The count a put of `value` keeps under the row's form.
long cut_count(const row& r, long value) noexcept;
long count_of_text(BSTR text) noexcept;

// A get of a count: `answer` is given it once the store has read it.
template <class Store, class Out, class F>
HRESULT answer_count(Store store, DISPID id, Out* value, F&& answer) {
    if (!value) return E_POINTER;
    long count = 0;
    RETURN_IF_FAILED(store.read_count(id, count));
    return answer(count);
}

template <class Store, class Out>
HRESULT get_count(Store store, DISPID id, Out* value) {
    return answer_count(store, id, value, [&](long count) { return *value = static_cast<Out>(count), S_OK; });
}

template <class Store>
HRESULT put_count(Store store, DISPID id, long value) {
    return store.write_count(id, cut_count(row_of(id), value));
}

// The map size: a count exchanged as its decimal text.
template <class Store>
HRESULT get_count_text(Store store, DISPID id, BSTR* value) {
    return answer_count(store, id, value, [&](long count) { return *value = com::make_bstr(std::to_wstring(count)).release(), S_OK; });
}

template <class Store>
HRESULT put_count_text(Store store, DISPID id, BSTR value) {
    return store.write_count(id, cut_count(row_of(id), count_of_text(value)));
}

HRESULT shape_text_of(long shape, BSTR* value);
bool shape_of_text(BSTR value, long& shape);

template <class Store>
HRESULT get_shape(Store store, BSTR* value) {
    return answer_count(store, id::kShadowShape, value, [&](long shape) { return shape_text_of(shape, value); });
}

template <class Store>
HRESULT put_shape(Store store, BSTR value) {
    long shape = 0;
    if (!shape_of_text(value, shape)) return row_of(id::kShadowShape).refusal;
    return store.write_count(id::kShadowShape, shape);
}

}  // namespace light_properties
