/*
 * Leaves an error object with the status's text on the calling thread and returns the status as a
 * failure HRESULT, even when no error object could be made.
 */
#include "XrAxAutomation.h"
#include "db/XrStatus.h"
#include "hostcom/ref.h"

HRESULT RaiseXrxException(REFIID iid, int helpContext, int status) {
    hostcom::ref<ICreateErrorInfo> create;
    if (SUCCEEDED(CreateErrorInfo(create.put()))) {
        create->SetGUID(iid);
        create->SetSource(const_cast<LPOLESTR>(L"VeloHost"));
        create->SetDescription(const_cast<LPOLESTR>(xrStatusText(static_cast<Xr::ErrorStatus>(status))));
        create->SetHelpContext(static_cast<DWORD>(helpContext));
        if (auto info = create.query<IErrorInfo>()) SetErrorInfo(0, info.get());
    }
    // Status 5, for example, becomes 0x800A0005.
    return MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, status);
}
