/*
 * Attaches a description to the calling thread's COM error info and hands back the caller's
 * HRESULT unchanged, so a failure while building the error object costs only the description.
 */
#include "error_info.h"

#include <windows.h>
#include <oaidl.h>
#include <oleauto.h>

#include "com_ptr.h"

namespace com {

HRESULT report_error(REFIID iid, const wchar_t* description, HRESULT hr) noexcept {
    com_ptr<ICreateErrorInfo> create;
    if (SUCCEEDED(CreateErrorInfo(create.put()))) {
        create->SetGUID(iid);
        create->SetSource(const_cast<LPOLESTR>(L"VodozEZI"));
        create->SetDescription(const_cast<LPOLESTR>(description ? description : L""));
        auto info = create.try_query<IErrorInfo>(IID_IErrorInfo);
        if (info) SetErrorInfo(0, info.get());
    }
    return hr;
}

}  // namespace com
