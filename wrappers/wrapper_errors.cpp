/*
 * Builds a COM error object for the calling thread and hands the caller's HRESULT back unchanged,
 * so a failure while reporting never hides the original one.
 */
#include "wrapper_errors.h"

#include <oaidl.h>
#include <objbase.h>
#include <oleauto.h>

#include "com/com_module.h"
#include "com/com_ptr.h"

HRESULT report_wrapper_error(REFGUID guid, REFCLSID wrapperClsid, const wchar_t* text, HRESULT hr) noexcept {
    com::com_ptr<ICreateErrorInfo> create;
    if (FAILED(CreateErrorInfo(create.put())) || !create) return hr;
    create->SetGUID(guid);
    LPOLESTR progId = nullptr;
    if (SUCCEEDED(ProgIDFromCLSID(wrapperClsid, &progId)) && progId) {
        create->SetSource(progId);
        // SetSource has copied the string, and ProgIDFromCLSID leaves freeing it to its caller.
        CoTaskMemFree(progId);
    }
    create->SetDescription(const_cast<LPOLESTR>(text ? text : L""));
    auto info = create.try_query<IErrorInfo>(IID_IErrorInfo);
    if (info) SetErrorInfo(0, info.get());
    return hr;
}

HRESULT report_wrapper_error(REFGUID guid, REFCLSID wrapperClsid, UINT textId, HRESULT hr) noexcept {
    wchar_t text[1024] = {};
    com::com_module* module = com::com_module::current();
    // LoadStringW answers 0 for a missing text and cuts a longer one to 1023 characters plus the
    // terminator.
    if (!module || LoadStringW(module->instance(), textId, text, 1024) <= 0) wcscpy(text, L"Unknown Error");
    return report_wrapper_error(guid, wrapperClsid, text, hr);
}
