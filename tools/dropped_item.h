// A new tool item on a palette for an object dropped from the drawing.
#pragma once
#include <windows.h>
#include <unknwn.h>

#include <functional>

class XrTcCatalogItem;
class XrTcTool;

struct dropped_item_request {
    XrTcCatalogItem* palette = nullptr;     // the palette item the tool goes into
    const wchar_t* name = nullptr;          // null: the tool's name
    const wchar_t* image = nullptr;         // image resource name in "XrTpCatalogRes.dll"
    const wchar_t* description = nullptr;   // null: the tool's name
    const wchar_t* tool_name = nullptr;     // the tool class's display name
    CLSID tool_clsid = CLSID_NULL;          // the tool class, used as stock-tool ID
};

// Builds the tool's property list and writes its properties into the item's tool data.
using save_tool_properties = std::function<HRESULT(IUnknown* toolData)>;

// Makes the item, adds it to the palette at `drop_index` (-1 appends and saves the tool and shape
// catalogs) and updates the active palette's view; `drop_index` is -1 afterwards when the item
// was inserted. Null on any failing step, with nothing left in the catalogs.
XrTcTool* create_dropped_item(const dropped_item_request& request, int& drop_index,
                              const save_tool_properties& save) noexcept;
