// Error info for a failure: its source is the interface of the record (or of the serializer)
// that refused, so that a caller can tell which record it was.
#pragma once
#include <windows.h>

#include <stdexcept>
#include <string>

namespace defser {

// Sets the thread's error info and hands back `hr`. The text is `name` followed by `what`, joined
// here so that a failure to make it cannot leave the caller's COM method.
HRESULT raise(REFIID source, HRESULT hr, const wchar_t* name, const wchar_t* what = L"") noexcept;
HRESULT raise(REFIID source, HRESULT hr, const std::wstring& text) noexcept;

// A refusal inside the reader or writer; it becomes error info at the serializer's boundary.
struct refusal {
    IID source;
    HRESULT hr;
    std::wstring text;
};

}  // namespace defser
