// The two sides a property table serves, a wrapper of a drawing's entity and a tool, and its
// named differences: bits of one mask, the low half naming what the wrapper does otherwise, the
// high half what the tool does otherwise.
#pragma once
#include <cstdint>

namespace property_sides {

enum class side { wrapper, tool };

constexpr side side_of(std::uint32_t difference) { return difference >= (1u << 16) ? side::tool : side::wrapper; }

// True when `s` is the side that does `difference` on row `r`.
template <class Row>
constexpr bool does(const Row& r, std::uint32_t difference, side s) {
    return (r.differences & difference) != 0 && side_of(difference) == s;
}

}  // namespace property_sides
