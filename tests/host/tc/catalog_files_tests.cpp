// Catalogs as files: what is saved loads back the same, and a file that is no catalog is
// refused, left on disk as it is and reported while the other files load.
#include <functional>
#include <memory>
#include <string>

#include "tc_fixture.h"

using tctest::CatalogTest;
using tctest::read_file;
using tctest::write_file;

namespace {

// One id serves as the stock tool's item id, as its COM class id and as the stock tool id of each
// tool from make_tool, so a lookup by it finds the stock tool.
const GUID kStockClass = {0x6a1f2c3d, 0x1111, 0x4abc, {0x90, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07}};

// The new tool belongs to nobody until the caller adds it to a palette. With a null data the tool
// data is left untouched; otherwise the parsed element is appended to the node that GetToolData
// hands out, which changes the tool itself.
XrTcTool* make_tool(const wchar_t* name, const wchar_t* data) {
    auto* tool = new XrTcTool();
    tool->SetID(tctest::new_guid());
    tool->SetName(name);
    tool->SetDescription(std::wstring(name) + L" beschrieben");
    tool->SetStockToolID(kStockClass);
    tool->SetToolType(1);
    tool->GetImageList()->Add({L"RCDATA_32_CAMERA_TOOL", L"XrTpCatalogRes.dll", 32, 32});
    if (data) {
        hostcom::ref<IXMLDOMNode> node, added;
        EXPECT_EQ(Xr::eOk, tool->GetToolData(node.put()));
        EXPECT_EQ(S_OK, node->appendChild(tctest::parse_xml(data).get(), added.put()));
    }
    return tool;
}

// A tool catalog (a palette of three tools), a stock-tool catalog and a shape catalog, added to
// the manager. Answers the palette.
XrTcPalette* add_sample_catalogs(XrTcManager* m) {
    auto* stock = new XrTcStockTool();
    stock->SetID(kStockClass);
    stock->SetComClassID(kStockClass);
    stock->SetModuleFileName(L"XrVodozEZI.dll");
    // No id is set on this catalog, and the manager takes it all the same. The test of
    // re-registration checks that a catalog added this way has a nonzero id afterwards.
    auto* stocks = new XrTcCatalog();
    EXPECT_EQ(Xr::eOk, stocks->AddChild(stock));
    EXPECT_EQ(Xr::eOk, m->AddStockToolCatalog(stocks));

    auto* catalog = new XrTcCatalog();
    catalog->SetID(tctest::new_guid());
    catalog->SetName(L"CameraToolCatalog ");
    // Line break, tab, markup characters, both quotes and letters outside Latin-1 are the parts of
    // a text that careless escaping or encoding would change on the way through a file.
    catalog->SetDescription(L"zwei\nZeilen\t&<>\"' Ærø ☀ 日本");
    auto* palette = new XrTcPalette();
    palette->SetID(tctest::new_guid());
    palette->SetName(L"LEUCHTEN – Ärger");
    EXPECT_EQ(Xr::eOk, catalog->AddChild(palette));
    // The data carries what a rewrite of the XML could lose: a namespace prefix, a quote inside an
    // attribute, an empty attribute, doubled spaces and a CDATA section.
    XrTcTool* spot = make_tool(L"Spot ☀",
                               L"<Tool xmlns:v=\"urn:v\" v:a=\"1\" quote='&quot;' e=\"\"><Properties><ItemName>Ölfarbe</ItemName>"
                               L"<Deep><Deeper x=\"0.1\"> kept  spaces </Deeper><![CDATA[a<b]]></Deep></Properties></Tool>");
    spot->SetOverlayImageInfo({L"RCDATA_64_WEBLIGHT_BADGE", L"XrTpCatalogRes.dll", 32, 32});
    // 65535 is the largest side an image may have; the table of bad files below has 65536 refused.
    spot->GetImageList()->Add({L"RCDATA_16_SPOT", L"XrTpCatalogRes.dll", 16, 65535});
    EXPECT_EQ(Xr::eOk, palette->AddChild(make_tool(L"Punkt", L"<Tool/>")));
    EXPECT_EQ(Xr::eOk, palette->AddChild(make_tool(L"Fern", nullptr)));
    // Inserted at index 1 after two appends, so the order is Punkt, Spot, Fern. Callers rely on
    // ChildAt(1) being the spot, and order of creation would not give the same list.
    EXPECT_EQ(Xr::eOk, palette->InsertChild(spot, 1));
    EXPECT_EQ(Xr::eOk, m->AddCatalog(catalog));

    // The shape catalog comes from the manager and is already registered there, so it is filled in
    // place and not passed to AddCatalog.
    XrTcCatalog* shapes = m->GetShapeCatalog();
    auto* package = new XrTcPalette();
    package->SetID(tctest::new_guid());
    EXPECT_EQ(Xr::eOk, package->AddChild(make_tool(L"Form", L"<Tool><Shape/></Tool>")));
    EXPECT_EQ(Xr::eOk, shapes->AddChild(package));
    // The palette now belongs to its catalog. A load with flag 1 replaces the loaded items, so a
    // test that loads must keep the id and look the palette up again.
    return palette;
}

// Also true for a folder, and false whenever the attributes cannot be read, whatever the cause.
bool exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

TEST_F(CatalogTest, SavedCatalogsLoadBackWithEveryItemInOrderAndTheirToolData) {
    XrTcManager* m = manager();
    XrTcPalette* palette = add_sample_catalogs(m);
    // Added last, named first among the files: the order must come from the files' contents.
    auto* second = new XrTcCatalog();
    second->SetID({0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 2}});
    second->SetName(L"second");
    ASSERT_EQ(Xr::eOk, m->AddCatalog(second));
    // The id is copied out now because the loads below replace the tool it comes from.
    GUID spotId = palette->ChildAt(1)->GetID();
    std::wstring before = tctest::dump_all(m);
    // Makes sure that the dump includes tool data with its doubled spaces; otherwise the
    // comparison after the load could pass without covering them.
    ASSERT_NE(std::wstring::npos, before.find(L"kept  spaces"));

