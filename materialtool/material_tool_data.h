// A material tool's data: the material's name (the palette item's "Properties"/"ItemName", else
// the definition's body), the definition written from a drawing's material, and the palette
// items made from material-library data.
#pragma once
#include <windows.h>
#include <msxml2.h>
#include <objidl.h>

#include <string>

namespace material_tool_data {

// Empty when the data carries no "Material" or no name.
std::wstring material_name(IXMLDOMNode* tool_data);
// Sets "ItemName" to the item's name when the stored name differs from it (ignoring case).
void keep_item_name(IXMLDOMNode* tool_data, const std::wstring& item_name);
// The working database's material `name` exported as the only child of the tool data. The
// definition is built in full before anything of the old data goes; false leaves the data as it was.
bool write_definition(const wchar_t* name, IXMLDOMNode* tool_data);

bool carries_library_data(IDataObject* data);
// New palette items, one per material the data carries; `made` whether one was added.
HRESULT make_tools(IDataObject* data, REFGUID stock_tool_id, REFGUID palette_id, VARIANT* new_items, bool& made);

}  // namespace material_tool_data
