// COM error information: a description that late-bound callers see with the failure.
#pragma once
#include <windows.h>

#include <string>

namespace com {

// Whose failure a description tells: the interface its error info names and the class whose
// ProgID callers see as its source. Empty: no interface, the module as the source.
struct error_origin {
    const GUID* iid = nullptr;
    const CLSID* source_class = nullptr;
};

// Sets the thread's error info (`origin`'s interface and source, `description`) and answers
// `hr`. A source class whose ProgID cannot be read leaves the source empty; nothing is set when
// no error object can be made.
HRESULT report_error(const error_origin& origin, const wchar_t* description, HRESULT hr) noexcept;
// The same for interface `iid`, the module as the source.
HRESULT report_error(REFIID iid, const wchar_t* description, HRESULT hr) noexcept;

// The system's text of `hr` ("The parameter is incorrect."), or "Error 0x80004005" when it has
// none. Empty only when no text can be made.
std::wstring hresult_description(HRESULT hr) noexcept;

}  // namespace com