    // Every kind is written before it is read back: a load with flag 1 keeps only what the files
    // hold, so an unsaved catalog would be lost.
    for (int kind : {3, 2, 4}) ASSERT_EQ(Xr::eOk, m->SaveCatalogs(kind, 1)) << m->LastMessage();
    EXPECT_TRUE(exists(kind_folder(3) + L"\\" + tctest::guid_text(palette->GetParent()->GetID()) + L".xml"));
    for (int kind : {2, 3, 4}) ASSERT_EQ(Xr::eOk, m->LoadCatalogs(kind, 1)) << m->LastMessage();

    EXPECT_EQ(before, tctest::dump_all(m));
    XrTcCatalogItem* spot = m->FindItem(spotId);
    ASSERT_NE(nullptr, spot);
    EXPECT_EQ(XrTcCatalogItem::kTool, spot->GetItemType());
    XrTcCatalogItem* stock = m->FindStockTool(kStockClass);
    ASSERT_NE(nullptr, stock);
    EXPECT_EQ(XrTcCatalogItem::kStockTool, stock->GetItemType());
    // FindItem found this same id above, while FindStockTool answers stock tools only.
    EXPECT_EQ(nullptr, m->FindStockTool(spotId));
}

TEST_F(CatalogTest, ManagerFindsAcrossKindsReplacesReregisteredStockToolsAndRefusesDuplicates) {
    XrTcManager* m = manager();
    XrTcPalette* palette = add_sample_catalogs(m);
    EXPECT_EQ(palette, m->FindItem(palette->GetID()));
    EXPECT_EQ(palette->GetParent(), m->FindItem(palette->GetParent()->GetID()));
    XrTcCatalog* shapes = m->GetShapeCatalog();
    EXPECT_EQ(shapes, m->GetShapeCatalog());
    EXPECT_EQ(shapes->ChildAt(0), shapes->FindChild(shapes->ChildAt(0)->GetID(), 1));
    EXPECT_EQ(shapes->ChildAt(0)->ChildAt(0), m->FindItem(shapes->ChildAt(0)->ChildAt(0)->GetID()));

    // The module registers its stock tool again: the new catalog takes the old one's place.
    auto* again = new XrTcStockTool();
    again->SetID(kStockClass);
    again->SetModuleFileName(L"Neu.dll");
    auto* stocks = new XrTcCatalog();
    ASSERT_EQ(Xr::eOk, stocks->AddChild(again));
    ASSERT_EQ(Xr::eOk, m->AddStockToolCatalog(stocks));
    // The old catalog held just this one stock tool, so it goes once the tool is replaced: one
    // catalog before, one added, one gone.
    EXPECT_EQ(1, m->CatalogCount(XrTcManager::kStockToolCatalogs));
    EXPECT_EQ(again, m->FindStockTool(kStockClass));
    EXPECT_NE(GUID_NULL, stocks->GetID());

    // A refused catalog stays the caller's, so the unique_ptr frees it and only a bare pointer is
    // passed to the manager.
    std::unique_ptr<XrTcCatalog> duplicate = std::make_unique<XrTcCatalog>();
    // The id is taken from a palette, not from a catalog: ids must be unique over items of all
    // levels, not just among catalogs.
    duplicate->SetID(palette->GetID());
    EXPECT_EQ(Xr::eDuplicateRecordName, m->AddCatalog(duplicate.get()));
    EXPECT_NE(std::wstring(), m->LastMessage());
    // Kinds 2 to 4 are the ones saved and loaded in these tests; 5 and 1 lie just outside on
    // either side.
    EXPECT_EQ(Xr::eInvalidInput, m->SaveCatalogs(5, 1));
    EXPECT_EQ(Xr::eInvalidInput, m->LoadCatalogs(1, 1));

    // Without a folder of its own the manager keeps its files in the user's profile (the test
    // run names each program's own folder in XRTC_CATALOG_FOLDER).
    wchar_t named[MAX_PATH] = {};
    // The length is 0 when the variable is not set, and then there is nothing to put back. The
    // folder is copied into a string before the variable is restored, and the check comes last, so
    // a failure cannot leave the environment changed.
    const DWORD length = GetEnvironmentVariableW(L"XRTC_CATALOG_FOLDER", named, MAX_PATH);
    SetEnvironmentVariableW(L"XRTC_CATALOG_FOLDER", nullptr);
    m->SetCatalogFolder(nullptr);
    std::wstring folder = m->GetCatalogFolder();
    if (length) SetEnvironmentVariableW(L"XRTC_CATALOG_FOLDER", named);
    EXPECT_NE(std::wstring::npos, folder.find(L"\\VodozEZIHost\\Catalogs")) << folder;
    // Goes back to the fixture's folder, so that nothing later in this test's life works on the
    // user's profile.
    m->SetCatalogFolder(folder_.c_str());
}

