/*
 * Converts between insertion units by way of metres: feet (2) to inches (1) is 0.3048 / 0.0254,
 * about 12.
 */
#include <iterator>

#include "XrDbUnits.h"

namespace {

// Metres per unit, by insertion units code; 0 (unitless) has none.
constexpr double kMetresPerUnit[] = {
    0.0,    0.0254, 0.3048, 1609.344, 0.001, 0.01,  1.0,   1000.0, 2.54e-08,        2.54e-05,
    0.9144, 1e-10,  1e-09,  1e-06,    0.1,   10.0,  100.0, 1e9,    1.495978707e11, 1200.0 / 3937.0,
};

bool metresPerUnit(int code, double& metres) {
    // The table has codes 0 to 19; 0 and anything outside fail.
    if (code <= 0 || code >= static_cast<int>(std::size(kMetresPerUnit))) return false;
    metres = kMetresPerUnit[code];
    return true;
}

}  // namespace

Xr::ErrorStatus xrdbGetUnitsConversion(int from, int to, double& factor) {
    double fromMetres = 0, toMetres = 0;
    // Checked before equal codes are considered, so 0 to 0 is refused instead of giving 1.
    if (!metresPerUnit(from, fromMetres) || !metresPerUnit(to, toMetres)) return Xr::eInvalidInput;
    factor = from == to ? 1.0 : fromMetres / toMetres;
    return Xr::eOk;
}
