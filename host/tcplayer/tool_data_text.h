// A tool item's tool data as XML text, and replaced by parsed text.
#pragma once
#include <windows.h>

#include <string>

#include "tc/XrTcCatalogItem.h"

namespace xrtcplayer {

class tool_player;

HRESULT tool_data_xml(XrTcTool& tool, std::wstring& xml, std::wstring& why);
// Replaces the item's tool data by the "ToolData" document element of `xml` (MSXML 6). Text that
// does not parse, a document type declaration, another root element or text beyond the
// tool-data limits (tc/tool_data_limits.h, checked before parsing) is refused with the reason in
// `why`, and the tool data stays as it was.
HRESULT set_tool_data_xml(XrTcTool& tool, const std::wstring& xml, std::wstring& why);
// The same for the item of an open tool, which then loads the new tool data (operation 4); when
// the tool refuses it, the item keeps the tool data it had.
HRESULT load_tool_data_xml(tool_player& player, const std::wstring& xml, std::wstring& why);

}  // namespace xrtcplayer
