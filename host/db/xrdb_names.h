// Name rules shared by the symbol tables and lights (private to XrDb).
#pragma once
#include <string>

#include "XrStatus.h"

// Case-insensitive equality, as the drawing compares record names.
bool xrdbSameName(const std::wstring& a, const wchar_t* b);
// eInvalidName for a null or empty name or one with a character that names may not hold.
Xr::ErrorStatus xrdbCheckName(const wchar_t* name);
