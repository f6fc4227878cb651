/*
 * Checks the palette's array, copies its pointers into a selection and lets the first element
 * decide the kind for all; `out` is assigned only at the end, so a rejected array leaves it as it
 * was.
 */
#include "dialog_selection.h"

#include "VodozEZI.h"
#include "com/owners.h"

HRESULT read_dialog_selection(const VARIANT& objects, dialog_selection& out) {
    const VARTYPE vt = V_VT(&objects);
    if ((vt != (VT_ARRAY | VT_UNKNOWN) && vt != (VT_ARRAY | VT_DISPATCH)) || !V_ARRAY(&objects)) return E_INVALIDARG;
    SAFEARRAY* sa = V_ARRAY(&objects);
    LONG lo = 0, hi = -1;
    if (SafeArrayGetDim(sa) != 1 || FAILED(SafeArrayGetLBound(sa, 1, &lo)) || FAILED(SafeArrayGetUBound(sa, 1, &hi)))
        return E_INVALIDARG;

    dialog_selection selection;
    if (hi >= lo) {
        com::safearray_data<IUnknown*> data(sa);  // IDispatch pointers are IUnknown pointers too
        selection.elements.reserve(static_cast<size_t>(hi - lo + 1));
        // The data is indexed from zero whatever the lower bound is: bounds 1 to 3 read data[0] to
        // data[2].
        for (LONG i = 0; i <= hi - lo; ++i) selection.elements.emplace_back(data[static_cast<size_t>(i)]);
    }
    const bool lights = !selection.elements.empty() &&
                        selection.elements.front().try_query<ILightWrapper2>(IID_ILightWrapper2);
    selection.kind = lights ? selection_kind::lights : selection_kind::tools;
    out = std::move(selection);
    return S_OK;
}
