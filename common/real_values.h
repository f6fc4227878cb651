// Real numbers on their way into an entity: NaN and the infinities are never stored, since the
// drawing cannot show them. A put that meets one answers E_INVALIDARG before it changes anything.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include <cmath>

#include "ax/XrAxAutomation.h"
#include "com/hresult.h"

namespace real_values {

inline HRESULT checked(double value) noexcept { return std::isfinite(value) ? S_OK : E_INVALIDARG; }

template <class... More>
HRESULT checked(double first, More... more) noexcept {
    return SUCCEEDED(checked(first)) ? checked(more...) : E_INVALIDARG;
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
