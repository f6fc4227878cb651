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
#include <memory>
#include <string>

#include "XrTcCatalogItem.h"

namespace xrtc {

// False with the reason in `error` when the file cannot be written.
bool write_catalog_file(XrTcCatalog& catalog, int kind, int position, const std::wstring& path, std::wstring& error);

// Null with the reason in `error` when the file is refused: unreadable, not XML, a document
// type declaration, another root or kind, an item without a valid id or type.
struct ReadCatalog {
    std::unique_ptr<XrTcCatalog> catalog;
    int position = 0;
};
ReadCatalog read_catalog_file(const std::wstring& path, int kind, std::wstring& error);

}  // namespace xrtc
