// Reading numbers out of automation arrays: a VARIANT holding a SAFEARRAY of doubles, or of
// VARIANTs holding numbers as script languages make them, directly or by reference.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include <vector>

namespace xrax {

// The array's numbers in storage order, the first subscript running fastest (a script's
// m(row, col) gives column after column), when `v` is such an array with `dims` dimensions of
// `extent` elements each; false for anything else.
bool readNumberArray(const VARIANT& v, UINT dims, LONG extent, std::vector<double>& numbers);

}  // namespace xrax
