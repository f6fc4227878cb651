// The most tool data a tool reads: the text a palette holds for one tool may be at most this
// large, and a DOM node beyond any of the limits is refused before anything of it is read.
#pragma once
#include <windows.h>
#include <msxml2.h>

#include <cstddef>

namespace tool_data_limits {

inline constexpr std::size_t kMaxTextCharacters = 4194304;       // 4 MiB, the markup as saved
inline constexpr std::size_t kMaxElements = 20000;
inline constexpr std::size_t kMaxAttributes = 256;                // on one element
inline constexpr std::size_t kMaxAttributeCharacters = 1048576;  // 1 MiB, in one value

// S_OK when the tree under `node` (the node included) lies within the limits; E_INVALIDARG as
// soon as the walk meets the first one it passes, so the work stays bounded by the limits.
HRESULT checked(IXMLDOMNode* node) noexcept;

}  // namespace tool_data_limits