// One module's catalog holds the stock tools of several tools; another registration of one of
// them takes that one's place and leaves the others where they are.
TEST_F(CatalogTest, ARegisteredStockToolReplacesOnlyItsNamesakeInASharedCatalog) {
    XrTcManager* m = manager();
    const GUID lights = tctest::new_guid(), material = tctest::new_guid(), camera = tctest::new_guid();
    // Item id and COM class id are the same here too. The caller owns the result until AddChild
    // takes it, and only the module name tells an old registration from a new one.
    auto stock_tool = [](const GUID& id, const wchar_t* module) {
        auto* stock = new XrTcStockTool();
        stock->SetID(id);
        stock->SetComClassID(id);
        stock->SetModuleFileName(module);
        return stock;
    };
    auto* shared = new XrTcCatalog();
    for (const GUID& id : {lights, material, camera}) ASSERT_EQ(Xr::eOk, shared->AddChild(stock_tool(id, L"Old.dll")));
    ASSERT_EQ(Xr::eOk, m->AddStockToolCatalog(shared));

    auto* cameraOnly = new XrTcCatalog();
    XrTcStockTool* newCamera = stock_tool(camera, L"New.dll");
    ASSERT_EQ(Xr::eOk, cameraOnly->AddChild(newCamera));
    ASSERT_EQ(Xr::eOk, m->AddStockToolCatalog(cameraOnly));
    EXPECT_EQ(newCamera, m->FindStockTool(camera));
    // The two others must still have the shared catalog as parent: being found is not enough,
    // since they could have been moved or copied elsewhere.
    for (const GUID& id : {lights, material}) {
        XrTcCatalogItem* kept = m->FindStockTool(id);
        ASSERT_NE(nullptr, kept);
        EXPECT_EQ(shared, kept->GetParent());
    }
    // Unlike a catalog emptied by a replacement, the shared one stays, going from three stock
    // tools to two, and the new catalog is counted beside it.
    EXPECT_EQ(2, m->CatalogCount(XrTcManager::kStockToolCatalogs));
    EXPECT_EQ(2, shared->ChildCount());

    // A catalog whose id is loaded elsewhere is refused before any stock tool leaves.
    auto* clash = new XrTcCatalog();
    clash->SetID(shared->GetID());
    ASSERT_EQ(Xr::eOk, clash->AddChild(stock_tool(lights, L"Clash.dll")));
    EXPECT_EQ(Xr::eDuplicateRecordName, m->AddStockToolCatalog(clash));
    // Had the lights tool been taken out before the id was checked, one tool would be left here,
    // and the refused catalog would have cost a registration.
    EXPECT_EQ(2, shared->ChildCount());
    // The refusal left the catalog with the caller, so it is deleted here.
    delete clash;

    // Saved and loaded again, every stock tool is still there.
    ASSERT_EQ(Xr::eOk, m->SaveCatalogs(2, 1)) << m->LastMessage();
    ASSERT_EQ(Xr::eOk, m->LoadCatalogs(2, 1)) << m->LastMessage();
    // Looked up by id only: after a load with flag 1 the pointers shared and newCamera no longer
    // stand for what is loaded.
    for (const GUID& id : {lights, material, camera}) EXPECT_NE(nullptr, m->FindStockTool(id));
}

