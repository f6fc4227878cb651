// Text forms of automation values for the shell: parsing command arguments into VARIANTs and
// printing results.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include <string>

namespace shell {

// "text" or 'text' -> BSTR; true/false -> VT_BOOL (-1/0); bool:N -> VT_BOOL holding N exactly;
// (x,y,z) -> a point (VT_ARRAY | VT_R8 of three); [a, b, ...] -> VT_ARRAY | VT_VARIANT (items may be arrays or points); integers -> VT_I4; other numbers -> VT_R8; null -> VT_NULL; a bare word -> BSTR.
// Arrays nest at most 16 deep; a refused text leaves `why` saying what was wrong.
HRESULT parse_value(const std::wstring& text, VARIANT* out, std::wstring& why);
HRESULT parse_value(const std::wstring& text, VARIANT* out);
std::wstring format_value(const VARIANT& value);

}  // namespace shell
