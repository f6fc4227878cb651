// Catalogs as files: what is saved loads back the same, and a file that is no catalog is
// refused without touching what is loaded.
#include <memory>
#include <string>

#include "tc_fixture.h"

using tctest::CatalogTest;

namespace {

// One GUID serves as the stock tool's id, as its COM class and as the stock tool the sample tools
// refer to, so FindStockTool can be asked with it.
const GUID kStockClass = {0x6a1f2c3d, 0x1111, 0x4abc, {0x90, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07}};

// The tool gets a fresh id on each call, so tests compare dumps taken before and after instead of
// fixed text. Null data leaves the tool without added tool data, which is a case of its own for
// saving.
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
        // GetToolData answers the node that holds the data; the parsed XML is appended beneath it.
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
    auto* stocks = new XrTcCatalog();
    EXPECT_EQ(Xr::eOk, stocks->AddChild(stock));
    EXPECT_EQ(Xr::eOk, m->AddStockToolCatalog(stocks));

    auto* catalog = new XrTcCatalog();
    catalog->SetID(tctest::new_guid());
    catalog->SetName(L"CameraToolCatalog ");
    // These characters are hard to carry through XML: markup signs, both quotes, letters outside
    // ASCII, and a newline and tab that a parser turns into spaces when they stand unescaped in an
    // attribute. The trailing space in the name above has to survive too.
    catalog->SetDescription(L"zwei\nZeilen\t&<>\"' Ærø ☀ 日本");
    auto* palette = new XrTcPalette();
    palette->SetID(tctest::new_guid());
    palette->SetName(L"LEUCHTEN – Ärger");
    EXPECT_EQ(Xr::eOk, catalog->AddChild(palette));
    // The data covers what a careless round trip loses: a prefixed attribute with its namespace,
    // an empty attribute, a quote inside a value, doubled spaces and a CDATA section.
    XrTcTool* spot = make_tool(L"Spot ☀",
                               L"<Tool xmlns:v=\"urn:v\" v:a=\"1\" quote='&quot;' e=\"\"><Properties><ItemName>Ölfarbe</ItemName>"
                               L"<Deep><Deeper x=\"0.1\"> kept  spaces </Deeper><![CDATA[a<b]]></Deep></Properties></Tool>");
    spot->SetOverlayImageInfo({L"RCDATA_64_WEBLIGHT_BADGE", L"XrTpCatalogRes.dll", 32, 32});
    // A second image beside the one from make_tool; its negative height must keep its sign.
    spot->GetImageList()->Add({L"RCDATA_16_SPOT", L"XrTpCatalogRes.dll", 16, -16});
    EXPECT_EQ(Xr::eOk, palette->AddChild(make_tool(L"Punkt", L"<Tool/>")));
    EXPECT_EQ(Xr::eOk, palette->AddChild(make_tool(L"Fern", nullptr)));
    // Inserted between the two tools already there, so the order is Punkt, Spot, Fern. Tests rely
    // on this when they take ChildAt(1) for the spot.
    EXPECT_EQ(Xr::eOk, palette->InsertChild(spot, 1));
    EXPECT_EQ(Xr::eOk, m->AddCatalog(catalog));

    // The shape catalog is not created here but asked from the manager, which owns one and answers
    // the same object each time.
    XrTcCatalog* shapes = m->GetShapeCatalog();
    auto* package = new XrTcPalette();
    package->SetID(tctest::new_guid());
    EXPECT_EQ(Xr::eOk, package->AddChild(make_tool(L"Form", L"<Tool><Shape/></Tool>")));
    EXPECT_EQ(Xr::eOk, shapes->AddChild(package));
    return palette;
}

// Writes the bytes as they are, without conversion or byte order mark, and replaces a file of the
// same name. A failed ASSERT leaves only this helper, not the test that called it.
void write_file(const std::wstring& path, const std::string& bytes) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    DWORD written = 0;
    WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(h);
}

// True for a folder as well as for a file.
bool exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

