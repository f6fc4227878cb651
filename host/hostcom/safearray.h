// An owned SAFEARRAY, and the builder of a one-dimensional array that hands it on in a VARIANT.
#pragma once
#include <windows.h>
#include <oleauto.h>

#include <utility>

namespace hostcom {

class safearray {
public:
    safearray() = default;
    explicit safearray(SAFEARRAY* sa) : sa_(sa) {}
    ~safearray() {
        if (sa_) SafeArrayDestroy(sa_);
    }
    safearray(const safearray&) = delete;
    safearray& operator=(const safearray&) = delete;
    safearray(safearray&& other) noexcept : sa_(std::exchange(other.sa_, nullptr)) {}

    SAFEARRAY* get() const { return sa_; }
    explicit operator bool() const { return sa_ != nullptr; }
    [[nodiscard]] SAFEARRAY* detach() { return std::exchange(sa_, nullptr); }

private:
    SAFEARRAY* sa_ = nullptr;
};

// A vector of `count` elements of type `vt` indexed from 0. Elements are copied in with put
// (SafeArrayPutElement: a BSTR is copied, an interface gets AddRef, a VARIANT is copied);
// into() hands the array to a VARIANT as VT_ARRAY | vt. What is not handed on is destroyed.
class array_builder {
public:
    array_builder(VARTYPE vt, ULONG count) : vt_(vt), sa_(SafeArrayCreateVector(vt, 0, count)) {}

    // False when the vector could not be made (out of memory).
    bool ok() const { return static_cast<bool>(sa_); }
    // `value` points at the element: a double*, a BSTR, an IUnknown*, a VARIANT* ...
    HRESULT put(LONG index, void* value) {
        if (!sa_) return E_OUTOFMEMORY;
        return SafeArrayPutElement(sa_.get(), &index, value);
    }
    template <class T>
    HRESULT put_value(LONG index, T value) {
        return put(index, &value);
    }
    // `out` must hold nothing.
    HRESULT into(VARIANT* out) {
        if (!sa_) return E_OUTOFMEMORY;
        V_VT(out) = static_cast<VARTYPE>(VT_ARRAY | vt_);
        V_ARRAY(out) = sa_.detach();
        return S_OK;
    }
    [[nodiscard]] SAFEARRAY* detach() { return sa_.detach(); }

private:
    VARTYPE vt_;
    safearray sa_;
};

}  // namespace hostcom