TEST_F(CatalogTest, SaveWithFlagOneRemovesOnlyStaleFilesItWroteAndLoadWithFlagZeroOnlyAdds) {
    XrTcManager* m = manager();
    XrTcPalette* palette = add_sample_catalogs(m);
    GUID a = palette->GetParent()->GetID();
    auto* other = new XrTcCatalog();
    other->SetID(tctest::new_guid());
    GUID b = other->GetID();
    ASSERT_EQ(Xr::eOk, m->AddCatalog(other));
    ASSERT_EQ(Xr::eOk, m->SaveCatalogs(3, 1));

    // A file the manager never read is no stale file of its own: a save leaves it.
    std::wstring foreign = kind_folder(3) + L"\\{00000000-0000-0000-0000-000000000001}.xml";
    write_file(foreign, "foreign");
    ASSERT_EQ(Xr::eOk, m->SaveCatalogs(3, 0));
    ASSERT_EQ(Xr::eOk, m->SaveCatalogs(3, 1));
    EXPECT_EQ("foreign", read_file(foreign));

    // The stock-tool catalog it wrote is stale once a new registration took its place.
    std::wstring oldStock = kind_folder(2) + L"\\" + tctest::guid_text(m->CatalogAt(2, 0)->GetID()) + L".xml";
    ASSERT_EQ(Xr::eOk, m->SaveCatalogs(2, 1));
    // Without this check the later one would also pass if the file had never been written.
    ASSERT_TRUE(exists(oldStock));
    auto* again = new XrTcStockTool();
    again->SetID(kStockClass);
    auto* stocks = new XrTcCatalog();
    ASSERT_EQ(Xr::eOk, stocks->AddChild(again));
    ASSERT_EQ(Xr::eOk, m->AddStockToolCatalog(stocks));
    ASSERT_EQ(Xr::eOk, m->SaveCatalogs(2, 1));
    EXPECT_FALSE(exists(oldStock));
    // The stock tool has the same id in both registrations, but a file is named for its catalog,
    // so the new one gets a file of its own.
    EXPECT_TRUE(exists(kind_folder(2) + L"\\" + tctest::guid_text(stocks->GetID()) + L".xml"));
    // The text is no XML, so leaving it would make the loads of this kind below answer
    // eInvalidInput.
    DeleteFileW(foreign.c_str());

    // Only A's file, loaded; then B's file comes back and a load with flag 0 adds it alone.
    std::wstring bFile = kind_folder(3) + L"\\" + tctest::guid_text(b) + L".xml";
    // Outside the folder of the kind, so a load does not see the file while it lies here.
    std::wstring aside = folder_ + L"\\aside";
    ASSERT_TRUE(MoveFileW(bFile.c_str(), aside.c_str()));
    ASSERT_EQ(Xr::eOk, m->LoadCatalogs(3, 1));
    // Flag 1 drops what has no file any more: B was loaded until now and is gone with its file.
    ASSERT_EQ(1, m->CatalogCount(3));
    XrTcCatalogItem* loadedA = m->FindItem(a);
    ASSERT_NE(nullptr, loadedA);
    ASSERT_TRUE(MoveFileW(aside.c_str(), bFile.c_str()));
    ASSERT_EQ(Xr::eOk, m->LoadCatalogs(3, 0));
    EXPECT_EQ(2, m->CatalogCount(3));
    // The same pointer, not just the same id: A's file was in the folder too, and the load neither
    // rebuilt nor doubled the loaded catalog.
    EXPECT_EQ(loadedA, m->FindItem(a));
    EXPECT_NE(nullptr, m->FindItem(b));

    // A file it wrote and then could not read again is no longer its own to remove.
    write_file(bFile, "<XrTcCatalog format=\"1\" kind=\"9\"/>");
    EXPECT_EQ(Xr::eInvalidInput, m->LoadCatalogs(3, 1));
    EXPECT_EQ(nullptr, m->FindItem(b));
    ASSERT_EQ(Xr::eOk, m->SaveCatalogs(3, 1));
    // The save kept the file because the failed read ended the manager's claim to it, although it
    // had once written a file of this name.
    EXPECT_EQ("<XrTcCatalog format=\"1\" kind=\"9\"/>", read_file(bFile));
}