TEST_F(CatalogTest, SavedCatalogsLoadBackWithEveryItemInOrderAndTheirToolData) {
    XrTcManager* m = manager();
    XrTcPalette* palette = add_sample_catalogs(m);
    // Added last, named first among the files: the order must come from the files' contents.
    auto* second = new XrTcCatalog();
    // Files are named after the catalog's id, so this nearly all-zero id sorts before a random
    // one.
    second->SetID({0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 2}});
    second->SetName(L"second");
    ASSERT_EQ(Xr::eOk, m->AddCatalog(second));
    // Ids are kept by value because a load with flag 1 puts new objects in place of the old ones;
    // the palette pointer must not be used after it.
    GUID spotId = palette->ChildAt(1)->GetID();
    std::wstring before = tctest::dump_all(m);
    // Makes sure the dump contains the tool data. Otherwise the equality below could hold even if
    // that data were lost.
    ASSERT_NE(std::wstring::npos, before.find(L"kept  spaces"));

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
    // A tool's id is not found here, since the search covers stock tools alone.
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
    // Looking up an item by id reaches through the shape catalog down to a tool inside its
    // package.
    EXPECT_EQ(shapes->ChildAt(0)->ChildAt(0), m->FindItem(shapes->ChildAt(0)->ChildAt(0)->GetID()));

    // The module registers its stock tool again: the new catalog takes the old one's place.
    auto* again = new XrTcStockTool();
    again->SetID(kStockClass);
    again->SetModuleFileName(L"Neu.dll");
    auto* stocks = new XrTcCatalog();
    ASSERT_EQ(Xr::eOk, stocks->AddChild(again));
    ASSERT_EQ(Xr::eOk, m->AddStockToolCatalog(stocks));
    // One catalog is left, not two, and the class leads to the new object.
    EXPECT_EQ(1, m->CatalogCount(XrTcManager::kStockToolCatalogs));
    EXPECT_EQ(again, m->FindStockTool(kStockClass));
    // The catalog was added without SetID and has an id afterwards.
    EXPECT_NE(GUID_NULL, stocks->GetID());

    // A refused catalog stays with the caller, so the unique_ptr frees it. The clash is with the
    // id of a palette, not of a catalog: ids must differ across levels.
    std::unique_ptr<XrTcCatalog> duplicate = std::make_unique<XrTcCatalog>();
    duplicate->SetID(palette->GetID());
    EXPECT_EQ(Xr::eDuplicateRecordName, m->AddCatalog(duplicate.get()));
    EXPECT_NE(std::wstring(), m->LastMessage());
    // The kinds saved and loaded in these tests are 2, 3 and 4; the numbers on either side are
    // refused.
    EXPECT_EQ(Xr::eInvalidInput, m->SaveCatalogs(5, 1));
    EXPECT_EQ(Xr::eInvalidInput, m->LoadCatalogs(1, 1));

    // Without a folder of its own the manager keeps its files in the user's profile (the test
    // run names each program's own folder in XRTC_CATALOG_FOLDER).
    wchar_t named[MAX_PATH] = {};
    // The length is 0 if the variable is not set, and then there is nothing to put back. The
    // variable is restored before the expectation, and the manager gets the fixture's folder again
    // at the end.
    const DWORD length = GetEnvironmentVariableW(L"XRTC_CATALOG_FOLDER", named, MAX_PATH);
    SetEnvironmentVariableW(L"XRTC_CATALOG_FOLDER", nullptr);
    m->SetCatalogFolder(nullptr);
    std::wstring folder = m->GetCatalogFolder();
    if (length) SetEnvironmentVariableW(L"XRTC_CATALOG_FOLDER", named);
    EXPECT_NE(std::wstring::npos, folder.find(L"\\VodozEZIHost\\Catalogs")) << folder;
    m->SetCatalogFolder(folder_.c_str());
}

TEST_F(CatalogTest, SaveWithFlagOneRemovesStaleFilesAndLoadWithFlagZeroOnlyAdds) {
    XrTcManager* m = manager();
    XrTcPalette* palette = add_sample_catalogs(m);
    GUID a = palette->GetParent()->GetID();
    auto* other = new XrTcCatalog();
    other->SetID(tctest::new_guid());
    GUID b = other->GetID();
    ASSERT_EQ(Xr::eOk, m->AddCatalog(other));
    ASSERT_EQ(Xr::eOk, m->SaveCatalogs(3, 1));

    std::wstring stale = kind_folder(3) + L"\\{00000000-0000-0000-0000-000000000001}.xml";
    // The content is not XML, so this file has to be gone before the loads below, which would
    // refuse the whole folder because of it.
    write_file(stale, "stale");
    ASSERT_EQ(Xr::eOk, m->SaveCatalogs(3, 0));
    EXPECT_TRUE(exists(stale));
    // Flag 1 also deletes files that belong to no loaded catalog; flag 0 above left the file in
    // place.
    ASSERT_EQ(Xr::eOk, m->SaveCatalogs(3, 1));
    EXPECT_FALSE(exists(stale));

    // Only A's file, loaded; then B's file comes back and a load with flag 0 adds it alone.
    std::wstring bFile = kind_folder(3) + L"\\" + tctest::guid_text(b) + L".xml";
    // Outside the folder of kind 3, so the next load does not see the file.
    std::wstring aside = folder_ + L"\\aside";
    ASSERT_TRUE(MoveFileW(bFile.c_str(), aside.c_str()));
    ASSERT_EQ(Xr::eOk, m->LoadCatalogs(3, 1));
    ASSERT_EQ(1, m->CatalogCount(3));
    XrTcCatalogItem* loadedA = m->FindItem(a);
    ASSERT_NE(nullptr, loadedA);
    ASSERT_TRUE(MoveFileW(aside.c_str(), bFile.c_str()));
    // A's file is read again here, but its id is already loaded: that is no duplicate error, and
    // the object in memory stays, as the pointer comparison shows.
    ASSERT_EQ(Xr::eOk, m->LoadCatalogs(3, 0));
    EXPECT_EQ(2, m->CatalogCount(3));
    EXPECT_EQ(loadedA, m->FindItem(a));
    EXPECT_NE(nullptr, m->FindItem(b));
}

