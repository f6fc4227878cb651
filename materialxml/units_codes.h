// The length unit of a material: the definition's units code against the host's units value
// kept in the material's xdata record, and the size of each host unit in metres.
#pragma once
#include <optional>

namespace mxml {

// The host units value for a definition code; a code outside 0 to 9 gives 0 (no unit).
int host_units_from_code(long code);
// The definition code for a host units value; none for values outside 0-7, 10 and 19.
std::optional<long> code_from_host_units(int host_units);
// Metres per host unit; a value outside 0 to 19 (or 0 itself) counts as 1.0.
double metres_per_unit(int host_units);

}  // namespace mxml
