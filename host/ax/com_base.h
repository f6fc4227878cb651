// IUnknown, IDispatch and ISupportErrorInfo of XrAx's own automation objects. Each object has
// one dual interface I, whose type information comes from the host type library in this DLL.
// Objects live in the single-threaded apartment: the reference count is not atomic.
#pragma once
#include <windows.h>
#include <oaidl.h>
#include <oleauto.h>

#include <new>
#include <utility>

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
        ITypeInfo* info = nullptr;
        HRESULT hr = hostTypeInfo(__uuidof(I), &info);
        if (FAILED(hr)) return hr;
        hr = info->GetIDsOfNames(names, count, ids);
        info->Release();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* excep, UINT* argErr) override {
        ITypeInfo* info = nullptr;
        HRESULT hr = hostTypeInfo(__uuidof(I), &info);
        if (FAILED(hr)) return hr;
        hr = info->Invoke(static_cast<I*>(this), id, flags, params, result, excep, argErr);
        info->Release();
        return hr;
    }

    // Error info raised by this object's methods (RaiseXrxException) belongs to I.
    HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID iid) override {
        return iid == __uuidof(I) ? S_OK : S_FALSE;
    }

private:
    ULONG refs_ = 1;
};

// An interface pointer released at the end of a scope.
template <class I>
struct Released {
    I* p = nullptr;
    Released() = default;
    Released(const Released&) = delete;
    Released& operator=(const Released&) = delete;
    ~Released() {
        if (p) p->Release();
    }
};

// A BSTR freed at the end of a scope.
struct OwnedBstr {
    BSTR s = nullptr;
    OwnedBstr() = default;
    explicit OwnedBstr(BSTR text) : s(text) {}
    OwnedBstr(const OwnedBstr&) = delete;
    OwnedBstr& operator=(const OwnedBstr&) = delete;
    ~OwnedBstr() { SysFreeString(s); }
};

// A new T (constructed from args) asked for `iid`; the creation reference is dropped.
template <class T, class... Args>
HRESULT createObject(REFIID iid, void** out, Args&&... args) {
    if (!out) return E_POINTER;
    *out = nullptr;
    T* obj = new (std::nothrow) T(std::forward<Args>(args)...);
    if (!obj) return E_OUTOFMEMORY;
    HRESULT hr = obj->QueryInterface(iid, out);
    obj->Release();
    return hr;
}

}  // namespace xrax
