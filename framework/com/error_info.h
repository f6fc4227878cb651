// COM error information: a description that late-bound callers see with the failure.
#pragma once
#include <windows.h>

#include <string>

namespace com {

// Sets the thread's error info (interface `iid`, `description`) and answers `hr`.
HRESULT report_error(REFIID iid, const wchar_t* description, HRESULT hr) noexcept;

// The system's text of `hr` ("The parameter is incorrect."), or "Error 0x80004005" when it has
// none. Empty only when no text can be made.
std::wstring hresult_description(HRESULT hr) noexcept;

}  // namespace com
