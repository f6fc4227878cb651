// The most markup the module reads from one DOM tree (a tool's data, a material definition in it):
// a tree beyond any of the limits is refused before anything of it is read.
#pragma once
#include <windows.h>
#include <msxml2.h>

#include <cstddef>
#include <functional>

namespace markup_limits {

inline constexpr std::size_t kMaxTextCharacters = 4194304;       // 4 MiB, the markup as saved
inline constexpr std::size_t kMaxElements = 20000;
inline constexpr std::size_t kMaxAttributes = 256;                // on one element
inline constexpr std::size_t kMaxAttributeCharacters = 1048576;  // 1 MiB, in one value

// A further check of each element and attribute the walk meets; its failure ends the walk.
using node_check = std::function<HRESULT(IXMLDOMNode*)>;

// S_OK when the tree under `node` (the node included) lies within the limits and passes `each`;
// E_INVALIDARG (or the failure of `each`) as soon as the walk meets the first node that does not,
// so the work stays bounded by the limits.
HRESULT checked(IXMLDOMNode* node, const node_check& each = {}) noexcept;

}  // namespace markup_limits
