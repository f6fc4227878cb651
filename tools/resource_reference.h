// A text that tool data names by reference: a string resource of a resource module.
#pragma once
#include <windows.h>

#include <string>

// String `id` of the module named `src`, found through the host's file search and loaded as
// data only (its code never runs). False when the file is not found, is no module, or has no
// such string; `text` is then empty.
bool load_referenced_string(const wchar_t* src, UINT id, std::wstring& text) noexcept;
