#include "units_codes.h"

#include <array>

namespace mxml {
namespace {

// Host value of definition codes 0 to 9.
constexpr std::array<int, 10> kHostOfCode = {0, 1, 2, 3, 4, 5, 6, 7, 19, 10};

// Metres per unit of host values 0 to 19 (0 has no unit and scales by nothing).
constexpr std::array<double, 20> kMetresPerUnit = {
    1.0,           // none
    0.0254,        // inches
    0.3048,        // feet
    1609.344,      // miles
    0.001,         // millimetres
    0.01,          // centimetres
    1.0,           // metres
    1000.0,        // kilometres
    2.54e-8,       // microinches
    2.54e-5,       // mils
    0.9144,        // yards
    1.0e-10,       // angstroms
    1.0e-9,        // nanometres
    1.0e-6,        // microns
    0.1,           // decimetres
    10.0,          // decametres
    100.0,         // hectometres
    1.0e9,         // gigametres
    1.4959787e11,  // astronomical units
    0.3048,        // the feet of definition code 8: map scales in them are sized as feet
};

}  // namespace

int host_units_from_code(long code) {
    if (code < 0 || code >= static_cast<long>(kHostOfCode.size())) return 0;
    return kHostOfCode[static_cast<size_t>(code)];
}

std::optional<long> code_from_host_units(int host_units) {
    for (size_t code = 0; code < kHostOfCode.size(); ++code)
        if (kHostOfCode[code] == host_units) return static_cast<long>(code);
    return std::nullopt;
}

double metres_per_unit(int host_units) {
    if (host_units < 0 || host_units >= static_cast<int>(kMetresPerUnit.size())) return 1.0;
    return kMetresPerUnit[static_cast<size_t>(host_units)];
}

}  // namespace mxml
