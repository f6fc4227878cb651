// Lists and values the palette interfaces hand out.
#pragma once
#include <windows.h>
#include <ocidl.h>

#include <string>
#include <utility>
#include <vector>

using palette_list = std::vector<std::pair<std::wstring, DWORD>>;

// New BSTRs and cookies in CoTaskMemAlloc'd arrays of one length; nothing is handed out on a
// failure.
HRESULT hand_out_list(const palette_list& list, CALPOLESTR* strings, CADWORD* cookies) noexcept;
// A new BSTR of the camera resource text `id` (E_POINTER for a null output).
HRESULT resource_text(unsigned id, BSTR* out);
// `value` cleared and set to a new BSTR of `text`.
HRESULT text_value(const std::wstring& text, VARIANT* value) noexcept;
