// Reading distances written as text.
#pragma once
#include "xrdb_api.h"

// Converts `text` to a distance. Mode 2 is the decimal form: optional white space, a decimal
// number (sign, digits, point and exponent allowed: " 12.5 ", "-.5", "1e3"), optional white
// space, nothing else. Answers 5100 (RTNORM) with the value stored, or -5001 (RTERROR) with
// `value` untouched: for other text, a value out of the double range, a null argument, and for
// every other mode (scientific, engineering, architectural and fractional forms are not read).
XRDB_API int xrdbDisToF(const wchar_t* text, int mode, double* value);
