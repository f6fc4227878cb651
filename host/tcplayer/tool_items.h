// Palettes and tool items as a script writer or the shell makes them: a palette in a tool
// catalog of its own, and a tool item made from the stock tool of a COM class.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "tc/XrTcManager.h"
#include "tool_player.h"

namespace xrtcplayer {

// The ID of the host's own stock-tool catalog: stock tools for classes no module registered.
inline constexpr GUID kHostStockToolCatalogId = {0x4B1F2E60, 0x7E35, 0x4C67, {0x9C, 0x1B, 0x2E, 0x4D, 0x5A, 0x6F, 0x70, 0x30}};

// A new tool catalog holding one new palette, both named `name`, saved with the tool catalogs.
// Null with the reason in `why` on failure.
XrTcPalette* add_palette(const std::wstring& name, std::wstring& why);
// The palettes of the loaded tool catalogs, in order.
std::vector<XrTcCatalogItem*> palettes();
// The first palette of that name; null when none.
XrTcCatalogItem* find_palette(const std::wstring& name);

// The class a ProgID or a "{CLSID}" text names.
HRESULT class_of(const std::wstring& progId, CLSID& clsid, std::wstring& why);
// The loaded stock tool of this COM class; when none has it, one registered for it in the host's
// stock-tool catalog (its ID is the class ID, its name `name`).
HRESULT stock_tool_for_class(const CLSID& clsid, const std::wstring& name, XrTcStockTool** stock, std::wstring& why);

// A new tool item on the palette, made from the stock tool of the class `progId` names, played
// by `player` (which then holds the tool); the item takes the tool's name. The tool catalogs are
// saved (a failed save answers E_FAIL and keeps the item). Otherwise on failure the item is
// taken off the palette again and `why` says what failed. A non-empty `toolData` (a "ToolData"
// document as text) is the item's tool data before the tool first loads it, for tools that refuse
// data without their own elements.
HRESULT add_tool(XrTcCatalogItem* palette, const std::wstring& progId, tool_player& player, std::wstring& why,
                 const std::wstring& toolData = {});

}  // namespace xrtcplayer
