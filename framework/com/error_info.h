// COM error information: a description that late-bound callers see with the failure.
#pragma once
#include <windows.h>

namespace com {

// Sets the thread's error info (interface `iid`, `description`) and answers `hr`.
HRESULT report_error(REFIID iid, const wchar_t* description, HRESULT hr) noexcept;

}  // namespace com
