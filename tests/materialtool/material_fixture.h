// A drawing of its own, a palette of the test's own with the material tool's stock tool, and
// library materials on data objects as the material library hands them out.
#pragma once
#include <windows.h>
#include <msxml2.h>
#include <objidl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "VodozEZI.h"
#include "com/com_ptr.h"
#include "db/objects/XrDbObjectId.h"
#include "ed/XrApDocument.h"
#include "palette_fixture.h"
#include "tc/XrTcToolInterfaces.h"

namespace mattest {

// A data object carrying the library material `name` (Brick, Oak, Glass, Global).
com::com_ptr<IDataObject> library_data(const wchar_t* name);
// The working drawing's material of that name, or null.
XrDbObjectId material(const wchar_t* name);
std::vector<std::wstring> material_names();
// A new "ToolData" holding `material_xml`.
com::com_ptr<IXMLDOMNode> tool_data_of(const std::wstring& material_xml);
// Tool data with the definition of a new material `name` with the module's defaults and the
// diffuse colour given, as the exporter writes it.
com::com_ptr<IXMLDOMNode> definition(const wchar_t* name, std::uint8_t red = 200);
std::wstring body_name(IXMLDOMNode* tool_data);

class MaterialTest : public toolparts::PaletteTest {
protected:
    void SetUp() override;
    void TearDown() override;

    XrApDocument* doc = nullptr;
};

class MaterialToolTest : public MaterialTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A material tool made from the module's class object, as the palette's drop target.
    com::com_ptr<IVeloTool> make_tool();
    // The library material dropped on the palette: the new item's ID (GUID_NULL when none was made).
    GUID drop(const wchar_t* library_name);
    XrTcTool* item(const GUID& id);
    // The item's tool, played as the palette plays it; clicked.
    HRESULT click(const GUID& id);
    HRESULT run_menu_command(const GUID& id, int which);  // 0 apply, 1 add only
    // What the scene data service holds: "name|apply|internal in session".
    static std::wstring service_state();
    static std::vector<std::wstring> sent();

    com::com_ptr<IVeloTool> dropper;
};

}  // namespace mattest
