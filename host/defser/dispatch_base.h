// IUnknown, IDispatch and ISupportErrorInfo of the library's objects. Each object has one dual
// interface I (and, for the shader and procedural kinds, the base interface I derives from);
// its type information comes from this library's type library. Objects live in the
// single-threaded apartment: the reference count is not atomic.
#pragma once
#include <windows.h>
#include <oaidl.h>
#include <oleauto.h>

#include "defser_module.h"
#include "hostcom/ref.h"

namespace defser {

template <class I>
class DispatchBase : public I, public ISupportErrorInfo {
public:
    explicit DispatchBase(const IID* base = nullptr) : base_(base) { lockModule(); }
    virtual ~DispatchBase() { unlockModule(); }
    DispatchBase(const DispatchBase&) = delete;
    DispatchBase& operator=(const DispatchBase&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == __uuidof(I) || (base_ && iid == *base_))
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
        return typeInfo(__uuidof(I), info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        hostcom::ref<ITypeInfo> info;
        HRESULT hr = typeInfo(__uuidof(I), info.put());
        return FAILED(hr) ? hr : info->GetIDsOfNames(names, count, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* excep, UINT* argErr) override {
        hostcom::ref<ITypeInfo> info;
        HRESULT hr = typeInfo(__uuidof(I), info.put());
        return FAILED(hr) ? hr : info->Invoke(static_cast<I*>(this), id, flags, params, result, excep, argErr);
    }

    HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID iid) override {
        return iid == __uuidof(I) || (base_ && iid == *base_) ? S_OK : S_FALSE;
    }

private:
    const IID* base_;
    ULONG refs_ = 1;
};

}  // namespace defser
