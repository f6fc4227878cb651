// IDispatch served from the module's type library: GetIDsOfNames and Invoke go to the type
// information of the dual interface Iface. The mixin derives from Iface so that its four
// methods are the ones in Iface's vtable.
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
        ITypeInfo* info = nullptr;
        HRESULT hr = get_typeinfo(module_libid(), *Iid, Options.source, lcid, &info);
        if (FAILED(hr)) return hr;
        hr = info->GetIDsOfNames(names, count, ids);
        info->Release();
        return hr;
    }
    STDMETHOD(Invoke)(DISPID id, REFIID, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                      EXCEPINFO* excep, UINT* arg_err) noexcept override {
        ITypeInfo* info = nullptr;
        HRESULT hr = get_typeinfo(module_libid(), *Iid, Options.source, lcid, &info);
        if (FAILED(hr)) return hr;
        hr = info->Invoke(static_cast<Iface*>(this), id, flags, params, result, excep, arg_err);
        if constexpr (Options.putref_as_put) {
            if (hr == DISP_E_MEMBERNOTFOUND && (flags & DISPATCH_PROPERTYPUTREF)) {
                HRESULT retry = info->Invoke(static_cast<Iface*>(this), id, DISPATCH_PROPERTYPUT, params, result,
                                             excep, arg_err);
                if (SUCCEEDED(retry)) hr = retry;
            }
        }
        info->Release();
        return hr;
    }

protected:
    // Loads the type information ahead of the first call; a failure shows at the first call.
    explicit dispatch_impl(LCID lcid = LOCALE_USER_DEFAULT) noexcept {
        ITypeInfo* info = nullptr;
        if (SUCCEEDED(get_typeinfo(module_libid(), *Iid, Options.source, lcid, &info))) info->Release();
    }
};

}  // namespace com
