#include "value_text.h"

#include <oleauto.h>

#include <cwchar>

#include "com_handles.h"

namespace xrpalette {
namespace {

constexpr LCID kTextLocale = 0x0409;

std::wstring array_text(SAFEARRAY* sa) {
    if (!sa) return L"[]";
    VARTYPE vt = VT_EMPTY;
    if (FAILED(SafeArrayGetVartype(sa, &vt)) || SafeArrayGetDim(sa) != 1) return L"[array]";
    LONG lo = 0, hi = -1;
    SafeArrayGetLBound(sa, 1, &lo);
    SafeArrayGetUBound(sa, 1, &hi);
    std::wstring out = L"[";
    for (LONG i = lo; i <= hi; ++i) {
        owned_variant element;
        VARIANT* e = element.put();
        HRESULT hr;
        if (vt == VT_VARIANT) {
            hr = SafeArrayGetElement(sa, &i, e);
        } else {
            // Typed elements land in the VARIANT's value field; the type is set once they are there.
            hr = SafeArrayGetElement(sa, &i, &V_I4(e));
            if (SUCCEEDED(hr)) V_VT(e) = vt;
        }
        if (i > lo) out += L", ";
        out += SUCCEEDED(hr) ? value_text(element.get()) : L"?";
    }
    return out + L"]";
}

}  // namespace

std::wstring value_text(const VARIANT& value) {
    const VARIANT* v = &value;
    if (V_VT(v) == (VT_BYREF | VT_VARIANT)) v = V_VARIANTREF(v);
    if (V_VT(v) & VT_ARRAY) return array_text((V_VT(v) & VT_BYREF) ? *V_ARRAYREF(v) : V_ARRAY(v));
    switch (V_VT(v)) {
    case VT_EMPTY:
    case VT_NULL: return std::wstring();
    case VT_BSTR: return V_BSTR(v) ? std::wstring(V_BSTR(v), SysStringLen(V_BSTR(v))) : std::wstring();
    default: break;
    }
    owned_variant text;
    if (SUCCEEDED(VariantChangeTypeEx(text.put(), const_cast<VARIANT*>(v), kTextLocale, 0, VT_BSTR)) &&
        V_VT(&text.get()) == VT_BSTR)
        return value_text(text.get());
    return (V_VT(v) == VT_DISPATCH || V_VT(v) == VT_UNKNOWN) ? L"(object)" : L"(value)";
}

std::wstring error_text(HRESULT hr) {
    wchar_t text[32];
    swprintf(text, 32, L"(error 0x%08lX)", static_cast<unsigned long>(hr));
    return text;
}

}  // namespace xrpalette
