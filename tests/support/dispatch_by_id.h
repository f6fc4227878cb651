// Members of a dispatch interface reached by DISPID, as a palette reaches them, for tests that
// run one table of properties through two objects.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include <gtest/gtest.h>

#include <string>

#include "com/owners.h"

namespace dispatch_by_id {

// A failing member's HRESULT, which Invoke hands in the exception's scode.
inline HRESULT put_by_id(IDispatch* d, DISPID id, const VARIANT& value) {
    VARIANT arg = value;  // a shallow copy: Invoke does not own its arguments
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{&arg, &named, 1, 1};
    EXCEPINFO info{};
    HRESULT hr = d->Invoke(id, IID_NULL, 0x0409, DISPATCH_PROPERTYPUT, &params, nullptr, &info, nullptr);
    if (hr == DISP_E_EXCEPTION) hr = info.scode;
    SysFreeString(info.bstrSource);
    SysFreeString(info.bstrDescription);
    SysFreeString(info.bstrHelpFile);
    return hr;
}

inline com::unique_variant get_by_id(IDispatch* d, DISPID id) {
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    com::unique_variant out;
    EXPECT_EQ(S_OK, d->Invoke(id, IID_NULL, 0x0409, DISPATCH_PROPERTYGET, &none, out.put(), nullptr, nullptr)) << id;
    return out;
}

// Equal values, arrays element by element (the first `elements` of them; 0: all).
inline bool same(const VARIANT& a, const VARIANT& b, long elements = 0) {
    if ((V_VT(&a) & VT_ARRAY) || (V_VT(&b) & VT_ARRAY)) {
        if (V_VT(&a) != V_VT(&b) || V_VT(&a) != (VT_ARRAY | VT_VARIANT)) return false;
        LONG lo = 0, hi_a = -1, hi_b = -1;
        SafeArrayGetLBound(V_ARRAY(&a), 1, &lo);
        SafeArrayGetUBound(V_ARRAY(&a), 1, &hi_a);
        SafeArrayGetUBound(V_ARRAY(&b), 1, &hi_b);
        if (elements == 0 && hi_a != hi_b) return false;
        const LONG last = elements == 0 ? hi_a : lo + elements - 1;
        if (last > hi_a || last > hi_b) return false;
        for (LONG i = lo; i <= last; ++i) {
            com::unique_variant x, y;
            SafeArrayGetElement(V_ARRAY(&a), &i, x.put());
            SafeArrayGetElement(V_ARRAY(&b), &i, y.put());
            if (!same(*x.get(), *y.get())) return false;
        }
        return true;
    }
    if (V_VT(&a) != V_VT(&b)) return false;
    switch (V_VT(&a)) {
    case VT_BSTR: return std::wstring(com::bstr_view(V_BSTR(&a))) == std::wstring(com::bstr_view(V_BSTR(&b)));
    case VT_R8: return V_R8(&a) == V_R8(&b);
    case VT_I4: return V_I4(&a) == V_I4(&b);
    case VT_UI4: return V_UI4(&a) == V_UI4(&b);
    case VT_I2: return V_I2(&a) == V_I2(&b);
    case VT_BOOL: return V_BOOL(&a) == V_BOOL(&b);
    default: return false;
    }
}

// The name a table of names and DISPIDs gives `id`; "<none>" where it has none.
template <class Names>
std::wstring name_of(const Names& names, DISPID id) {
    for (const auto& n : names)
        if (n.id == id) return n.name;
    return L"<none>";
}

inline com::unique_variant real(double value) {
    com::unique_variant v;
    V_VT(v.put()) = VT_R8;
    V_R8(v.get()) = value;
    return v;
}
inline com::unique_variant flag(bool on) {
    com::unique_variant v;
    V_VT(v.put()) = VT_BOOL;
    V_BOOL(v.get()) = on ? VARIANT_TRUE : VARIANT_FALSE;
    return v;
}
inline com::unique_variant integer(long value) {
    com::unique_variant v;
    V_VT(v.put()) = VT_I4;
    V_I4(v.get()) = value;
    return v;
}
inline com::unique_variant text(const std::wstring& value) {
    com::unique_variant v;
    V_VT(v.put()) = VT_BSTR;
    V_BSTR(v.get()) = com::make_bstr(value).release();
    return v;
}

}  // namespace dispatch_by_id
