// The Properties palette over a tool, as the palette shows it while the user edits the item:
// the rows of the tool's property objects (IVeloTool operation 7), and a row set as the user
// sets it.
#pragma once
#include <windows.h>

#include <string>

#include "palette_player.h"
#include "tool_player.h"

namespace xrtcplayer {

HRESULT tool_palette(tool_player& player, xrpalette::palette& rows, std::wstring& why);
// The row shown under this name gets `text`: picked from the row's choices when it is one of
// them (the value the object gives for that choice), else typed in as a string; every property
// object is set. Unknown rows and read-only ones are refused.
HRESULT set_tool_row(tool_player& player, const std::wstring& row, const std::wstring& text, std::wstring& why);

}  // namespace xrtcplayer
