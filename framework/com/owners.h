// RAII owners of automation resources: BSTR, VARIANT, SAFEARRAY (with a scoped data lock), HKEY
// and a generic scope_exit for the rare remainder.
#pragma once
#include <windows.h>
#include <oleauto.h>

#include <string_view>
#include <utility>

#include "hresult.h"

namespace com {

// Runs a callable when the scope ends, on a normal exit or during unwinding, unless release()
// disarmed it first. The destructor is implicitly noexcept, so an exception leaving the callable
// terminates the process.
template <class F>
class scope_exit {
public:
    static_assert(std::is_same_v<std::invoke_result_t<F>, void>, "scope_exit runs a void function");
    explicit scope_exit(F f) noexcept : f_(std::move(f)) {}
    ~scope_exit() {
        if (armed_) f_();
    }
    void release() noexcept { armed_ = false; }
    scope_exit(const scope_exit&) = delete;
    scope_exit& operator=(const scope_exit&) = delete;

private:
    F f_;
    bool armed_ = true;
};

// A generic owner: one handle type and its close function.
template <class H, auto Close, H Empty = H{}>
class unique_handle {
public:
    unique_handle() noexcept = default;
    explicit unique_handle(H h) noexcept : h_(h) {}
    unique_handle(unique_handle&& o) noexcept : h_(std::exchange(o.h_, Empty)) {}
    unique_handle& operator=(unique_handle&& o) noexcept {
        // The source is emptied before the old handle is closed, so each handle has one owner
        // throughout. Without the self check, the exchange would empty this object and lose its
        // handle.
        if (this != &o) reset(std::exchange(o.h_, Empty));
        return *this;
    }
    ~unique_handle() { reset(); }
    unique_handle(const unique_handle&) = delete;
    unique_handle& operator=(const unique_handle&) = delete;

    H get() const noexcept { return h_; }
    explicit operator bool() const noexcept { return h_ != Empty; }
    // For out-parameters: the held handle is closed first, because the callee overwrites the slot
    // without looking at it.
    H* put() noexcept {
        reset();
        return &h_;
    }
    // Gives up ownership without closing; the caller must close the result.
    [[nodiscard]] H release() noexcept { return std::exchange(h_, Empty); }
    void reset(H h = Empty) noexcept {
        if (h_ != Empty) Close(h_);
        h_ = h;
    }

private:
    H h_ = Empty;
};

using unique_bstr = unique_handle<BSTR, &SysFreeString>;
// Drops the status RegCloseKey returns, as a destructor has nobody to report it to.
inline void close_hkey(HKEY k) noexcept { RegCloseKey(k); }
using unique_hkey = unique_handle<HKEY, &close_hkey>;
inline void destroy_safearray(SAFEARRAY* sa) noexcept { SafeArrayDestroy(sa); }
using unique_safearray = unique_handle<SAFEARRAY*, &destroy_safearray>;

// Makers check the allocation: they throw hr_error(E_OUTOFMEMORY).
inline unique_bstr make_bstr(std::wstring_view text) {
    // The length is passed explicitly, so embedded nulls are kept and the view needs no
    // terminator.
    BSTR b = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    if (!b) throw hr_error(E_OUTOFMEMORY);
    return unique_bstr(b);
}
// Null means the allocation failed; otherwise the caller owns the string and must free it.
inline BSTR make_bstr_nothrow(std::wstring_view text) noexcept {
    return SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}
// Takes the length stored with the BSTR, not the first null; a null BSTR counts as the empty
// string. The view is valid only while the BSTR lives.
inline std::wstring_view bstr_view(BSTR b) noexcept { return b ? std::wstring_view(b, SysStringLen(b)) : std::wstring_view(); }

class unique_variant {
public:
    unique_variant() noexcept { VariantInit(&v_); }
    ~unique_variant() { VariantClear(&v_); }
    // detach() leaves the source VT_EMPTY, so its destructor has nothing to free.
    unique_variant(unique_variant&& o) noexcept : v_(o.detach()) {}
    unique_variant& operator=(unique_variant&& o) noexcept {
        if (this != &o) {
            VariantClear(&v_);
            v_ = o.detach();
        }
        return *this;
    }
    unique_variant(const unique_variant&) = delete;
    unique_variant& operator=(const unique_variant&) = delete;

    VARIANT* get() noexcept { return &v_; }
    const VARIANT* get() const noexcept { return &v_; }
    VARIANT* operator->() noexcept { return &v_; }
    // Clears the held value before handing it out as an out-parameter.
    VARIANT* put() noexcept {
        VariantClear(&v_);
        return &v_;
    }
    void reset() noexcept { VariantClear(&v_); }
    // Moves the value out; this owner is left empty.
    VARIANT detach() noexcept {
        // A bitwise copy: no string is duplicated and no reference added. VariantInit then only
        // marks this owner empty, where VariantClear would free what the copy still points to.
        VARIANT out = v_;
        VariantInit(&v_);
        return out;
    }

private:
    VARIANT v_;
};

// Locks a SAFEARRAY's data for the scope.
template <class T>
class safearray_data {
public:
    explicit safearray_data(SAFEARRAY* sa) {
        // T must match the array's element type, which is not checked here. The array is borrowed
        // and must outlive this object.
        throw_if_failed(SafeArrayAccessData(sa, reinterpret_cast<void**>(&data_)));
        sa_ = sa;
    }
    ~safearray_data() {
        if (sa_) SafeArrayUnaccessData(sa_);
    }
    safearray_data(const safearray_data&) = delete;
    safearray_data& operator=(const safearray_data&) = delete;
    T* data() const noexcept { return data_; }
    // A zero-based offset into the raw data, whatever the array's lower bound; there is no range
    // check.
    T& operator[](size_t i) const noexcept { return data_[i]; }

private:
    SAFEARRAY* sa_ = nullptr;
    T* data_ = nullptr;
};

}  // namespace com
