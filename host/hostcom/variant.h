// An owned VARIANT: cleared at the end of its scope.
#pragma once
#include <windows.h>
#include <oleauto.h>

namespace hostcom {

class variant {
public:
    variant() { VariantInit(&v_); }
    ~variant() { VariantClear(&v_); }
    variant(const variant&) = delete;
    variant& operator=(const variant&) = delete;

    const VARIANT& get() const { return v_; }
    VARTYPE vt() const { return V_VT(&v_); }
    // Clears what is held and hands out the VARIANT to be filled.
    VARIANT* put() {
        VariantClear(&v_);
        return &v_;
    }
    // The held value, for an argument passed in by pointer (or in/out).
    VARIANT* ptr() { return &v_; }
    // Moves the value into `out` (which must hold nothing) and leaves this one empty.
    void detach_to(VARIANT* out) {
        *out = v_;
        VariantInit(&v_);
    }

private:
    VARIANT v_;
};

}  // namespace hostcom
