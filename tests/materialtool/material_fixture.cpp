/*
 * Builds what the material tests start from and reads back what they check: library materials on
 * data objects, definitions as tool data, a fresh drawing for each test and a material tool made
 * by the module's class factory. Setup goes from the palette fixture to a new document and then to
 * the tool used as drop target; teardown runs the other way. A drop yields an item ID, which the
 * click and menu helpers open in a player of their own. Lookups by name go to the working
 * database, so whichever drawing is current decides what they find.
 */
#include "material_fixture.h"

#include "com/owners.h"
#include "common/scene_ui.h"
#include "db/database/XrDbDatabase.h"
#include "db/dictionaries/XrDbDictionary.h"
#include "db/environment/XrDbHostApplicationServices.h"
#include "ed/XrApSentStrings.h"
#include "ed/XrEdUser.h"
#include "ed/xred_data_object.h"
#include "module_under_test.h"
#include "sceneui/XrSceneUI.h"
#include "tcplayer/tool_items.h"
#include "tcplayer/tool_player.h"
#include "tool_fixture.h"
#include "db/materials/XrDbMaterial.h"
#include "materials/material_definitions.h"
#include "materialtool/material_tool_data.h"
#include "tools/working_database_scope.h"

namespace mattest {

com::com_ptr<IDataObject> library_data(const wchar_t* name) {
    com::com_ptr<IDataObject> data;
    EXPECT_EQ(S_OK, xredCreateDataObject(data.put()));
    // The function is looked up by name at run time and so needs the cast. It reports success as
    // 1, not as an HRESULT.
    auto put = reinterpret_cast<xrsceneui::PutLibraryMaterialOnDataFn>(
        find_scene_ui_function(xrsceneui::kPutLibraryMaterialOnData));
    EXPECT_TRUE(put);
    if (put && data) {
        EXPECT_EQ(1, put(name, data.get()));
    }
    // A failed step is recorded but does not stop the helper, so a caller can get an object
    // without a material on it.
    return data;
}

XrDbObjectId material(const wchar_t* name) { return material_defs::find_material(name); }

std::vector<std::wstring> material_names() {
    std::vector<std::wstring> names;
    XrDbDatabase* db = xrdbHostApplicationServices()->workingDatabase();
    XrDbObjectPointer<XrDbDictionary> dict(db->materialDictionaryId(), XrDb::kForRead);
    if (dict)
        for (const auto& entry : dict->entries()) names.push_back(entry.first);
    return names;
}

com::com_ptr<IXMLDOMNode> tool_data_of(const std::wstring& material_xml) {
    return tooltest::xml_node((L"<ToolData>" + material_xml + L"</ToolData>").c_str());
}

com::com_ptr<IXMLDOMNode> definition(const wchar_t* name, std::uint8_t red) {
    auto data = tooltest::xml_node();
    XrDbDatabase scratch;
    // find_material and write_definition take a name and no database, so the scratch drawing has
    // to be the working one while they run. The test's own drawing gets no material from this.
    working_database_scope working(&scratch);
    EXPECT_TRUE(material_defs::create_or_reuse_material(&scratch, name, L""));
    {
        // The block closes the material, open for writing here, before write_definition reads it.
        XrDbObjectPointer<XrDbMaterial> m(material_defs::find_material(name), XrDb::kForWrite);
        XrCmColor c;
        c.setRGB(red, 10, 20);
        XrGiMaterialColor colour(c);
        XrGiMaterialColor ignored;
        XrGiMaterialMap map;
        // setDiffuse replaces colour and map together, so the present map is read first and handed
        // back unchanged.
        m->diffuse(ignored, map);
        m->setDiffuse(colour, map);
    }
    EXPECT_TRUE(material_tool_data::write_definition(name, data.get()));
    return data;
}

std::wstring body_name(IXMLDOMNode* data) {
    return tooltest::attribute(data, L"Material//ArchitecturalMaterial", L"name");
}

void MaterialTest::SetUp() {
    toolparts::PaletteTest::SetUp();
    for (XrApDocument* d : xrDocManager()->documents()) xrDocManager()->closeDocument(d);
    // Answers, log and sent strings belong to the host and not to a document, so what an earlier
    // test left there is cleared.
    xruser::clearAnswers();
    xruser::clearLog();
    xredClearSentStrings();
    doc = xrDocManager()->newDocument(L"Materials");
    ASSERT_TRUE(doc);
    ASSERT_NE(nullptr, window()->ActivatePalette(palette->GetID()));
}

void MaterialTest::TearDown() {
    // An answer that was pushed but not used would otherwise go to the next test's first dialog.
    xruser::clearAnswers();
    for (XrApDocument* d : xrDocManager()->documents()) xrDocManager()->closeDocument(d);
    toolparts::PaletteTest::TearDown();
}

void MaterialToolTest::SetUp() {
    MaterialTest::SetUp();
    XrTcStockTool* stock = nullptr;
    std::wstring why;
    ASSERT_EQ(S_OK, xrtcplayer::stock_tool_for_class(CLSID_MaterialTool, L"Material Tool", &stock, why)) << why;
    dropper = make_tool();
    ASSERT_TRUE(dropper);
}

void MaterialToolTest::TearDown() {
    // The tool is released while the document and the palette still exist; the base teardown takes
    // both down.
    dropper = nullptr;
    MaterialTest::TearDown();
}

com::com_ptr<IVeloTool> MaterialToolTest::make_tool() {
    com::com_ptr<IClassFactory> factory;
    // The class object comes straight from the module, so the tool's class needs no registration.
    EXPECT_EQ(S_OK, testing_support::the_module().get_class_object(CLSID_MaterialTool, IID_IClassFactory,
                                                                   factory.put_void()));
    com::com_ptr<IVeloTool> tool;
    if (factory) {
        EXPECT_EQ(S_OK, factory->CreateInstance(nullptr, IID_IVeloTool, tool.put_void()));
    }
    return tool;
}

GUID MaterialToolTest::drop(const wchar_t* library_name) {
    auto data = library_data(library_name);
    auto target = dropper.try_query<IVeloToolDropTarget>();
    DWORD accept = 0, result = 0;
    EXPECT_EQ(S_OK, target->DragEnter(data.get(), 0, POINT{1, 1}, &accept));
    com::unique_variant items;
    EXPECT_EQ(S_OK, target->Drop(data.get(), 0, POINT{1, 1}, &result, CLSID_MaterialTool, palette->GetID(), items.put()));
    // A successful drop hands out an array of variants with the item's ID as text in the first. No
    // drop effect or another variant type means that no item was made.
    if (!result || V_VT(items.get()) != (VT_ARRAY | VT_VARIANT)) return GUID_NULL;
    VARIANT* ids = nullptr;
    GUID id = GUID_NULL;
    if (SUCCEEDED(SafeArrayAccessData(V_ARRAY(items.get()), reinterpret_cast<void**>(&ids)))) {
        if (V_VT(&ids[0]) == VT_BSTR) CLSIDFromString(V_BSTR(&ids[0]), &id);
        SafeArrayUnaccessData(V_ARRAY(items.get()));
    }
    return id;
}

XrTcTool* MaterialToolTest::item(const GUID& id) {
    XrTcCatalogItem* found = XrTcGetManager()->FindItem(id);
    // The ID may belong to another kind of catalog item, so the type is checked before the cast.
    return found && found->GetItemType() == XrTcCatalogItem::kTool ? static_cast<XrTcTool*>(found) : nullptr;
}

HRESULT MaterialToolTest::click(const GUID& id) {
    xrtcplayer::tool_player player;
    if (HRESULT hr = player.open(id); FAILED(hr)) return hr;
    return player.click();
}

HRESULT MaterialToolTest::run_menu_command(const GUID& id, int which) {
    xrtcplayer::tool_player player;
    if (HRESULT hr = player.open(id); FAILED(hr)) return hr;
    HMENU menu = CreatePopupMenu();
    INT64 chosen = 0;
    // The menu is built before a command is run, on the same tool. 100 is the base handed to it
    // for command IDs, so `which` 1 runs command 101.
    HRESULT hr = player.tool()->BuildContextMenu(0, menu, 100, 200, 0, &chosen);
    if (SUCCEEDED(hr)) hr = player.tool()->RunContextMenuCommand(100 + which);
    DestroyMenu(menu);
    return hr;
}

std::wstring MaterialToolTest::service_state() {
    com::com_ptr<ISceneDataService> service;
    EXPECT_EQ(S_OK, CoCreateInstance(CLSID_SceneDataService, nullptr, CLSCTX_INPROC_SERVER, IID_ISceneDataService,
                                     service.put_void()));
    if (!service) return L"<none>";
    com::unique_bstr name;
    VARIANT_BOOL apply = 0, in_session = 0;
    service->get_MaterialName(name.put());
    service->get_IsApplyMaterial(&apply);
    service->get_IsInternalAssignInSession(&in_session);
    // VARIANT_TRUE is -1, so a running assignment of Brick reads "Brick|-1|-1". The object asked
    // is created here, and must still show what the tool set.
    return tooltest::text(name.get()) + L"|" + std::to_wstring(apply) + L"|" + std::to_wstring(in_session);
}

std::vector<std::wstring> MaterialToolTest::sent() {
    std::vector<std::wstring> texts;
    for (const XrApSentString& s : xredSentStrings()) texts.push_back(s.text);
    return texts;
}

}  // namespace mattest
