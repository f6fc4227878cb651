// The lamp values' array forms as tests put them: [VT_I4 kind or method, VT_R8 value] and
// [VT_I4 kind, VT_I4 preset], one dimension from 0.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include "com/owners.h"
#include "com/variant_array.h"

namespace lamp_arrays {

inline com::unique_variant pair_of(const VARIANT& first, const VARIANT& second) {
    com::variant_array items(2);
    items.set(0, first);
    items.set(1, second);
    com::unique_variant v;
    items.detach_to(v.put());
    return v;
}

inline VARIANT i4(long value) {
    VARIANT v;
    V_VT(&v) = VT_I4;
    V_I4(&v) = value;
    return v;
}
inline VARIANT r8(double value) {
    VARIANT v;
    V_VT(&v) = VT_R8;
    V_R8(&v) = value;
    return v;
}

inline com::unique_variant kind_and_value(long kind, double value) { return pair_of(i4(kind), r8(value)); }
inline com::unique_variant kind_and_preset(long kind, long preset) { return pair_of(i4(kind), i4(preset)); }

}  // namespace lamp_arrays