// Each bad file is laid beside a good set that is loaded. A load refuses it with its name and
// the reason and loads the good set all the same; the bad file stays on disk byte for byte,
// through saves too.
struct BadFile {
    // Also the last part of the test's name, so it must be unique in the table and made of
    // letters, digits and underscores.
    const char* what;
    std::string text;
    // Only a part of the message; the test searches for it, so the wording around it may change.
    const wchar_t* reason;
};

// googletest finds this through the type's own namespace when it prints a parameter. Without it
// the raw bytes of the struct would be shown.
void PrintTo(const BadFile& file, std::ostream* out) { *out << file.what; }

class RefusedCatalogFile : public CatalogTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(RefusedCatalogFile, IsReportedAndKeptWhileTheOthersLoad) {
    XrTcManager* m = manager();
    XrTcPalette* palette = add_sample_catalogs(m);
    GUID paletteId = palette->GetID();
    ASSERT_EQ(Xr::eOk, m->SaveCatalogs(3, 1));
    ASSERT_EQ(Xr::eOk, m->LoadCatalogs(3, 1));
    // Taken after the load, since the load replaced the palette that add_sample_catalogs answered.
    XrTcCatalogItem* loaded = m->FindItem(paletteId);
    std::wstring before = tctest::dump_all(m);