// Each bad file is laid beside a good set that is loaded; the load is refused, names the file
// and the reason, and what is loaded stays as it was (the same objects).
struct BadFile {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique in the list.
    const char* what;
    std::string text;
    // A fragment of the message, not the whole of it, looked for in LastMessage.
    const wchar_t* reason;
};

// GoogleTest finds this through the type of its argument, so it must stay in the namespace of
// BadFile. Failures then show the short name instead of the object's bytes.
void PrintTo(const BadFile& file, std::ostream* out) { *out << file.what; }

// CatalogTest already is a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class RefusedCatalogFile : public CatalogTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(RefusedCatalogFile, ChangesNothingLoaded) {
    XrTcManager* m = manager();
    XrTcPalette* palette = add_sample_catalogs(m);
    GUID paletteId = palette->GetID();
    // Saving first puts a good file next to the bad one, and loading it again makes the objects
    // below ones that came from files.
    ASSERT_EQ(Xr::eOk, m->SaveCatalogs(3, 1));
    ASSERT_EQ(Xr::eOk, m->LoadCatalogs(3, 1));
    XrTcCatalogItem* loaded = m->FindItem(paletteId);
    std::wstring before = tctest::dump_all(m);

    write_file(kind_folder(3) + L"\\bad.xml", GetParam().text);
    // The good file alone would load, yet nothing is replaced: the files must be read and checked
    // before the loaded set is touched.
    EXPECT_EQ(Xr::eInvalidInput, m->LoadCatalogs(3, 1));
    std::wstring message = m->LastMessage();
    EXPECT_NE(std::wstring::npos, message.find(L"bad.xml")) << message;
    EXPECT_NE(std::wstring::npos, message.find(GetParam().reason)) << message;
    EXPECT_EQ(Xr::eInvalidInput, m->LoadCatalogs(3, 0));
    EXPECT_EQ(before, tctest::dump_all(m));
    // The same pointer says more than the equal dump: the objects were not dropped and rebuilt.
    EXPECT_EQ(loaded, m->FindItem(paletteId));
}

// A smallest valid catalog item. Together with kOpen and the closing tag it makes a file without a
// fault, and kind 3 matches the folder being loaded.
const std::string kItem = "<Item type=\"4\" id=\"{5B0B7E2A-9C1D-4E55-8A44-0E8A0C6E1F01}\"/>";
const std::string kOpen = "<XrTcCatalog format=\"1\" kind=\"3\">";

// The later cases keep the rest of the file well formed, so the reason named is the one under
// test. The doctype case, for instance, has a valid root and item and is refused for the
// declaration alone, and child_without_id has a good outer item, so the check must reach nested
// ones.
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
        BadFile{"child_without_id",
                kOpen + "<Item type=\"4\" id=\"{5B0B7E2A-9C1D-4E55-8A44-0E8A0C6E1F01}\"><Item type=\"2\"/></Item></XrTcCatalog>",
                L"no id"},
        BadFile{"unknown_type", kOpen + "<Item type=\"7\" id=\"{5B0B7E2A-9C1D-4E55-8A44-0E8A0C6E1F01}\"/></XrTcCatalog>",
                L"unknown type"},
        BadFile{"other_kind", "<XrTcCatalog format=\"1\" kind=\"2\">" + kItem + "</XrTcCatalog>", L"another kind"},
        BadFile{"top_not_catalog",
                kOpen + "<Item type=\"2\" id=\"{5B0B7E2A-9C1D-4E55-8A44-0E8A0C6E1F01}\"/></XrTcCatalog>", L"no catalog"}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.what); });
