// The most a tool's data may hold, as text a palette keeps for one tool: larger data is refused
// before it is parsed.
#pragma once
#include <cstddef>

#include "hostcom/xml_limits.h"

namespace xrtc {

inline constexpr std::size_t kMaxToolDataCharacters = std::size_t(4) << 20;
inline constexpr std::size_t kMaxToolDataElements = 20000;
inline constexpr std::size_t kMaxToolDataAttributes = 256;
inline constexpr std::size_t kMaxToolDataValue = std::size_t(1) << 20;

inline constexpr hostcom::xml::text_limits kToolDataLimits = {kMaxToolDataCharacters, kMaxToolDataElements,
                                                              kMaxToolDataAttributes, kMaxToolDataValue,
                                                              kMaxToolDataCharacters};

}  // namespace xrtc
