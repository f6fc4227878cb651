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

namespace com {

std::wstring hresult_description(HRESULT hr) noexcept {
    try {
        wchar_t* text = nullptr;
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
        return {};
    }
}

}  // namespace com
