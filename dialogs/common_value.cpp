/*
 * Folds one property over the selection into a first value and a mixed flag. Each later value is
 * compared with the first one only, and same_value decides by type before it looks at the
 * contents.
 */
#include "common_value.h"

namespace {

// Kinds compared by their number rather than through VarCmp.
bool same_integer(const VARIANT& a, const VARIANT& b, bool& handled) {
    handled = true;
    switch (V_VT(&a)) {
    case VT_I1: return V_I1(&a) == V_I1(&b);
    case VT_UI2: return V_UI2(&a) == V_UI2(&b);
    case VT_UI4: return V_UI4(&a) == V_UI4(&b);
    case VT_UI8: return V_UI8(&a) == V_UI8(&b);
    default: handled = false; return false;
    }
}

}  // namespace

bool same_value(const VARIANT& a, const VARIANT& b) {
    if (V_VT(&a) == VT_NULL && V_VT(&b) == VT_NULL) return true;
    if (V_VT(&a) != V_VT(&b)) return false;
    bool handled = false;
    const bool equal = same_integer(a, b, handled);
    if (handled) return equal;
    // A failure code from VarCmp is not VARCMP_EQ either, so two values it cannot compare count as
    // different.
    return VarCmp(const_cast<VARIANT*>(&a), const_cast<VARIANT*>(&b), LOCALE_USER_DEFAULT, 0) ==
           static_cast<HRESULT>(VARCMP_EQ);
}

common_value common_value_of(const dialog_selection& selection, light_property property) {
    common_value out;
    bool have_first = false;
    for (const auto& element : selection.elements) {
        com::unique_variant v;
        const HRESULT hr = read_property(element.get(), selection.kind, property, v.put());
        if (FAILED(hr)) break;
        if (hr == S_FALSE) continue;
        if (!have_first) {
            out.value = std::move(v);
            have_first = true;
        } else if (!same_value(*out.value.get(), *v.get())) {
            // One difference settles the answer: for 5, 5, 7, 5 the scan stops at 7 with value 5
            // and mixed set.
            out.mixed = true;
            break;
        }
    }
    return out;
}
