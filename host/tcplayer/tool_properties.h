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
// How a row is named with its category: "Rendered Shadow Details > Type" (or with the category's
// whole path, "Category 0 > General > Type").
inline constexpr wchar_t kCategorySeparator[] = L" > ";
// The row `address` names: a row name that only one row has, else CATEGORY > NAME. Null, with
// the reason in `why` (naming the rows to choose from when the name alone is ambiguous), when
// none or several match.
const xrpalette::palette_row* find_tool_row(const xrpalette::palette& rows, const std::wstring& address,
                                            std::wstring& why);
// The row `row` names (as find_tool_row) gets `text`: picked from the row's choices when it is
// one of them (the value the object gives for that choice, converted to the type the property
// takes), else typed in as a string; every property object is set. Unknown or ambiguous rows
// and read-only ones are refused.
HRESULT set_tool_row(tool_player& player, const std::wstring& row, const std::wstring& text, std::wstring& why);

}  // namespace xrtcplayer
