/*
 * Reads and writes record properties through IDispatch::Invoke and turns an exception reported by
 * the record back into the failure code it carries.
 */
#include "record_access.h"

#include <oleauto.h>

#include "hostcom/bstr.h"

namespace defser {
namespace {

// A failed method comes back as DISP_E_EXCEPTION: its own code is in the exception info.
HRESULT codeOf(HRESULT hr, EXCEPINFO& excep) {
    if (hr == DISP_E_EXCEPTION) {
        if (excep.pfnDeferredFillIn) excep.pfnDeferredFillIn(&excep);
        // An exception without a code still has to come back as a failure, hence E_FAIL.
        hr = excep.scode ? excep.scode : E_FAIL;
    }
    return hr;
}

}  // namespace

HRESULT getProperty(IDispatch* record, DISPID id, VARIANT* out) {
    // The old content of `out` is overwritten, not freed, so callers pass an empty VARIANT.
    VariantInit(out);
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    hostcom::excepinfo excep;
    HRESULT hr = record->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, out, &excep, nullptr);
    return codeOf(hr, excep);
}

HRESULT putProperty(IDispatch* record, DISPID id, VARIANT& value, WORD flags) {
    // Invoke expects the new value of a property put to be a named argument with this id.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params = {&value, &named, 1, 1};
    hostcom::excepinfo excep;
    HRESULT hr = record->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, nullptr, &excep, nullptr);
    return codeOf(hr, excep);
}

}  // namespace defser
