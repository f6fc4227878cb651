#include "xrdb_units.h"

namespace {

// Each unit in millimetres, by its insertion-units code (0, unitless, has none), so that the
// common conversions (inches to millimetres: 25.4) come out exact.
constexpr double kMillimetres[] = {
    0,     25.4, 304.8, 1609344.0, 1.0,  10.0, 1000.0, 1e6,  25.4e-6,         0.0254,
    914.4, 1e-7, 1e-6,  1e-3,      100.0, 1e4, 1e5,    1e12, 1.495978707e14, 1200000.0 / 3937.0,
};
constexpr int kUnits = static_cast<int>(sizeof kMillimetres / sizeof kMillimetres[0]);

}  // namespace

Xr::ErrorStatus xrdbGetUnitsConversion(int from, int to, double& factor) {
    if (from <= 0 || from >= kUnits || to <= 0 || to >= kUnits) return Xr::eInvalidInput;
    factor = from == to ? 1.0 : kMillimetres[from] / kMillimetres[to];
    return Xr::eOk;
}
