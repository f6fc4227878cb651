/*
 * Gives callers a readable text with a failure. One part fills a new error object and sets it as
 * the thread's error info, answering the caller's code unchanged even when a step fails; the other
 * finds the system's text for a code.
 */
#include "error_info.h"

#include <windows.h>
#include <oaidl.h>
#include <objbase.h>
#include <oleauto.h>

#include "com_ptr.h"

namespace com {

HRESULT report_error(const error_origin& origin, const wchar_t* description, HRESULT hr) noexcept {
    com_ptr<ICreateErrorInfo> create;
    if (FAILED(CreateErrorInfo(create.put())) || !create) return hr;
    create->SetGUID(origin.iid ? *origin.iid : GUID_NULL);
    if (origin.source_class) {
        LPOLESTR progId = nullptr;
        if (SUCCEEDED(ProgIDFromCLSID(*origin.source_class, &progId)) && progId) {
            create->SetSource(progId);
            CoTaskMemFree(progId);
        }
    } else {
        create->SetSource(const_cast<LPOLESTR>(L"VodozEZI"));
    }
    create->SetDescription(const_cast<LPOLESTR>(description ? description : L""));
    // The object is filled through one interface and set through another; the thread keeps its own
    // reference, so both pointers may release theirs.
    auto info = create.try_query<IErrorInfo>(IID_IErrorInfo);
    if (info) SetErrorInfo(0, info.get());
    return hr;
}

HRESULT report_error(REFIID iid, const wchar_t* description, HRESULT hr) noexcept {
    return report_error(error_origin{&iid}, description, hr);
}

}  // namespace com

namespace com {

std::wstring hresult_description(HRESULT hr) noexcept {
    try {
        wchar_t* text = nullptr;
        // Inserts are ignored because system texts may hold placeholders such as %1 and no
        // arguments are passed. The function allocates the text itself, hence the LocalFree below.
        const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                       nullptr, static_cast<DWORD>(hr), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
        std::wstring out(text ? text : L"", text ? n : 0);
        if (text) LocalFree(text);
        while (!out.empty() && (out.back() == L'\n' || out.back() == L'\r' || out.back() == L' ')) out.pop_back();
        if (!out.empty()) return out;
        wchar_t code[32];
        swprintf(code, 32, L"Error 0x%08lX", static_cast<unsigned long>(hr));
        return code;
    } catch (...) {
        // Building the string can throw, which must not leave a noexcept function; an empty string
        // needs no memory.
        return {};
    }
}

}  // namespace com
