// IUnknown, IDispatch and ISupportErrorInfo of a host library's own automation objects. Each
// object has one dual interface I (and optionally the base interface I derives from, answered
// as I); its type information comes from the library's type library. Objects live in the
// single-threaded apartment: the reference count is not atomic.
//
// `Library` brings what differs between libraries:
//   static void lock();  static void unlock();   // the library's object count
//   static HRESULT type_info(REFIID iid, ITypeInfo** info);
#pragma once
#include <windows.h>
#include <oaidl.h>
#include <oleauto.h>

#include <new>
#include <utility>

#include "ref.h"

namespace hostcom {

template <class I, class Library>
class dispatch_object : public I, public ISupportErrorInfo {
public:
    explicit dispatch_object(const IID* base = nullptr) : base_(base) { Library::lock(); }
    virtual ~dispatch_object() { Library::unlock(); }
    dispatch_object(const dispatch_object&) = delete;
    dispatch_object& operator=(const dispatch_object&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (iid == IID_IUnknown || iid == IID_IDispatch || own(iid))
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
        return Library::type_info(__uuidof(I), info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        ref<ITypeInfo> info;
        HRESULT hr = Library::type_info(__uuidof(I), info.put());
        return FAILED(hr) ? hr : info->GetIDsOfNames(names, count, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* excep, UINT* argErr) override {
        ref<ITypeInfo> info;
        HRESULT hr = Library::type_info(__uuidof(I), info.put());
        return FAILED(hr) ? hr : info->Invoke(static_cast<I*>(this), id, flags, params, result, excep, argErr);
    }

    // Error info raised by this object's methods belongs to its own interface.
    HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID iid) override { return own(iid) ? S_OK : S_FALSE; }

private:
    bool own(REFIID iid) const { return iid == __uuidof(I) || (base_ && iid == *base_); }

    const IID* base_;
    ULONG refs_ = 1;
};

// A new T (constructed from args) asked for `iid`; the creation reference is dropped.
template <class T, class... Args>
HRESULT create_object(REFIID iid, void** out, Args&&... args) {
    if (!out) return E_POINTER;
    *out = nullptr;
    ref<T> obj;
    obj.attach(new (std::nothrow) T(std::forward<Args>(args)...));
    return obj ? obj->QueryInterface(iid, out) : E_OUTOFMEMORY;
}

}  // namespace hostcom
