// Owners of what the palette player gets from objects: interface pointers, BSTRs, VARIANTs and
// handed-out string lists, each given back at the end of its scope.
#pragma once
#include <windows.h>
#include <ocidl.h>
#include <oleauto.h>

#include <string>
#include <utility>

#include "opm/XrOpmTables.h"

namespace xrpalette {

template <class I>
class ref {
public:
    ref() = default;
    ~ref() { reset(); }
    ref(const ref&) = delete;
    ref& operator=(const ref&) = delete;
    ref(ref&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    ref& operator=(ref&& other) noexcept {
        if (this != &other) {
            reset();
            p_ = std::exchange(other.p_, nullptr);
        }
        return *this;
    }

    I* get() const { return p_; }
    I* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    I** put() {
        reset();
        return &p_;
    }
    void** put_void() { return reinterpret_cast<void**>(put()); }
    void reset() {
        if (p_) std::exchange(p_, nullptr)->Release();
    }

private:
    I* p_ = nullptr;
};

// `from` asked for `iid`; empty when it does not answer it.
template <class I>
ref<I> query(IUnknown* from, REFIID iid) {
    ref<I> out;
    if (from) from->QueryInterface(iid, out.put_void());
    return out;
}

class owned_bstr {
public:
    owned_bstr() = default;
    ~owned_bstr() { SysFreeString(s_); }
    owned_bstr(const owned_bstr&) = delete;
    owned_bstr& operator=(const owned_bstr&) = delete;
    BSTR get() const { return s_; }
    BSTR* put() {
        SysFreeString(s_);
        s_ = nullptr;
        return &s_;
    }
    // For an in/out argument: the callee may free the text and put another in its place.
    BSTR* put_in_out() { return &s_; }
    bool empty() const { return !s_ || !SysStringLen(s_); }
    std::wstring str() const { return s_ ? std::wstring(s_, SysStringLen(s_)) : std::wstring(); }

private:
    BSTR s_ = nullptr;
};

class owned_variant {
public:
    owned_variant() { VariantInit(&v_); }
    ~owned_variant() { VariantClear(&v_); }
    owned_variant(const owned_variant&) = delete;
    owned_variant& operator=(const owned_variant&) = delete;
    const VARIANT& get() const { return v_; }
    VARIANT* put() {
        VariantClear(&v_);
        return &v_;
    }

private:
    VARIANT v_;
};

// A string list with its cookies, as the choice and sub-row operations hand them out.
class owned_lists {
public:
    owned_lists() = default;
    ~owned_lists() { XrOpmFreeCalpolestr(&strings, &cookies); }
    owned_lists(const owned_lists&) = delete;
    owned_lists& operator=(const owned_lists&) = delete;
    ULONG text_count() const { return strings.pElems ? strings.cElems : 0; }
    // The entries both lists hold.
    ULONG size() const {
        ULONG n = strings.pElems ? strings.cElems : 0;
        ULONG m = cookies.pElems ? cookies.cElems : 0;
        return n < m ? n : m;
    }
    std::wstring text(ULONG i) const {
        BSTR s = strings.pElems[i];
        return s ? std::wstring(s, SysStringLen(s)) : std::wstring();
    }
    DWORD cookie(ULONG i) const { return cookies.pElems[i]; }

    CALPOLESTR strings{0, nullptr};
    CADWORD cookies{0, nullptr};
};

}  // namespace xrpalette
