// Real numbers on their way into an entity or a tool: NaN and the infinities are never stored,
// since the drawing cannot show them, and neither is a value whose conversion (degrees to radians,
// drawing units to metres) or whose derived values overflow. A put that meets one answers
// E_INVALIDARG before it changes anything.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include <cfloat>
#include <cmath>

#include "ax/XrAxAutomation.h"
#include "com/hresult.h"

namespace real_values {

inline HRESULT checked(double value) noexcept { return std::isfinite(value) ? S_OK : E_INVALIDARG; }

template <class... More>
HRESULT checked(double first, More... more) noexcept {
    return SUCCEEDED(checked(first)) ? checked(more...) : E_INVALIDARG;
}

// `shown` (what a property answers and tool data keeps) as the value to store through the
// conversion pair, the stored value picked among the nearest doubles so that converting it back
// gives `shown` exactly where one does: a value that is saved reads back as itself. E_INVALIDARG,
// `stored` untouched, when either side is not finite.
template <class ToStored, class ToShown>
HRESULT stored_for(double shown, ToStored to_stored, ToShown to_shown, double& stored) noexcept {
    if (!std::isfinite(shown)) return E_INVALIDARG;
    const double plain = to_stored(shown);
    if (!std::isfinite(plain)) return E_INVALIDARG;
    double best = plain;
    double up = plain, down = plain;
    for (int step = 0; step < 4 && to_shown(best) != shown; ++step) {
        up = std::nextafter(up, HUGE_VAL);
        down = std::nextafter(down, -HUGE_VAL);
        if (to_shown(up) == shown) best = up;
        else if (to_shown(down) == shown) best = down;
    }
    if (!std::isfinite(best) || !std::isfinite(to_shown(best))) return E_INVALIDARG;
    stored = best;
    return S_OK;
}

// Angles a light keeps in degrees and exchanges in radians.
inline constexpr double kPi = 3.14159265358979323846;
inline double radians_of(double degrees) noexcept { return degrees * kPi / 180.0; }
inline HRESULT degrees_for(double radians, double& degrees) noexcept {
    return stored_for(radians, [](double r) { return r * 180.0 / kPi; }, radians_of, degrees);
}

// A length the geometry can square (vector lengths, ratios of frame sizes) without overflowing
// or vanishing: zero, or a magnitude from about 1.5e-154 to 1.3e154.
inline HRESULT checked_length(double value) noexcept {
    static const double smallest = std::sqrt(DBL_MIN), largest = std::sqrt(DBL_MAX);
    if (value == 0) return S_OK;
    const double size = std::fabs(value);
    return size >= smallest && size <= largest ? S_OK : E_INVALIDARG;
}
template <class... More>
HRESULT checked_length(double first, More... more) noexcept {
    return SUCCEEDED(checked_length(first)) ? checked_length(more...) : E_INVALIDARG;
}

inline HRESULT checked(const XrGePoint3d& p) noexcept { return checked(p.x, p.y, p.z); }
inline HRESULT checked(const XrGeVector3d& v) noexcept { return checked(v.x, v.y, v.z); }

// A point from an automation value, refused when a coordinate is not finite.
inline HRESULT point_of(const VARIANT& value, XrAxPoint3d& point) {
    XrAxPoint3d read;
    RETURN_IF_FAILED(read.setFromVariant(value));
    RETURN_IF_FAILED(checked(read));
    point = read;
    return S_OK;
}

namespace detail {

inline HRESULT checked_variant(const VARIANT& v, int depth) noexcept;

inline HRESULT checked_array(SAFEARRAY* sa, VARTYPE element, int depth) noexcept {
    if (!sa || (element != VT_R8 && element != VT_R4 && element != VT_DATE && element != VT_VARIANT)) return S_OK;
    LONG total = 1;
    for (UINT d = 1; d <= SafeArrayGetDim(sa); ++d) {
        LONG lo = 0, hi = -1;
        if (FAILED(SafeArrayGetLBound(sa, d, &lo)) || FAILED(SafeArrayGetUBound(sa, d, &hi))) return E_INVALIDARG;
        total *= hi >= lo ? hi - lo + 1 : 0;
    }
    // The array must hold what the VARIANT says it holds, or its elements would be misread.
    VARTYPE stored = VT_EMPTY;
    if (SUCCEEDED(SafeArrayGetVartype(sa, &stored)) && stored != element) return E_INVALIDARG;
    void* data = nullptr;
    if (FAILED(SafeArrayAccessData(sa, &data))) return E_INVALIDARG;
    HRESULT hr = S_OK;
    for (LONG i = 0; i < total && SUCCEEDED(hr); ++i) {
        switch (element) {
        case VT_R8:
        case VT_DATE: hr = checked(static_cast<const double*>(data)[i]); break;
        case VT_R4: hr = checked(static_cast<const float*>(data)[i]); break;
        default: hr = checked_variant(static_cast<const VARIANT*>(data)[i], depth + 1); break;
        }
    }
    SafeArrayUnaccessData(sa);
    return hr;
}

inline HRESULT checked_variant(const VARIANT& v, int depth) noexcept {
    if (depth > 8) return E_INVALIDARG;
    const VARTYPE vt = V_VT(&v);
    const bool byref = (vt & VT_BYREF) != 0;
    if (byref && !V_BYREF(&v)) return E_INVALIDARG;
    if (vt & VT_ARRAY) return checked_array(byref ? *V_ARRAYREF(&v) : V_ARRAY(&v), vt & VT_TYPEMASK, depth);
    switch (vt) {
    case VT_R8: return checked(V_R8(&v));
    case VT_R4: return checked(V_R4(&v));
    case VT_DATE: return checked(V_DATE(&v));
    case VT_BYREF | VT_R8: return checked(*V_R8REF(&v));
    case VT_BYREF | VT_R4: return checked(*V_R4REF(&v));
    case VT_BYREF | VT_DATE: return checked(*V_DATEREF(&v));
    case VT_BYREF | VT_VARIANT: return checked_variant(*V_VARIANTREF(&v), depth + 1);
    default: return S_OK;
    }
}

}  // namespace detail

// Every real number in `value`, in arrays and behind references too, is finite; a reference
// without a value is refused as well.
inline HRESULT checked(const VARIANT& value) noexcept { return detail::checked_variant(value, 0); }

}  // namespace real_values
