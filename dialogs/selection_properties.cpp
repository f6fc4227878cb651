/*
 * Maps a property and a selection kind to a pair of functions that read or write it as a VARIANT.
 * The table row gives the interface id together with both functions. The public calls look up the
 * row, query the element for that interface and pass the resulting pointer on. From there
 * read_through and write_through call the COM accessor, and exchange converts between its C++ type
 * and the VARIANT. The interface id and the accessors in a row must belong together, because the
 * pointer is cast without a check.
 */
#include "selection_properties.h"

#include <iterator>

#include "VodozEZI.h"
#include "com/owners.h"

namespace {

// One property value type and its VARIANT form.
template <class T>
struct exchange;

template <>
struct exchange<double> {
    static HRESULT to_variant(double v, VARIANT* out) {
        V_VT(out) = VT_R8;
        V_R8(out) = v;
        return S_OK;
    }
    template <class Put>
    static HRESULT put(const VARIANT& in, Put&& put) {
        com::unique_variant r8;
        // The conversion goes into a separate VARIANT, so the caller's value stays as it is; a
        // VT_I4 of 3 reaches the setter as 3.0, and a value that cannot become a double returns
        // the error before the setter is called.
        RETURN_IF_FAILED(VariantChangeType(r8.get(), const_cast<VARIANT*>(&in), 0, VT_R8));
        return put(V_R8(r8.get()));
    }
};

template <>
struct exchange<BSTR> {
    static HRESULT to_variant(BSTR v, VARIANT* out) {
        V_VT(out) = VT_BSTR;
        // The getter's string is handed over without a copy, so clearing `out` frees it.
        V_BSTR(out) = v;  // taken over
        return S_OK;
    }
    template <class Put>
    static HRESULT put(const VARIANT& in, Put&& put) {
        // A string is passed directly; other types are converted first, and the temporary text is
        // freed once the setter returns.
        if (V_VT(&in) == VT_BSTR) return put(V_BSTR(&in));
        com::unique_variant text;
        RETURN_IF_FAILED(VariantChangeType(text.get(), const_cast<VARIANT*>(&in), 0, VT_BSTR));
        return put(V_BSTR(text.get()));
    }
};

template <>
struct exchange<VARIANT> {
    static HRESULT to_variant(VARIANT v, VARIANT* out) {
        *out = v;  // taken over
        return S_OK;
    }
    template <class Put>
    static HRESULT put(const VARIANT& in, Put&& put) {
        // No conversion is made, so the setter itself has to judge the type it receives.
        return put(in);
    }
};

template <>
struct exchange<IVeloXrCmColor*> {
    static HRESULT to_variant(IVeloXrCmColor* v, VARIANT* out) {
        V_VT(out) = VT_DISPATCH;
        V_DISPATCH(out) = v;  // taken over
        return S_OK;
    }
    template <class Put>
    static HRESULT put(const VARIANT& in, Put&& put) {
        if (V_VT(&in) != VT_DISPATCH && V_VT(&in) != VT_UNKNOWN) return E_INVALIDARG;
        com::com_ptr<IUnknown> any(V_UNKNOWN(&in));
        com::com_ptr<IVeloXrCmColor> color = any.try_query<IVeloXrCmColor>(IID_IVeloXrCmColor);
        // A null pointer of the right type goes on to the setter as a null colour; only a real
        // object without the colour interface is refused here.
        if (any && !color) return E_NOINTERFACE;
        return put(color.get());
    }
};

template <class M>
struct getter_of;
// Takes a getter's member pointer apart into its interface and value type, so a table row needs to
// name only the accessors. A getter of another signature does not compile.
template <class I, class T>
struct getter_of<HRESULT (STDMETHODCALLTYPE I::*)(T*)> {
    using iface = I;
    using value = T;
};

using reader = HRESULT (*)(IUnknown* typed, VARIANT* out);
using writer = HRESULT (*)(IUnknown* typed, const VARIANT& in);

// `typed` must be the pointer that QueryInterface returned for I, since static_cast does not
// verify it.
template <auto Get>
HRESULT read_through(IUnknown* typed, VARIANT* out) {
    using I = typename getter_of<decltype(Get)>::iface;
    using T = typename getter_of<decltype(Get)>::value;
    // The value starts as zero, null or VT_EMPTY, and a failing getter returns before `out` is
    // touched.
    T v{};
    RETURN_IF_FAILED((static_cast<I*>(typed)->*Get)(&v));
    return exchange<T>::to_variant(v, out);
}

template <auto Get, auto Put>
HRESULT write_through(IUnknown* typed, const VARIANT& in) {
    using I = typename getter_of<decltype(Get)>::iface;
    using T = typename getter_of<decltype(Get)>::value;
    // The value type comes from the getter, so a setter must accept what its getter yields, such
    // as a double for a `double*` getter.
    return exchange<T>::put(in, [&](auto value) { return (static_cast<I*>(typed)->*Put)(value); });
}

struct access {
    const IID* iid;
    reader read;
    writer write;
};

template <auto Get, auto Put>
constexpr access through(const IID& iid) {
    return {&iid, &read_through<Get>, &write_through<Get, Put>};
}

struct property_row {
    light_property property;
    access light;
    access tool;
};

const property_row kProperties[] = {
    {light_property::lamp_intensity,
     through<&ILightWrapper2::get_LampIntensity, &ILightWrapper2::put_LampIntensity>(IID_ILightWrapper2),
     through<&ILightsTool2::get_LampIntensity, &ILightsTool2::put_LampIntensity>(IID_ILightsTool2)},
    {light_property::lamp_color, through<&ILightWrapper2::get_LampColor, &ILightWrapper2::put_LampColor>(IID_ILightWrapper2),
     through<&ILightsTool2::get_LampColor, &ILightsTool2::put_LampColor>(IID_ILightsTool2)},
    {light_property::web_file, through<&ILightWrapper2::get_WebFile, &ILightWrapper2::put_WebFile>(IID_ILightWrapper2),
     through<&ILightsTool2::get_WebFile, &ILightsTool2::put_WebFile>(IID_ILightsTool2)},
    {light_property::illuminance_distance,
     through<&ILightWrapper2::get_IlluminanceDistance, &ILightWrapper2::put_IlluminanceDistance>(IID_ILightWrapper2),
     through<&ILightsTool2::get_IlluminanceDistance, &ILightsTool2::put_IlluminanceDistance>(IID_ILightsTool2)},
    {light_property::intensity, through<&ILightWrapper::get_Intensity, &ILightWrapper::put_Intensity>(IID_ILightWrapper),
     through<&ILightsTool::get_Intensity, &ILightsTool::put_Intensity>(IID_ILightsTool)},
    {light_property::color, through<&ILightWrapper::get_Color, &ILightWrapper::put_Color>(IID_ILightWrapper),
     through<&ILightsTool::get_Color, &ILightsTool::put_Color>(IID_ILightsTool)},
};

// Returns a pointer into the static table, or null for a property without a row, which the callers
// report as E_INVALIDARG.
const access* access_of(selection_kind kind, light_property property) {
    for (const property_row& row : kProperties)
        if (row.property == property) return kind == selection_kind::lights ? &row.light : &row.tool;
    return nullptr;
}

// The element's interface for the property, or null when it has none.
com::com_ptr<IUnknown> typed(IUnknown* element, const access& a) {
    com::com_ptr<IUnknown> out;
    // A failed query is not reported as an error: the result stays null, and the callers turn it
    // into S_FALSE.
    if (element) element->QueryInterface(*a.iid, out.put_void());
    return out;
}

}  // namespace

HRESULT read_property(IUnknown* element, selection_kind kind, light_property property, VARIANT* value) {
    if (!value) return E_POINTER;
    const access* a = access_of(kind, property);
    if (!a) return E_INVALIDARG;
    com::com_ptr<IUnknown> target = typed(element, *a);
    if (!target) return S_FALSE;
    // `value` must be an initialised VARIANT, because its old content is freed here; the
    // converters then overwrite it without clearing. Up to this point a return leaves it
    // unchanged.
    VariantClear(value);
    return a->read(target.get(), value);
}

HRESULT write_property(IUnknown* element, selection_kind kind, light_property property, const VARIANT& value) {
    const access* a = access_of(kind, property);
    if (!a) return E_INVALIDARG;
    com::com_ptr<IUnknown> target = typed(element, *a);
    if (!target) return S_FALSE;
    return a->write(target.get(), value);
}
