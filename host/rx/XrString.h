// The host's string class: a wide string with resource loading and printf-style formatting.
#pragma once
#include <string>
#include <windows.h>
#include "xrrx_api.h"

class XrString {
public:
    XrString() = default;
    XrString(const wchar_t* s) : text_(s ? s : L"") {}
    XrString(std::wstring s) : text_(std::move(s)) {}

    const wchar_t* kwszPtr() const { return text_.c_str(); }
    const std::wstring& str() const { return text_; }
    bool isEmpty() const { return text_.empty(); }
    size_t length() const { return text_.size(); }
    bool operator==(const XrString& o) const { return text_ == o.text_; }

    // Loads string resource `id` from the current resource library (XrRxResourceInstance).
    // A missing resource leaves the string empty and answers false.
    XRRX_API bool loadString(UINT id);
    // printf-style formatting with wide-character conversions.
    XRRX_API XrString& format(const wchar_t* fmt, ...);

private:
    std::wstring text_;
};
