// The material tool on a palette: made from a dropped library material, clicked (the material
// into the drawing, then the host's assignment through the scene data service), its menu, the
// copy marker and paste.
#include <cstdio>
#include <random>

#include "db/names/xrdb_reserved_strings.h"
#include "ed/XrApSentStrings.h"
#include "ed/XrEdTaskDialog.h"
#include "ed/XrEdUser.h"
#include "ed/xred_data_object.h"
#include "material_fixture.h"
#include "tool_fixture.h"
#include "tcplayer/tool_player.h"
#include "tcplayer/tool_site.h"
#include "pick_scene.h"
#include "materialtool/material_tool.h"
#include "materialtool/material_tool_data.h"
#include "materials/material_definitions.h"
#include "materialxml/material_xml_exporter.h"
#include "materialxml/material_xml_importer.h"
#include "definition_mutator.h"
#include "hostcom/xml_dom.h"
#include "db/database/XrDbDatabase.h"
#include "db/dictionaries/XrDbDictionary.h"
#include "db/materials/XrDbMaterial.h"
#include "module_under_test.h"
#include "refused_bstrs.h"

namespace {

using namespace mattest;

class MaterialTool : public MaterialToolTest {
protected:
    std::wstring item_name_text(const GUID& id) {
        com::com_ptr<IXMLDOMNode> data;
        item(id)->GetToolData(data.put());
        auto found = tooltest::select(data.get(), L"Properties/ItemName");
        com::unique_bstr text;
        if (found) found->get_text(text.put());
        return found ? tooltest::text(text.get()) : L"<none>";
    }
    static XrDbObjectId entity_material(XrDbObjectId id) {
        XrDbObjectPointer<XrDbEntity> e(id, XrDb::kForRead);
        return e ? e->materialId() : XrDbObjectId();
    }
};

TEST_F(MaterialTool, ADroppedLibraryMaterialBecomesAToolWithASwatchAndItsDefinition) {
    const GUID id = drop(L"Brick");
    ASSERT_NE(GUID_NULL, id);
    XrTcTool* tool = item(id);
    ASSERT_TRUE(tool);
    EXPECT_EQ(L"Brick", tool->GetName());
    EXPECT_EQ(CLSID_MaterialTool, tool->GetStockToolID());
    EXPECT_GE(tool->GetImageList()->Count(), 1);
    com::com_ptr<IXMLDOMNode> data;
    tool->GetToolData(data.put());
    // The definition is the sole child at this point. Properties/ItemName is not part of a fresh
    // drop; it comes with the click on a renamed item.
    EXPECT_EQ(L"Material", tooltest::child_names(data.get()));
    EXPECT_EQ(L"Brick", material_tool_data::material_name(data.get()));
    EXPECT_TRUE(material(L"Brick").isNull());  // the drawing is not touched by a drop
}

TEST_F(MaterialTool, TheReservedMaterialBecomesAToolOfItsLocalizedName) {
    const GUID id = drop(L"Global");
    ASSERT_NE(GUID_NULL, id);
    // The item shows the localized form of reserved name 11, although the material was dropped
    // under the name "Global".
    EXPECT_EQ(xrdbGetReservedString(11, true), item(id)->GetName());
}

TEST_F(MaterialTool, TheFirstClickCreatesTheMaterialAndStartsTheAssignment) {
    const GUID id = drop(L"Brick");
    // The drawing has no Brick yet, so no dialog comes up and no answer is queued for it.
    ASSERT_EQ(S_OK, click(id));
    EXPECT_EQ(std::vector<std::wstring>{L"Brick"}, material_names());
    EXPECT_EQ(L"Brick|-1|-1", service_state());
    // The assignment is started by sending the host one command text; the newline at its end
    // enters it as if typed.
    EXPECT_EQ(std::vector<std::wstring>{L"_MATERIALASSIGN\n"}, sent());
}

TEST_F(MaterialTool, TheSecondClickGoesThroughTheClashDialog) {
    const GUID id = drop(L"Brick");
    ASSERT_EQ(S_OK, click(id));
    xruser::clearLog();
    // The first click made Brick, so this one meets the clash. Copy gives the next free name, and
    // the assignment has to follow that name rather than the item's.
    xruser::push(XrEdAnswer::Button(xrtaskdialogs::kCopyButton));
    ASSERT_EQ(S_OK, click(id));
    EXPECT_EQ((std::vector<std::wstring>{L"Brick", L"Brick(1)"}), material_names());
    EXPECT_EQ(L"Brick(1)|-1|-1", service_state());
    // a cancelled dialog assigns nothing
    xredClearSentStrings();
    // resolve_name_clash answers an empty name for Cancel, which ends the click. The sent strings
    // are cleared just before, because the earlier clicks have each sent the command.
    xruser::push(XrEdAnswer::Cancel());
    ASSERT_EQ(S_OK, click(id));
    EXPECT_TRUE(sent().empty());
}

TEST_F(MaterialTool, ARenamedItemKeepsItsNameInTheToolDataAndMakesThatMaterial) {
    const GUID id = drop(L"Brick");
    // The rename touches the item alone. The click writes the new name into the tool data and
    // creates the material under it, though the definition came from the library's Brick.
    item(id)->SetName(L"Red brick");
    ASSERT_EQ(S_OK, click(id));
    EXPECT_EQ(L"Red brick", item_name_text(id));
    EXPECT_EQ(std::vector<std::wstring>{L"Red brick"}, material_names());
    EXPECT_EQ(L"Red brick|-1|-1", service_state());
}

// A text the module cannot allocate is no success: the click stops there, leaves the item's tool
// data as it was and starts no assignment.
TEST_F(MaterialTool, AClickWhoseTextCannotBeAllocatedFailsAndStartsNothing) {
    const struct {
        const char* what;
        const wchar_t* library;
        const wchar_t* rename;  // the item's new name; null: none
        const wchar_t* refused;
    } cases[] = {
        {"the material's name for the assignment", L"Brick", nullptr, L"Brick"},
        {"the item's new name", L"Oak", L"Red oak", L"Red oak"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const GUID id = drop(c.library);
        ASSERT_NE(GUID_NULL, id);
        if (c.rename) item(id)->SetName(c.rename);
        xredClearSentStrings();
        {
            // The refusal ends with this block, before the checks below read the item's data.
            testing_support::refused_bstrs refused(testing_support::the_module().module,
                                                   [&](std::wstring_view text) { return text == c.refused; });
            click(id);  // the click answers S_OK whatever its command does
            // As the click's result tells nothing, the count shows that the refused text was
            // really asked for. Without it, an empty list of sent strings could come from a click
            // that never got that far.
            EXPECT_GT(refused.refused(), 0);
        }
        EXPECT_TRUE(sent().empty());
        // Holds for the renamed item too: no half-written ItemName element stays behind.
        EXPECT_EQ(L"<none>", item_name_text(id));
    }
}

// The same for the ID of the item a drop has made: the drop fails rather than hand out no ID.
TEST_F(MaterialTool, ADropWhoseItemIdCannotBeAllocatedFails) {
    // The steps of drop() are written out here because that helper expects S_OK from Drop.
    auto data = library_data(L"Brick");
    auto target = dropper.try_query<IVeloToolDropTarget>();
    DWORD accept = 0, result = 0;
    ASSERT_EQ(S_OK, target->DragEnter(data.get(), 0, POINT{1, 1}, &accept));
    com::unique_variant items;
    // Only the text of an item already in the catalogs: the new item's ID.
    testing_support::refused_bstrs refused(testing_support::the_module().module, [](std::wstring_view text) {
        GUID id = GUID_NULL;
        // A GUID in braces is 38 characters long: 32 digits, 4 hyphens and 2 braces. The view is
        // copied to a string since CLSIDFromString needs a terminated text.
        return text.size() == 38 && SUCCEEDED(CLSIDFromString(std::wstring(text).c_str(), &id)) &&
               XrTcGetManager()->FindItem(id);
    });
    EXPECT_EQ(E_OUTOFMEMORY,
              target->Drop(data.get(), 0, POINT{1, 1}, &result, CLSID_MaterialTool, palette->GetID(), items.put()));
    // Exactly one refusal: the drop gives up at the first failed allocation and does not ask for
    // the ID again.
    EXPECT_EQ(1, refused.refused());
}

// A body that cannot be searched for is not taken as a tool data without a name.
TEST_F(MaterialTool, ThePropertiesOfAToolWhoseBodyCannotBeSearchedForFail) {
    const GUID id = drop(L"Brick");
    xrtcplayer::tool_player player;
    ASSERT_EQ(S_OK, player.open(id));
    // Set up after the player has opened the tool, so that loading it is not disturbed. The
    // refused text is the search path itself, which makes the search fail instead of finding
    // nothing.
    testing_support::refused_bstrs refused(testing_support::the_module().module,
                                           [](std::wstring_view text) { return text == L".//ArchitecturalMaterial"; });
    VARIANT_BOOL changed = VARIANT_FALSE;
    // Tool data without a name answers E_FAIL; a search that could not be made has to keep its own
    // error.
    EXPECT_EQ(E_OUTOFMEMORY, player.tool()->EditProperties(0, VARIANT_TRUE, &changed));
    EXPECT_EQ(1, refused.refused());
}

TEST_F(MaterialTool, TheAddOnlyCommandBringsTheMaterialAndStartsNothing) {
    const GUID id = drop(L"Oak");
    // Command 1 is the one that adds the material; it leaves the sent strings empty.
    ASSERT_EQ(S_OK, run_menu_command(id, 1));
    EXPECT_EQ(std::vector<std::wstring>{L"Oak"}, material_names());
    EXPECT_TRUE(sent().empty());
    // the apply command then settles the clash and starts the assignment
    xruser::push(XrEdAnswer::Button(xrtaskdialogs::kCopyButton));
    // Oak is in the drawing from the first command, so the apply command meets a clash, and the
    // queued Copy answer turns it into "Oak(1)".
    ASSERT_EQ(S_OK, run_menu_command(id, 0));
    EXPECT_EQ(L"Oak(1)|-1|-1", service_state());
    EXPECT_EQ(std::vector<std::wstring>{L"_MATERIALASSIGN\n"}, sent());
}

// Released over the drawing, the tool leaves the release to the palette, which executes it with
// the packed pixel: the box under the pixel takes the material, and no assignment starts.
TEST_F(MaterialTool, AReleaseOverTheDrawingAppliesTheMaterialUnderThePixelWithoutTheCommand) {
    const GUID id = drop(L"Brick");
    const XrDbObjectId box = pick_scene::addBox(doc, {0, 0, 0}, 20, 20, 10);
    xrtcplayer::tool_player player;
    ASSERT_EQ(S_OK, player.open(id));
    com::com_ptr<IVeloToolDragSource> source;
    ASSERT_EQ(S_OK, player.tool()->QueryInterface(IID_IVeloToolDragSource, source.put_void()));
    // An arbitrary non-zero start value: a tool that answers E_NOTIMPL must leave the caller's
    // effect as it is, which the check for 7 shows.
    DWORD effect = 7;
    EXPECT_EQ(E_NOTIMPL, source->QueryDragEffect(0, 0, POINT{430, 270}, &effect));
    EXPECT_EQ(7u, effect);
    ASSERT_EQ(S_OK, player.release_in_drawing(POINT{430, 270})) << player.failure();  // world (5, 5)
    // Needed before the comparison below, since two null IDs would compare equal there and hide
    // that neither the material nor the assignment exists.
    EXPECT_FALSE(material(L"Brick").isNull());
    EXPECT_EQ(material(L"Brick"), entity_material(box));
    EXPECT_TRUE(sent().empty());
}

// The text as a tool's data, or null when it is no well-formed XML.
com::com_ptr<IXMLDOMNode> parsed_tool_data(const std::wstring& material_xml) {
    com::com_ptr<IXMLDOMDocument> doc;
    if (FAILED(CoCreateInstance(hostcom::xml::kDomDocument60, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument,
                                doc.put_void())))
        return {};
    auto text = com::make_bstr(L"<ToolData>" + material_xml + L"</ToolData>");
    VARIANT_BOOL loaded = VARIANT_FALSE;
    com::com_ptr<IXMLDOMElement> root;
    // loadXML answers S_FALSE for text that does not parse, which counts as a success code, so the
    // result is compared with S_OK. The null answer lets the caller skip such input instead of
    // failing on it.
    if (doc->loadXML(text.get(), &loaded) != S_OK || !loaded || doc->get_documentElement(root.put()) != S_OK) return {};
    return root.try_query<IXMLDOMNode>(IID_IXMLDOMNode);
}

std::wstring replaced(std::wstring text, const std::wstring& from, const std::wstring& to) {
    // The search goes on behind the inserted text, so a replacement that contains what it replaces
    // ends: `red="` becomes `red="9` once at each place. `from` must not be empty, as an empty
    // text is found at every position.
    for (size_t at = text.find(from); at != std::wstring::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The tool's load, its click and an import of the text decide alike what a definition is: two
// definitions in one tool's data, prefixed or namespaced names, definitions beyond the limits and
// values the importer refuses are refused by each, a plain definition taken by each.
TEST_F(MaterialTool, TheLoadTheClickAndTheImportRefuseTheSameDefinitions) {
    com::com_ptr<IXMLDOMNode> good = definition(L"Brick");
    com::unique_bstr xml;
    ASSERT_EQ(S_OK, tooltest::select(good.get(), L"Material")->get_xml(xml.put()));
    const std::wstring m = tooltest::text(xml.get());
    // Swaps the empty map list for one with n entries; with n = 2 the list holds two TextureEntry
    // elements. The text around it stays that of the plain definition.
    auto entries = [&](int n) {
        std::wstring list = L"<MapList><textures>";
        for (int i = 0; i < n; ++i) list += L"<TextureEntry/>";
        return replaced(m, L"<MapList/>", list + L"</textures></MapList>");
    };
    // Without an empty map list in the export, entries() would change nothing, and the case with
    // 20000 elements would silently be the plain definition.
    ASSERT_NE(std::wstring::npos, m.find(L"<MapList/>"));
    // Both tags get the prefix and the prefix is declared, so the text stays well-formed and what
    // is refused is the name, not the XML.
    const std::wstring prefixed = replaced(replaced(m, L"<body>", L"<p:body xmlns:p=\"urn:p\">"), L"</body>", L"</p:body>");
    // Each row changes one thing in the same plain definition. The long attribute gets 1024 * 1024
    // + 1 = 1048577 characters in front of its own text. The colour row puts a 9 before each red,
    // so 200 becomes 9200, far above the 255 a byte can hold.
    const struct {
        const char* what;
        std::wstring text;  // the tool data's children, and the text handed to the import
        bool taken;
    } cases[] = {
        {"a plain definition", m, true},
        {"two definitions", m + m, false},
        {"a prefixed element", prefixed, false},
        {"a namespaced definition", replaced(m, L"<Material ", L"<Material xmlns=\"urn:m\" "), false},
        {"an attribute beyond the limit",
         replaced(m, L"description=\"", L"description=\"" + std::wstring(1024 * 1024 + 1, L'x')), false},
        {"a hundred texture entries", entries(100), true},
        {"more elements than the limit", entries(20000), false},
        {"a colour no byte holds", replaced(m, L"red=\"", L"red=\"9"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        com::com_ptr<IXMLDOMNode> data = tool_data_of(c.text);
        ASSERT_TRUE(data);
        // A new tool for each row, so that an earlier load cannot influence the answer.
        auto tool = make_tool();
        EXPECT_EQ(c.taken ? S_OK : E_INVALIDARG, tool->Load(data.get()));
        XrDbObjectId id;
        // For a refused row this is strict on both answers: a true result fails it, and so does a
        // false result that still leaves an ID behind.
        EXPECT_EQ(c.taken, material_defs::create_material_with_library_data(data.get(), L"Gate", &id) || !id.isNull());
        {
            // The import is tried in a drawing of its own, apart from the click's. The material is
            // declared after the drawing and therefore closed before the drawing goes away.
            XrDbDatabase other;
            XrDbObjectId imported;
            {
                // The importer fills a material that already exists, so an empty one is added
                // first. The block closes the dictionary before that material is opened for
                // writing.
                XrDbObjectPointer<XrDbDictionary> dict(other.materialDictionaryId(), XrDb::kForWrite);
                ASSERT_EQ(Xr::eOk, dict->setAt(L"Text", new XrDbMaterial, imported));
            }
            XrDbObjectPointer<XrDbMaterial> target(imported, XrDb::kForWrite);
            // The importer gets the bare text without the ToolData element that the load and the
            // click see; two definitions are then a text with two roots.
            EXPECT_EQ(c.taken, CMaterialXmlImporter(target.get(), std::wstring_view(c.text)).import());
        }
        EXPECT_EQ(c.taken, !material(L"Gate").isNull());
        // Gate is taken out again so that the next row starts without it. Left in place, it would
        // make a refused row look as if it had been taken.
        if (!material(L"Gate").isNull()) {
            XrDbObjectPointer<XrDbDictionary> dict(doc->database()->materialDictionaryId(), XrDb::kForWrite);
            dict->remove(L"Gate");
        }
    }
}

// The click's import onto a material the drawing already has: a definition the importer refuses
// leaves that material as it was and answers no id; one it takes fills the material.
TEST_F(MaterialTool, TheClickOntoTheDrawingsMaterialTakesTheDefinitionWholeOrNotAtAll) {
    XrDbObjectId target;
    // This is the material that the rows work on, made with the default red of 200 that a refused
    // row has to leave in place.
    ASSERT_TRUE(material_defs::create_material_from_definition(
        doc->database(), material_defs::definition_of(definition(L"Gate").get()).get(), L"Gate", &target));
    // Reads through the ID and not the name, so a material put in the old one's place would not
    // pass for it.
    auto diffuse_red = [&] {
        XrDbObjectPointer<XrDbMaterial> m(target, XrDb::kForRead);
        XrGiMaterialColor colour;
        XrGiMaterialMap map;
        m->diffuse(colour, map);
        return colour.color().red();
    };
    ASSERT_EQ(200, diffuse_red());
    com::unique_bstr xml;
    ASSERT_EQ(S_OK, tooltest::select(definition(L"Gate", 90).get(), L"Material")->get_xml(xml.put()));
    const std::wstring m = tooltest::text(xml.get());
    // The order matters: the refused rows expect the first red of 200, so the row that is taken
    // and changes it to 90 comes last.
    const struct {
        const char* what;
        std::wstring text;
        bool taken;
    } cases[] = {
        {"a colour no byte holds", replaced(m, L"red=\"", L"red=\"9"), false},
        {"two definitions", m + m, false},
        {"another colour", m, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        XrDbObjectId id;
        EXPECT_EQ(c.taken, material_defs::create_material_with_library_data(tool_data_of(c.text).get(), L"Gate", &id));
        // A taken definition answers the ID the material had before: it is refilled in place and
        // not replaced by a new object.
        EXPECT_EQ(c.taken ? target : XrDbObjectId(), id);
        EXPECT_EQ(c.taken ? 90 : 200, diffuse_red());
    }
    EXPECT_EQ(std::vector<std::wstring>{L"Gate"}, material_names());
}

// Damaged definitions as a tool's data, brought into the drawing as a click brings them: one
// onto the drawing's existing material, one as a new material. A refused one changes nothing in
// the drawing (the existing material exports as before, no material is added); none crashes.
TEST_F(MaterialTool, DamagedDefinitionsBroughtIntoTheDrawingAreAllOrNothing) {
    // With a fixed seed std::mt19937 gives the same numbers in each run, so an input number from a
    // failure message can be found again.
    constexpr unsigned kSeed = 20270104;
    constexpr int kInputs = 2000;
    std::vector<std::wstring> seeds;
    // The starting texts come from real drops, so the mutations begin at complete definitions as
    // the tool stores them.
    for (const wchar_t* library : {L"Brick", L"Oak"}) {
        com::com_ptr<IXMLDOMNode> data;
        item(drop(library))->GetToolData(data.put());
        com::unique_bstr xml;
        ASSERT_EQ(S_OK, tooltest::select(data.get(), L"Material")->get_xml(xml.put()));
        seeds.push_back(tooltest::text(xml.get()));
    }
    XrDbDatabase* db = doc->database();
    XrDbObjectId target;
    com::com_ptr<IXMLDOMNode> seed = tool_data_of(seeds[0]);
    ASSERT_TRUE(material_defs::create_material_from_definition(db, material_defs::definition_of(seed.get()).get(),
                                                                L"Target", &target));
    // Turns a material into comparable text. The identifiers are taken out so that they do not
    // count as a difference between two exports. An exporter without a result gives an empty text.
    auto exported = [&](XrDbObjectId id) {
        XrDbObjectPointer<XrDbMaterial> m(id, XrDb::kForRead);
        CMaterialXmlExporter exporter(m.get());
        auto root = exporter.export_definition();
        com::unique_bstr text;
        if (root) exporter.serializer()->write(mxml::dispatch_variant(root.get()), text.put());
        return definition_fuzz::withoutIdentifiers(tooltest::text(text.get()));
    };
    std::mt19937 random(kSeed);
    definition_fuzz::Mutator mutator(random);
    int tried = 0, taken = 0;
    for (int i = 0; i < kInputs; ++i) {
        bool mustRefuse = false;
        // Even inputs start from Brick, odd ones from Oak. The mutator sets `mustRefuse` for a
        // change that may not be accepted.
        const std::wstring text = mutator.mutate(seeds[i % 2], mustRefuse);
        com::com_ptr<IXMLDOMNode> data = parsed_tool_data(text);
        // Text that is no XML never reaches the material code, so it is left out of the count of
        // tried inputs.
        if (!data) continue;  // no tool data at all
        ++tried;
        const std::string where = "input " + std::to_string(i);
        // Taken anew for each input, because a definition that was accepted earlier has changed
        // Target since.
        const std::wstring before = exported(target);
        const size_t materials = material_names().size();
        com::com_ptr<IXMLDOMNode> element = material_defs::definition_of(data.get());
        // The number makes the name new in the drawing, so the second call has to create a
        // material while the first refills Target.
        const std::wstring fresh = L"Fresh" + std::to_wstring(i);
        const bool onto = material_defs::create_material_from_definition(db, element.get(), L"Target", nullptr);
        const bool added = material_defs::create_material_from_definition(db, element.get(), fresh.c_str(), nullptr);
        // The same element has to get the same answer whether it goes onto an existing material or
        // into a new one.
        EXPECT_EQ(onto, added) << where;
        if (mustRefuse) {
            EXPECT_FALSE(onto) << where;
        }
        if (onto) {
            ++taken;
            // What damaged input looks like after it is taken is not fixed; the material merely
            // has to be exportable still.
            EXPECT_FALSE(exported(target).empty()) << where;
            continue;
        }
        // After a refusal Target exports exactly as before and the number of materials is
        // unchanged, so the attempt under the new name left no empty entry.
        EXPECT_EQ(before, exported(target)) << where;
        EXPECT_EQ(materials, material_names().size()) << where;
        // Stops at the first refused input after a failure, since later inputs would work on a
        // drawing that is already wrong.
        if (HasFailure()) break;
    }
    std::printf("material definitions into the drawing: %d of %d inputs were tool data (seed %u), %d taken\n", tried,
                kInputs, kSeed, taken);
    // Both bounds are needed: a run in which nothing was taken, or nothing was refused, would have
    // tested half of the rule.
    EXPECT_GT(taken, 0);
    EXPECT_LT(taken, tried);
}

TEST_F(MaterialTool, ACopyCarriesOnlyTheMarkerWhichPasteRefuses) {
    com::com_ptr<IDataObject> data;
    ASSERT_EQ(S_OK, xredCreateDataObject(data.put()));
    auto copy = dropper.try_query<IVeloToolCopyPaste>();
    ASSERT_EQ(S_OK, copy->Copy(0, data.get()));
    std::vector<unsigned char> bytes;
    const UINT marker = RegisterClipboardFormatW(CMaterialTool::kMarkerFormat);
    ASSERT_EQ(S_OK, xredGetDataBytes(data.get(), static_cast<CLIPFORMAT>(marker), bytes));
    // The four bytes are the number 1 as a 32-bit little-endian value.
    EXPECT_EQ((std::vector<unsigned char>{1, 0, 0, 0}), bytes);
    // Starts as true, so the false that is expected has to be written by the tool.
    VARIANT_BOOL can = VARIANT_TRUE;
    EXPECT_EQ(S_OK, copy->CanPaste(data.get(), &can));
    EXPECT_EQ(VARIANT_FALSE, can);
    com::unique_variant items;
    EXPECT_EQ(E_NOTIMPL, copy->Paste(CLSID_MaterialTool, palette->GetID(), data.get(), items.put()));
    // A null data object answers E_FAIL here, not the E_POINTER that the tool gives for null out
    // pointers.
    EXPECT_EQ(E_FAIL, copy->Copy(0, nullptr));
}

TEST_F(MaterialTool, PastedLibraryDataMakesATool) {
    auto data = library_data(L"Glass");
    auto copy = dropper.try_query<IVeloToolCopyPaste>();
    // The opposite start value to the marker test, for the same reason: the answer has to come
    // from the call.
    VARIANT_BOOL can = VARIANT_FALSE;
    EXPECT_EQ(S_OK, copy->CanPaste(data.get(), &can));
    EXPECT_EQ(VARIANT_TRUE, can);
    com::unique_variant items;
    EXPECT_EQ(S_OK, copy->Paste(CLSID_MaterialTool, palette->GetID(), data.get(), items.put()));
    EXPECT_EQ(L"Glass", child_names());
}

TEST_F(MaterialTool, ThePropertiesDialogRenamesTheItemAndTellsWhetherItWasAccepted) {
    const GUID id = drop(L"Brick");
    xrtcplayer::tool_player player;
    ASSERT_EQ(S_OK, player.open(id));
    // The two values are the dialog's fields in order, the name first and then the description.
    xruser::push(XrEdAnswer::Values({L"Wall brick", L"For walls"}));
    VARIANT_BOOL changed = VARIANT_FALSE;
    ASSERT_EQ(S_OK, player.tool()->EditProperties(0, VARIANT_TRUE, &changed));
    EXPECT_EQ(VARIANT_TRUE, changed);
    EXPECT_EQ(L"Wall brick", item(id)->GetName());
    EXPECT_EQ(L"For walls", item(id)->GetDescription());
    xruser::push(XrEdAnswer::Cancel());
    // Cancelling is no error: the call answers S_OK and resets `changed`, which still holds true
    // from the first round.
    ASSERT_EQ(S_OK, player.tool()->EditProperties(0, VARIANT_TRUE, &changed));
    EXPECT_EQ(VARIANT_FALSE, changed);
    // without a name in its data the dialog is not shown
    com::com_ptr<IXMLDOMNode> data;
    item(id)->GetToolData(data.put());
    com::com_ptr<IXMLDOMNode> definition = tooltest::select(data.get(), L"Material"), removed;
    // The removal has to reach the data the open tool works with, or the call below would still
    // find the name and show a dialog for which no answer is queued.
    data->removeChild(definition.get(), removed.put());
    EXPECT_EQ(E_FAIL, player.tool()->EditProperties(0, VARIANT_TRUE, &changed));
}

TEST_F(MaterialTool, RegeneratingTheImageReplacesTheSwatchFromTheDefinition) {
    const GUID id = drop(L"Oak");
    const int images = item(id)->GetImageList()->Count();
    ASSERT_GE(images, 1);
    xrtcplayer::tool_player player;
    ASSERT_EQ(S_OK, player.open(id));
    com::com_ptr<IVeloTool2> tool2;
    ASSERT_EQ(S_OK, player.tool()->QueryInterface(IID_IVeloTool2, tool2.put_void()));
    EXPECT_EQ(S_OK, tool2->RegenerateImage());
    // The same count as before shows that the new swatch took the old one's place instead of being
    // added next to it.
    EXPECT_EQ(images, item(id)->GetImageList()->Count());
    EXPECT_TRUE(material(L"Oak").isNull());  // made in a scratch drawing only
}

TEST_F(MaterialTool, NullOutPointersAnswerEPointer) {
    auto copy = dropper.try_query<IVeloToolCopyPaste>();
    EXPECT_EQ(E_POINTER, copy->CanPaste(nullptr, nullptr));
    // The library data is good, so the null out pointer alone causes the refusal. The empty
    // palette at the end shows that it is checked before an item is made.
    EXPECT_EQ(E_POINTER, copy->Paste(CLSID_MaterialTool, palette->GetID(), library_data(L"Oak").get(), nullptr));
    EXPECT_EQ(E_POINTER, dropper->GetToolFlags(nullptr));
    auto categories = dropper.try_query<IXrPiCategorizeProperties>();
    EXPECT_EQ(E_POINTER, categories->MapPropertyToCategory(1, nullptr));
    EXPECT_EQ(L"", child_names());
}

}  // namespace
