// Reading distances written as text.
#pragma once
#include "db/XrStatus.h"
#include "db/xrdb_api.h"

// Converts `text` to a distance. Mode 2 is the decimal form: optional white space, a decimal
// number (sign, digits, point and exponent allowed: " 12.5 ", "-.5", "1e3"), optional white
// space, nothing else. Answers 5100 (RTNORM) with the value stored, or -5001 (RTERROR) with
// `value` untouched: for other text, a value out of the double range, a null argument, and for
// every other mode (scientific, engineering, architectural and fractional forms are not read).
XRDB_API int xrdbDisToF(const wchar_t* text, int mode, double* value);

// Insertion units codes: 1 inches, 2 feet, 3 miles, 4 millimetres, 5 centimetres, 6 metres,
// 7 kilometres, 8 microinches, 9 mils, 10 yards, 11 angstroms, 12 nanometres, 13 microns,
// 14 decimetres, 15 decametres, 16 hectometres, 17 gigametres, 18 astronomical units,
// 19 US survey feet. The factor turns a length in `from` units into `to` units. 0 (unitless)
// and codes outside the list answer eInvalidInput with `factor` untouched.
XRDB_API Xr::ErrorStatus xrdbGetUnitsConversion(int from, int to, double& factor);