    const std::wstring bad = kind_folder(3) + L"\\bad.xml";
    write_file(bad, GetParam().text);
    // The error is reported with flag 0 as well, though nothing loaded is touched. With flag 1 the
    // items are built anew, so the check after that load compares dumps and not pointers.
    EXPECT_EQ(Xr::eInvalidInput, m->LoadCatalogs(3, 0));
    EXPECT_EQ(loaded, m->FindItem(paletteId)) << "a load that adds keeps what is loaded";
    EXPECT_EQ(Xr::eInvalidInput, m->LoadCatalogs(3, 1));
    std::wstring message = m->LastMessage();
    EXPECT_NE(std::wstring::npos, message.find(L"bad.xml")) << message;
    EXPECT_NE(std::wstring::npos, message.find(GetParam().reason)) << message;
    EXPECT_EQ(before, tctest::dump_all(m)) << "the good file loads";

    ASSERT_EQ(Xr::eOk, m->SaveCatalogs(3, 1)) << m->LastMessage();
    EXPECT_EQ(GetParam().text, read_file(bad));
    DeleteFileW(bad.c_str());
}

const std::string kId = "{5B0B7E2A-9C1D-4E55-8A44-0E8A0C6E1F01}";
// Uses kId and so must stand below it: objects at this level are initialized from top to bottom.
const std::string kItem = "<Item type=\"4\" id=\"" + kId + "\"/>";
// Only the opening tag. A case closes the element itself, or leaves it open to get a file that
// does not parse.
const std::string kOpen = "<XrTcCatalog format=\"1\" kind=\"3\">";

// A catalog holding `inner`.
std::string catalog_of(const std::string& inner) {
    // The catalog itself takes kId, so inner must use other ids unless a clash is wanted, as in
    // the case the_catalogs_id.
    return kOpen + "<Item type=\"4\" id=\"" + kId + "\">" + inner + "</Item></XrTcCatalog>";
}
// Type 2 is a palette and type 4 a catalog. A local variable named palette hides this function, so
// a test with one cannot call it.
std::string palette(const char* id, const std::string& inner = "") {
    return std::string("<Item type=\"2\" id=\"") + id + "\">" + inner + "</Item>";
}
// The sizes are texts, not numbers, so that a case can pass -1 or a value of 65537 digits.
std::string image(const char* width, const char* height) {
    return std::string("<Image resource=\"R\" module=\"M.dll\" width=\"") + width + "\" height=\"" + height + "\"/>";
}
const char kPal[] = "{5B0B7E2A-9C1D-4E55-8A44-0E8A0C6E1F02}";

std::string repeated(const std::string& piece, size_t n) {
    std::string out;
    out.reserve(piece.size() * n);
    for (size_t i = 0; i < n; ++i) out += piece;
    return out;
}
// Numbers the names a0, a1 and so on, because XML allows an attribute name only once per element;
// a repeated name would make the file unreadable and never reach the count.
std::string many_attributes(size_t n) {
    std::string attributes;
    for (size_t i = 0; i < n; ++i) attributes += " a" + std::to_string(i) + "=\"\"";
    return "<Name" + attributes + "/>";
}

