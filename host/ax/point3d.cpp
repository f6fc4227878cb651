/*
 * Converts a point to and from an automation array of three doubles. Reading takes a
 * one-dimensional array with any lower bound, and a refused array leaves the point unchanged.
 */
#include <vector>

#include "XrAxAutomation.h"
#include "boundary.h"
#include "hostcom/safearray.h"
#include "variant_numbers.h"

HRESULT XrAxPoint3d::setFromVariant(const VARIANT& v) {
    return xrax::guarded([&] {
        std::vector<double> c;
        if (!xrax::readNumberArray(v, 1, 3, c)) return E_INVALIDARG;
        x = c[0];
        y = c[1];
        z = c[2];
        return S_OK;
    });
}

HRESULT XrAxPoint3d::toVariant(VARIANT* out) const {
    if (!out) return E_POINTER;
    hostcom::array_builder array(VT_R8, 3);
    const double xyz[3] = {x, y, z};
    for (LONG i = 0; i < 3; ++i) {
        HRESULT hr = array.put_value(i, xyz[i]);
        if (FAILED(hr)) return hr;
    }
    // The caller's VARIANT must be initialised; it is released only once all three elements are
    // in.
    VariantClear(out);
    return array.into(out);
}
