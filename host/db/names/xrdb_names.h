// Name rules shared by the symbol tables and lights (private to XrDb).
#pragma once
#include <cstddef>
#include <string>

#include "db/XrStatus.h"

// Case-insensitive equality, as the drawing compares record names.
bool xrdbSameName(const std::wstring& a, const wchar_t* b);
// A hash that names equal under xrdbSameName share (0 for null).
std::size_t xrdbNameHash(const wchar_t* name);
// eInvalidName for a null or empty name or one with a character that names may not hold.
Xr::ErrorStatus xrdbCheckName(const wchar_t* name);