// Limits are passed by as little as possible: 65537 characters against 65536, 257 attributes
// against 256. For many_elements, 100000 names plus the root and its item make 100002. In
// too_large the name alone is 16777217 bytes; it is also too long as a text, but the expected
// reason is the file's size, so that check must come first.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusedCatalogFile,
    ::testing::Values(
        BadFile{"unparsable", kOpen + "<Item", L"not readable as XML"},
        BadFile{"empty", "", L"not readable as XML"},
        BadFile{"other_root", "<Palette>" + kItem + "</Palette>", L"root element"},
        BadFile{"doctype", "<!DOCTYPE XrTcCatalog [<!ENTITY n \"x\">]>" + kOpen + kItem + "</XrTcCatalog>",
                L"document type declaration"},
        BadFile{"missing_id", kOpen + "<Item type=\"4\"/></XrTcCatalog>", L"no id"},
        BadFile{"bad_id", kOpen + "<Item type=\"4\" id=\"{not-a-guid}\"/></XrTcCatalog>", L"no GUID"},
        BadFile{"child_without_id", catalog_of("<Item type=\"2\"/>"), L"no id"},
        BadFile{"unknown_type", kOpen + "<Item type=\"7\" id=\"" + kId + "\"/></XrTcCatalog>", L"unknown type"},
        BadFile{"other_kind", "<XrTcCatalog format=\"1\" kind=\"2\">" + kItem + "</XrTcCatalog>", L"another kind"},
        BadFile{"unknown_kind", "<XrTcCatalog format=\"1\" kind=\"9\">" + kItem + "</XrTcCatalog>", L"another kind"},
        BadFile{"top_not_catalog", kOpen + "<Item type=\"2\" id=\"" + kId + "\"/></XrTcCatalog>", L"no catalog"},
        BadFile{"duplicate_ids", catalog_of(palette(kPal) + palette(kPal)), L"on more than one item"},
        BadFile{"many_duplicates", catalog_of(repeated(palette(kPal), 20000)), L"on more than one item"},
        BadFile{"the_catalogs_id", catalog_of(palette(kId.c_str())), L"on more than one item"},
        BadFile{"zero_id", catalog_of(palette("{00000000-0000-0000-0000-000000000000}")), L"all-zero id"},
        BadFile{"image_minus_one", catalog_of(palette(kPal, image("-1", "32"))), L"the size -1 x 32"},
        BadFile{"image_zero", catalog_of(palette(kPal, image("32", "0"))), L"the size 32 x 0"},
        BadFile{"image_65536", catalog_of(palette(kPal, image("65536", "32"))), L"the size 65536 x 32"},
        BadFile{"overlay_one_side", catalog_of(palette(kPal, "<Overlay resource=\"R\" module=\"M\" width=\"0\" height=\"16\"/>")),
                L"the size 0 x 16"},
        BadFile{"position_no_number", "<XrTcCatalog format=\"1\" kind=\"3\" position=\"first\">" + kItem + "</XrTcCatalog>",
                L"position is no number"},
        BadFile{"too_large", catalog_of("<Name>" + std::string((16u << 20) + 1, 'x') + "</Name>"), L"larger than"},
        BadFile{"long_name", catalog_of("<Name>" + std::string(65537, 'x') + "</Name>"), L"a text is longer than 65536"},
        BadFile{"long_attribute", catalog_of(palette(kPal, image(std::string(65537, '1').c_str(), "1"))),
                L"an attribute value is longer than 65536"},
        BadFile{"many_elements", catalog_of(repeated("<Name/>", 100000)), L"more than 100000 elements"},
        BadFile{"many_attributes", catalog_of(many_attributes(257)), L"more than 256 attributes"}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.what); });

