#include <vector>

#include "XrAxAutomation.h"
#include "boundary.h"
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
    SAFEARRAY* sa = xrax::newVector(VT_R8, 3);
    if (!sa) return E_OUTOFMEMORY;
    double* data = nullptr;
    if (FAILED(SafeArrayAccessData(sa, reinterpret_cast<void**>(&data)))) {
        SafeArrayDestroy(sa);
        return E_UNEXPECTED;
    }
    data[0] = x;
    data[1] = y;
    data[2] = z;
    SafeArrayUnaccessData(sa);
    VariantClear(out);
    V_VT(out) = VT_ARRAY | VT_R8;
    V_ARRAY(out) = sa;
    return S_OK;
}
