// IUnknown, IDispatch and ISupportErrorInfo of XrAx's own automation objects. Each object has
// one dual interface I, whose type information comes from the host type library in this DLL.
// Objects live in the single-threaded apartment: the reference count is not atomic.
#pragma once
#include <windows.h>
#include <oaidl.h>
#include <oleauto.h>

#include <new>
#include <utility>

#include "hostcom/ref.h"
#include "xrax_module.h"

namespace xrax {

template <class I>
class DispatchObject : public I, public ISupportErrorInfo {
public:
    DispatchObject() { lockHostModule(); }
    virtual ~DispatchObject() { unlockHostModule(); }
    DispatchObject(const DispatchObject&) = delete;
    DispatchObject& operator=(const DispatchObject&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == __uuidof(I))
            *out = static_cast<I*>(this);
        else if (iid == IID_ISupportErrorInfo)
            *out = static_cast<ISupportErrorInfo*>(this);
        else
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override {
        ULONG left = --refs_;
        if (!left) delete this;
        return left;
    }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (!count) return E_POINTER;
        *count = 1;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID, ITypeInfo** info) override {
        if (!info) return E_POINTER;
        *info = nullptr;
        if (index) return DISP_E_BADINDEX;
        return hostTypeInfo(__uuidof(I), info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        hostcom::ref<ITypeInfo> info;
        HRESULT hr = hostTypeInfo(__uuidof(I), info.put());
        return FAILED(hr) ? hr : info->GetIDsOfNames(names, count, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* excep, UINT* argErr) override {
        hostcom::ref<ITypeInfo> info;
        HRESULT hr = hostTypeInfo(__uuidof(I), info.put());
        return FAILED(hr) ? hr : info->Invoke(static_cast<I*>(this), id, flags, params, result, excep, argErr);
    }

    // Error info raised by this object's methods (RaiseXrxException) belongs to I.
    HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID iid) override {
        return iid == __uuidof(I) ? S_OK : S_FALSE;
    }

private:
    ULONG refs_ = 1;
};

// A new T (constructed from args) asked for `iid`; the creation reference is dropped.
template <class T, class... Args>
HRESULT createObject(REFIID iid, void** out, Args&&... args) {
    if (!out) return E_POINTER;
    *out = nullptr;
    hostcom::ref<T> obj;
    obj.attach(new (std::nothrow) T(std::forward<Args>(args)...));
    return obj ? obj->QueryInterface(iid, out) : E_OUTOFMEMORY;
}

}  // namespace xrax