// Text at the limits still loads, and references count as the characters they stand for.
TEST_F(CatalogTest, ACatalogAtTheLimitsLoadsAndSavesBack) {
    const std::wstring file = kind_folder(3) + L"\\limits.xml";
    // Nothing has been saved yet, so the folders are made by hand, the outer one first because
    // CreateDirectoryW makes one level only. It also fails on an existing folder, so these lines
    // demand a fresh start.
    ASSERT_TRUE(CreateDirectoryW(folder_.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW(kind_folder(3).c_str(), nullptr));
    // 65540 characters in the file but 65536 once &amp; is read as one, exactly the longest text
    // allowed.
    const std::string name = std::string(65535, 'x') + "&amp;";
    // An image of 0 x 0 is accepted, while a zero on one side only is refused. The attribute of
    // 70000 characters shows that the limit of 65536 does not apply inside tool data.
    write_file(file, catalog_of("<Name>" + name + "</Name>" +
                                palette(kPal, image("65535", "1") + image("0", "0") + "<Item type=\"1\" id=\"{5B0B7E2A-9C1D-4E55-8A44-0E8A0C6E1F03}\" "
                                              "stockTool=\"{5B0B7E2A-9C1D-4E55-8A44-0E8A0C6E1F04}\" toolType=\"1\">"
                                              "<ToolData a=\"" + std::string(70000, 'v') + "\"/></Item>")));
    ASSERT_EQ(Xr::eOk, manager()->LoadCatalogs(3, 1)) << manager()->LastMessage();
    ASSERT_EQ(1, manager()->CatalogCount(3));
    EXPECT_EQ(65536u, manager()->CatalogAt(3, 0)->GetName().size());
    std::wstring before = tctest::dump_all(manager());
    ASSERT_EQ(Xr::eOk, manager()->SaveCatalogs(3, 1)) << manager()->LastMessage();
    // The manager had read this file, so flag 1 lets the save remove it. Left in place, it would
    // bring the same ids a second time at the next load.
    EXPECT_FALSE(exists(file)) << "its content now lives in the file named for the catalog";
    ASSERT_EQ(Xr::eOk, manager()->LoadCatalogs(3, 1)) << manager()->LastMessage();
    EXPECT_EQ(before, tctest::dump_all(manager()));
}

// What would not load again is not written: the older file stays.
TEST_F(CatalogTest, ACatalogThatWouldNotLoadIsNotSaved) {
    XrTcManager* m = manager();
    XrTcPalette* palette = add_sample_catalogs(m);
    ASSERT_EQ(Xr::eOk, m->SaveCatalogs(3, 1));
    const std::wstring file = kind_folder(3) + L"\\" + tctest::guid_text(palette->GetParent()->GetID()) + L".xml";
    const std::string saved = read_file(file);
    const struct {
        const char* what;
        // Captures the test's locals by reference, so it may run only while the test does. The
        // setters take the bad values without complaint; it is the save that refuses them.
        std::function<void()> spoil;
        const wchar_t* reason;
    } cases[] = {
        {"long name", [&] { palette->SetName(std::wstring(65537, L'n')); }, L"a text is longer than 65536"},
        {"zero id", [&] { palette->ChildAt(0)->SetID(GUID_NULL); }, L"all-zero id"},
        {"shared id", [&] { palette->ChildAt(0)->SetID(palette->GetID()); }, L"on more than one item"},
        {"no image size", [&] { palette->GetImageList()->Add({L"R", L"M", 0, 16}); }, L"the size 0 x 16"},
    };
    for (const auto& c : cases) {
        // Name and id are copied before the damage and put back at the end of each round, so the
        // next case fails for its own reason and not for the one before.
        const GUID id = palette->ChildAt(0)->GetID();
        const std::wstring name = palette->GetName();
        c.spoil();
        EXPECT_EQ(Xr::eInvalidInput, m->SaveCatalogs(3, 1)) << c.what;
        EXPECT_NE(std::wstring::npos, std::wstring(m->LastMessage()).find(c.reason)) << m->LastMessage();
        // The refused save neither overwrote the older file nor removed it as stale, even with
        // flag 1.
        EXPECT_EQ(saved, read_file(file)) << c.what;
        palette->ChildAt(0)->SetID(id);
        palette->SetName(name);
        // Clearing restores the start, since the sample palette has no images of its own; only its
        // tools do.
        palette->GetImageList()->Clear();
    }
}
