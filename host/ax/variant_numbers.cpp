#include "variant_numbers.h"

#include <oleauto.h>

#include "hostcom/variant.h"

namespace xrax {
namespace {

// Element types a script may put into an array of VARIANTs for a number (strings are refused
// even when they would convert).
constexpr VARTYPE kNumberTypes[] = {VT_I1, VT_UI1, VT_I2, VT_UI2, VT_I4, VT_UI4, VT_I8,
                                    VT_UI8, VT_INT, VT_UINT, VT_R4, VT_R8, VT_CY, VT_DECIMAL};

bool isNumberType(VARTYPE vt) {
    for (VARTYPE t : kNumberTypes)
        if (t == vt) return true;
    return false;
}

bool numberOf(const VARIANT& element, double& value) {
    if (!isNumberType(V_VT(&element))) return false;
    VARIANT r8;
    VariantInit(&r8);
    if (FAILED(VariantChangeType(&r8, const_cast<VARIANT*>(&element), 0, VT_R8))) return false;
    value = V_R8(&r8);
    return true;
}

// The array and its element type, looking through one level of reference.
SAFEARRAY* arrayOf(const VARIANT& v, VARTYPE& element) {
    const VARIANT* src = &v;
    if (V_VT(src) == (VT_BYREF | VT_VARIANT)) {
        src = V_VARIANTREF(src);
        if (!src) return nullptr;
    }
    const VARTYPE vt = V_VT(src);
    if (!(vt & VT_ARRAY)) return nullptr;
    element = vt & VT_TYPEMASK;
    if (vt & VT_BYREF) return V_ARRAYREF(src) ? *V_ARRAYREF(src) : nullptr;
    return V_ARRAY(src);
}

}  // namespace

bool readNumberArray(const VARIANT& v, UINT dims, LONG extent, std::vector<double>& numbers) {
    VARTYPE element = VT_EMPTY;
    SAFEARRAY* sa = arrayOf(v, element);
    if (!sa || SafeArrayGetDim(sa) != dims || (element != VT_R8 && element != VT_VARIANT)) return false;
    // The array itself must hold what the VARIANT says, or reading an element would overrun.
    VARTYPE stored = VT_EMPTY;
    if (SUCCEEDED(SafeArrayGetVartype(sa, &stored)) && stored != element) return false;
    if (SafeArrayGetElemsize(sa) != (element == VT_R8 ? sizeof(double) : sizeof(VARIANT))) return false;
    // index[d] is the index of dimension d + 1 as SafeArrayGetLBound counts them: a script's
    // first subscript comes first.
    std::vector<LONG> lower(dims), index(dims);
    for (UINT d = 0; d < dims; ++d) {
        LONG lb = 0, ub = 0;
        if (FAILED(SafeArrayGetLBound(sa, d + 1, &lb)) || FAILED(SafeArrayGetUBound(sa, d + 1, &ub))) return false;
        if (ub - lb + 1 != extent) return false;
        lower[d] = index[d] = lb;
    }
    std::vector<double> read;
    LONG total = 1;
    for (UINT d = 0; d < dims; ++d) total *= extent;
    for (LONG n = 0; n < total; ++n) {
        LONG rest = n;
        for (UINT d = 0; d < dims; ++d) {
            index[d] = lower[d] + rest % extent;
            rest /= extent;
        }
        double value = 0;
        if (element == VT_R8) {
            if (FAILED(SafeArrayGetElement(sa, index.data(), &value))) return false;
        } else {
            hostcom::variant item;
            if (FAILED(SafeArrayGetElement(sa, index.data(), item.put()))) return false;
            if (!numberOf(item.get(), value)) return false;
        }
        read.push_back(value);
    }
    numbers.swap(read);
    return true;
}

}  // namespace xrax
