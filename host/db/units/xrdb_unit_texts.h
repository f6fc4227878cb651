// Reals and angles as text and angles read from text, in the drawing's units.
#pragma once
#include <cstddef>

#include "db/xrdb_api.h"

// Linear units: 1 scientific, 2 decimal, 3 engineering (feet and decimal inches), 4
// architectural (feet and fractional inches), 5 fractional. Angular units: 0 decimal degrees,
// 1 degrees/minutes/seconds, 2 grads, 3 radians. A unit or precision of -1 takes the current
// one (LUNITS, LUPREC, AUNITS, AUPREC); precisions run from 0 to 8. Texts are always written
// and read in the C locale. Answers 5100 (RTNORM), or -5001 (RTERROR) for an unknown unit, a
// precision out of range, a value that is not finite, a null argument or a text that does not
// fit `capacity` characters with its terminator (the buffer then holds an empty text).
XRDB_API int xrdbRToS(double value, int unit, int precision, wchar_t* text, std::size_t capacity);
// Angles in radians; the text is of the angle brought into [0, 2pi). ANGBASE and ANGDIR are not
// applied: the host's callers show relative angles (fields of view, roll).
XRDB_API int xrdbAngToS(double angle, int unit, int precision, wchar_t* text, std::size_t capacity);
// Reads an angle written in `unit` (-1: AUNITS) into radians, white space around it allowed.
// Decimal degrees and radians and grads take an optional "d", "r" or "g" suffix of their own;
// degrees/minutes/seconds reads forms like 39d36'28.5" (each part optional after the first, a
// bare number is degrees). 5100 with the value stored, else -5001 with `value` untouched.
XRDB_API int xrdbAngToF(const wchar_t* text, int unit, double* value);

// Where the current units come from: the editor installs a reader of its system variables when
// it loads; without one (or when it answers false) LUNITS 2, LUPREC 4, AUNITS 0, AUPREC 0.
using XrDbUnitVariableReader = bool (*)(const wchar_t* name, int* value);
// Installs `reader` (null: the defaults) and answers the one it replaces.
XRDB_API XrDbUnitVariableReader xrdbSetUnitVariableReader(XrDbUnitVariableReader reader);
