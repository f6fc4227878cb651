// One catalog as an XML file:
//
//   <XrTcCatalog format="1" kind="3" position="0">   position: its place among the kind's catalogs
//     <Item type="4" id="{...}">                      catalog, palette, tool or stock tool
//       <Name>..</Name><Description>..</Description>
//       <Image resource=".." module=".." width="32" height="32"/>    the image list, in order
//       <Overlay resource=".." module=".." width="32" height="32"/>  when there is one
//       <ToolData>..</ToolData>                       a tool's data, kept as it is
//       <Item ...>..</Item>                           the children, in order
//     </Item>
//   </XrTcCatalog>
//
// A tool's Item also carries stockTool="{...}" and toolType; a stock tool's comClass="{...}"
// and module="file name".
#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "XrTcCatalogItem.h"
#include "tool_data_limits.h"

namespace xrtc {

// The most one catalog file may hold; a larger file is refused before it is parsed. Tool data
// inside holds to the tool-data limits instead for its attribute values and texts.
inline constexpr std::size_t kMaxCatalogFileBytes = std::size_t(16) << 20;
inline constexpr std::size_t kMaxCatalogElements = 100000;
inline constexpr std::size_t kMaxCatalogAttributes = 256;
inline constexpr std::size_t kMaxCatalogValue = 65536;  // one attribute value or text node

inline constexpr hostcom::xml::text_limits kCatalogLimits = {
    kMaxCatalogFileBytes, kMaxCatalogElements, kMaxCatalogAttributes, kMaxCatalogValue, kMaxCatalogValue,
    L"ToolData",          kMaxToolDataValue,   kMaxToolDataCharacters};

// Empty when the tree may be written and read back, else why not: every item has an id of its
// own that is not all zeros, and every image a size from 1 to 65535 each way (or 0 x 0: no size
// given).
std::wstring catalog_fault(const XrTcCatalogItem& catalog);

// False with the reason in `error` when the file cannot be written, or when the catalog has a
// fault or is beyond the limits, so that no file is written that would not load.
bool write_catalog_file(XrTcCatalog& catalog, int kind, int position, const std::wstring& path, std::wstring& error);

// Null with the reason in `error` when the file is refused: unreadable, not XML, a document
// type declaration, another root or kind, an item without a valid id or type, a catalog fault,
// a position that is no number, or a file beyond the limits.
struct ReadCatalog {
    std::unique_ptr<XrTcCatalog> catalog;
    int position = 0;
};
ReadCatalog read_catalog_file(const std::wstring& path, int kind, std::wstring& error);

}  // namespace xrtc
