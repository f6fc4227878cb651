#include "error_info.h"

#include <oaidl.h>
#include <oleauto.h>

#include "hostcom/bstr.h"
#include "hostcom/ref.h"
#include "record_kinds.h"

namespace defser {

HRESULT raise(REFIID source, HRESULT hr, const std::wstring& text) noexcept {
    try {
        hostcom::ref<ICreateErrorInfo> create;
        if (FAILED(CreateErrorInfo(create.put()))) return hr;
        create->SetGUID(source);
        // Late-bound callers see only the source text: it names the record too.
        const std::wstring sourceText = std::wstring(L"XrDefSer.") + sourceName(source);
        create->SetSource(const_cast<wchar_t*>(sourceText.c_str()));
        create->SetDescription(const_cast<wchar_t*>(text.c_str()));
        hostcom::ref<IErrorInfo> info = create.query<IErrorInfo>();
        if (info) SetErrorInfo(0, info.get());
    } catch (...) {
        // Out of memory: the code alone goes back.
    }
    return hr;
}

HRESULT raise(REFIID source, HRESULT hr, const wchar_t* name, const wchar_t* what) noexcept {
    try {
        return raise(source, hr, std::wstring(name ? name : L"") + (what ? what : L""));
    } catch (...) {
        return hr;
    }
}

}  // namespace defser
