// Whether the current drawing is photometric: "LIGHTINGUNITS" reads 1 or 2 (as a real, a
// 16-bit or a 32-bit integer). Asked afresh at every use.
#pragma once

bool is_photometric_drawing();
// The value of "LIGHTINGUNITS" as an integer (a real truncated toward zero); false when it
// cannot be read as one of those types.
bool lighting_units(int& value);
