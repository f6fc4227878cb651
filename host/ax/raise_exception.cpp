#include "XrAxAutomation.h"
#include "db/XrStatus.h"

HRESULT RaiseXrxException(REFIID iid, int helpContext, int status) {
    ICreateErrorInfo* create = nullptr;
    if (SUCCEEDED(CreateErrorInfo(&create))) {
        create->SetGUID(iid);
        create->SetSource(const_cast<LPOLESTR>(L"VeloHost"));
        create->SetDescription(const_cast<LPOLESTR>(xrStatusText(static_cast<Xr::ErrorStatus>(status))));
        create->SetHelpContext(static_cast<DWORD>(helpContext));
        IErrorInfo* info = nullptr;
        if (SUCCEEDED(create->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&info)))) {
            SetErrorInfo(0, info);
            info->Release();
        }
        create->Release();
    }
    return MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, status);
}
