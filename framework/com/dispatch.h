// IDispatch served from the module's type library: GetIDsOfNames and Invoke go to the type
// information of the dual interface Iface, through its member table (names resolved once, each
// member invoked through the interface that declares it; the table is found without a lock once
// it is loaded). The mixin derives from Iface so that
// its four methods are the ones in Iface's vtable.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include "typeinfo.h"

namespace com {

struct dispatch_options {
    typelib_source source = typelib_source::module_file;
    // Repeat a DISPATCH_PROPERTYPUTREF call that found no member once as DISPATCH_PROPERTYPUT.
    bool putref_as_put = false;
};

const GUID& module_libid() noexcept;

// A by-reference value must point at something; a VARIANT by reference is looked into.
inline bool has_value(const VARIANT& v, int depth = 0) noexcept {
    if (!(V_VT(&v) & VT_BYREF)) return true;
    if (!V_BYREF(&v)) return false;
    if (V_VT(&v) == (VT_BYREF | VT_VARIANT)) return depth < 4 && has_value(*V_VARIANTREF(&v), depth + 1);
    return true;
}

// What ITypeInfo::Invoke would otherwise read through a bad pointer: argument arrays missing
// while counted, more named arguments than arguments, by-reference values without a value
// (`arg_err` gets the position of such an argument).
inline HRESULT check_dispparams(const DISPPARAMS* params, UINT* arg_err) noexcept {
    if (!params) return E_INVALIDARG;
    if (params->cArgs > 0 && !params->rgvarg) return E_INVALIDARG;
    if (params->cNamedArgs > params->cArgs) return DISP_E_BADPARAMCOUNT;
    if (params->cNamedArgs > 0 && !params->rgdispidNamedArgs) return E_INVALIDARG;
    for (UINT i = 0; i < params->cArgs; ++i) {
        if (has_value(params->rgvarg[i])) continue;
        if (arg_err) *arg_err = i;
        return DISP_E_TYPEMISMATCH;
    }
    return S_OK;
}

template <class Iface, const IID* Iid, dispatch_options Options = dispatch_options{}>
class dispatch_impl : public Iface {
public:
    STDMETHOD(GetTypeInfoCount)(UINT* count) noexcept override {
        if (!count) return E_POINTER;
        *count = 1;
        return S_OK;
    }
    STDMETHOD(GetTypeInfo)(UINT index, LCID lcid, ITypeInfo** info) noexcept override {
        if (index != 0) return DISP_E_BADINDEX;
        if (!info) return E_POINTER;
        return get_typeinfo(module_libid(), *Iid, Options.source, lcid, info);
    }
    STDMETHOD(GetIDsOfNames)(REFIID, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) noexcept override {
        if (!names || !ids) return E_INVALIDARG;
        for (UINT i = 0; i < count; ++i)
            if (!names[i]) return E_INVALIDARG;
        const member_table* members = nullptr;
        HRESULT hr = get_members(module_libid(), *Iid, Options.source, lcid, slot_, &members);
        if (FAILED(hr)) return hr;
        if (count == 1 && members->find_name(names[0], ids[0])) return S_OK;
        return members->dispatch()->GetIDsOfNames(names, count, ids);
    }
    STDMETHOD(Invoke)(DISPID id, REFIID, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                      EXCEPINFO* excep, UINT* arg_err) noexcept override {
        HRESULT hr = check_dispparams(params, arg_err);
        if (FAILED(hr)) return hr;
        const member_table* members = nullptr;
        hr = get_members(module_libid(), *Iid, Options.source, lcid, slot_, &members);
        if (FAILED(hr)) return hr;
        hr = invoke(*members, id, flags, params, result, excep, arg_err);
        if constexpr (Options.putref_as_put) {
            if (hr == DISP_E_MEMBERNOTFOUND && (flags & DISPATCH_PROPERTYPUTREF)) {
                HRESULT retry = invoke(*members, id, DISPATCH_PROPERTYPUT, params, result, excep, arg_err);
                if (SUCCEEDED(retry)) hr = retry;
            }
        }
        return hr;
    }

protected:
    // Loads the type information ahead of the first call; a failure shows at the first call.
    explicit dispatch_impl(LCID lcid = LOCALE_USER_DEFAULT) noexcept {
        const member_table* members = nullptr;
        get_members(module_libid(), *Iid, Options.source, lcid, slot_, &members);
    }

private:
    // This interface's member table, read without the module's lock once it is loaded.
    static inline member_slot slot_;

    // Members the table does not know go to the interface's own type information, which
    // answers as it always has.
    HRESULT invoke(const member_table& members, DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result,
                   EXCEPINFO* excep, UINT* arg_err) {
        if (!members.takes(id, flags, params->cArgs)) return DISP_E_BADPARAMCOUNT;
        if (result && params->cArgs == 0 && (flags & DISPATCH_PROPERTYGET)) {
            if (const member_table::direct_get* get = members.direct(id, flags))
                if (call_get(*get, result)) return S_OK;
        }
        ITypeInfo* info = members.declaring(id, flags);
        if (!info) info = members.dispatch();
        return info->Invoke(static_cast<Iface*>(this), id, flags, params, result, excep, arg_err);
    }

    // Calls a plain get through the vtable. Only a success is answered here: a failing get is
    // asked again through the type information, which makes the error answer (exception info
    // from the error object) as it always has; gets change nothing, so asking twice is safe.
    bool call_get(const member_table::direct_get& get, VARIANT* result) noexcept {
        using get_fn = HRESULT(STDMETHODCALLTYPE*)(void* self, void* value);
        void* self = static_cast<Iface*>(this);
        get_fn fn = (*static_cast<get_fn* const*>(self))[get.vtable_offset / static_cast<short>(sizeof(void*))];
        VARIANT value;
        VariantInit(&value);
        V_CY(&value).int64 = 0;  // the whole value union, for a get that fails half-way
        void* out = get.vt == VT_VARIANT ? static_cast<void*>(&value) : static_cast<void*>(&V_CY(&value));
        const HRESULT hr = fn(self, out);
        if (get.vt != VT_VARIANT) V_VT(&value) = get.vt;
        if (FAILED(hr)) {
            VariantClear(&value);
            return false;
        }
        *result = value;  // an out value: what the caller's VARIANT held is not ours to free
        return true;
    }
};

}  // namespace com
