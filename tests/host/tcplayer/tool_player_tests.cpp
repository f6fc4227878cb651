// The palette's calls on a tool item's tool object, played on the fake tool class.
#include <cstdio>

#include "tcui/XrTcUiPaletteSet.h"
#include "tool_data_text.h"
#include "tool_item_fixture.h"
#include "tool_items.h"
#include "tool_player.h"
#include "tool_properties.h"
#include "tool_site.h"

using namespace tctest;
using xrtcplayer::tool_player;

namespace {

// A player opens a tool item by ID, makes the tool object from the item's stock tool, gives it a
// site and loads its data; later calls then act on that object. The tests drive this against the
// fake class, whose shared record shows the calls received, the lens value and how many tool
// objects are alive. The fake's answers are switched by flags such as the one that makes loading
// fail. Tool data moves between text, the item and the tool, and the tests follow it through each
// step, including what remains after a refusal.
class ToolPlayer : public ToolTest {};

// Reads a catalog file as text (UTF-8 as the catalogs write it, ASCII here).
std::string file_text(const std::wstring& folder) {
    // Joins all matching files in the order the system lists them, so a search in the result tells
    // that some file holds the text, not which one. A folder without a match gives an empty
    // string.
    WIN32_FIND_DATAW found;
    HANDLE h = FindFirstFileW((folder + L"\\*.xml").c_str(), &found);
    std::string all;
    if (h == INVALID_HANDLE_VALUE) return all;
    do {
        if (FILE* f = _wfopen((folder + L"\\" + found.cFileName).c_str(), L"rb")) {
            char buffer[4096];
            size_t n = 0;
            while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) all.append(buffer, n);
            fclose(f);
        }
    } while (FindNextFileW(h, &found));
    // The handle is closed just here, as the early return above had none to close.
    FindClose(h);
    return all;
}

std::wstring repeated(const std::wstring& piece, size_t n) {
    std::wstring out;
    for (size_t i = 0; i < n; ++i) out += piece;
    return out;
}

TEST_F(ToolPlayer, PlaysThePalettesCallsInOrderAndLeavesNothingBehind) {
    {
        // The inner block ends the player's life, so the counts after it show what its destructor
        // released.
        tool_player player;
        ASSERT_EQ(S_OK, player.open(item_->GetID())) << player.failure();
        EXPECT_TRUE(IsEqualGUID(fake().siteItem, item_->GetID())) << "the site answers the item's ID";
        EXPECT_EQ(S_OK, player.save());
        std::vector<hostcom::ref<IUnknown>> objects;
        EXPECT_EQ(S_OK, player.property_objects(objects));
        ASSERT_EQ(1u, objects.size());
        EXPECT_EQ(S_OK, player.click());
        DWORD effect = 0;
        EXPECT_EQ(S_OK, player.drag_over(palette_->GetID(), POINT{5, 60}, &effect));
        EXPECT_EQ(1u, effect);
        EXPECT_TRUE(IsEqualGUID(fake().activePalette, palette_->GetID())) << "dragged over the active palette";
        EXPECT_EQ(S_OK, player.drag_leave());
        // A drop may come without a data object; the tool is still called and records "without
        // data".
        EXPECT_EQ(S_OK, player.drop(nullptr, palette_->GetID(), POINT{7, 90}, &effect, nullptr));
        EXPECT_TRUE(IsEqualGUID(fake().dropPalette, palette_->GetID()));
        EXPECT_TRUE(IsEqualGUID(fake().dropStock, stockId_));
        // The first three entries all come from open: the site is set before the tool is created,
        // and both happen before it loads. A tool can therefore use its site while loading.
        const std::vector<std::wstring> expected = {L"SetToolSite", L"CreateTool", L"Load", L"Save", L"GetPropertyObjects",
                                                    L"Execute 0 0", L"DragOver 5,60", L"DragLeave",
                                                    L"Drop 7,90 without data"};
        EXPECT_EQ(expected, fake().calls);
        EXPECT_EQ(1, fake().live);
        EXPECT_EQ(1, xrtcplayer::live_tool_sites());
    }
    EXPECT_EQ(0, fake().live);
    EXPECT_EQ(0, xrtcplayer::live_tool_sites());
    // The drag and drop above activated the palette in the shared window, so it is emptied before
    // the fixture ends.
    XrTcUiGetToolPaletteWindow()->Clear();
}

TEST_F(ToolPlayer, LoadAndSaveGoThroughTheItemsToolData) {
    XrTcTool* item = add_item(L"Loaded", L"<ToolData><LensLength>24</LensLength></ToolData>");
    tool_player player;
    ASSERT_EQ(S_OK, player.open(item->GetID())) << player.failure();
    EXPECT_EQ(L"24", fake().lens);

    // Changes the tool alone. The value takes two steps to reach the file: save() puts it into the
    // item's data, then SaveCatalogs writes the item out.
    fake().lens = L"85";
    ASSERT_EQ(S_OK, player.save());
    ASSERT_EQ(Xr::eOk, manager()->SaveCatalogs(XrTcManager::kToolCatalogs, 1));
    EXPECT_NE(std::string::npos, file_text(kind_folder(3)).find("<LensLength>85</LensLength>"));

    // Tool data replaced by text reaches the tool on the next load.
    std::wstring why;
    // This replaces the data on the item; the open tool keeps 85 until load() reads the item
    // again.
    ASSERT_EQ(S_OK, xrtcplayer::set_tool_data_xml(*item, L"<ToolData><LensLength>135</LensLength></ToolData>", why)) << why;
    ASSERT_EQ(S_OK, player.load());
    EXPECT_EQ(L"135", fake().lens);
}

TEST_F(ToolPlayer, ToolDataTextThatIsNotToolDataChangesNothing) {
    XrTcTool* item = add_item(L"Kept", L"<ToolData><LensLength>24</LensLength></ToolData>");
    std::wstring before, why;
    // The item's data as text, the state that each refusal below must leave in place.
    ASSERT_EQ(S_OK, xrtcplayer::tool_data_xml(*item, before, why));
    EXPECT_NE(std::wstring::npos, before.find(L"<LensLength>24</LensLength>")) << before;
    // A row without text takes the next entry of the large array, so those rows and that array
    // must keep the same order.
    const struct {
        const wchar_t* xml;
        const wchar_t* reason;
    } cases[] = {
        {L"<!DOCTYPE ToolData [<!ENTITY e \"x\">]><ToolData>&e;</ToolData>", L"document type declaration"},
        {L"<ToolData><LensLength>", L"not readable as XML"},
        {L"<Other/>", L"one <ToolData> element"},
        // Beyond the tool-data limits: refused before anything is parsed.
        {nullptr, L"longer than 4194304 characters"},
        {nullptr, L"more than 20000 elements"},
        {nullptr, L"more than 256 attributes"},
        {nullptr, L"attribute value is longer than 1048576"},
        // Within them, and measured in one pass before the parser refuses it.
        {nullptr, L"not readable as XML"},
    };
    std::wstring attributes;
    // Attribute names must differ within an element, so they are numbered: a0 to a256 make 257,
    // one over the limit.
    for (int i = 0; i < 257; ++i) attributes += L" a" + std::to_wstring(i) + L"=''";
    // Each of the first four breaks one limit. The 4194304 letters pass the length limit once the
    // tags are added, 20000 children and the root make 20001 elements, 257 attributes exceed 256,
    // and 1048577 characters exceed the value limit by one. The last holds exactly 1048576
    // characters and so passes the limits, but a bare ampersand is not XML.
    const std::wstring large[] = {
        L"<ToolData>" + std::wstring(4u << 20, L'x') + L"</ToolData>",
        L"<ToolData>" + repeated(L"<a/>", 20000) + L"</ToolData>",
        L"<ToolData" + attributes + L"/>",
        L"<ToolData a='" + std::wstring((1u << 20) + 1, L'v') + L"'/>",
        L"<ToolData a='" + std::wstring(1u << 20, L'&') + L"'/>",
    };
    size_t next_large = 0;
    for (const auto& c : cases) {
        // Emptied for each row, so a reason left from the row before cannot satisfy the check.
        why.clear();
        const std::wstring xml = c.xml ? std::wstring(c.xml) : large[next_large++];
        EXPECT_EQ(E_INVALIDARG, xrtcplayer::set_tool_data_xml(*item, xml, why)) << c.reason;
        EXPECT_NE(std::wstring::npos, why.find(c.reason)) << why;
        std::wstring after;
        ASSERT_EQ(S_OK, xrtcplayer::tool_data_xml(*item, after, why));
        EXPECT_EQ(before, after);
    }
}

TEST_F(ToolPlayer, ToolDataAtTheLimitsIsTaken) {
    std::wstring why;
    // Both limits are met exactly: a value of 1048576 characters, and 19999 children plus the root
    // for 20000 elements. The whole text is about 1.13 million characters, well within the length
    // limit.
    const std::wstring at_limits = L"<ToolData a='" + std::wstring(1u << 20, L'v') + L"'>" + repeated(L"<b/>", 19999) +
                                   L"</ToolData>";
    EXPECT_EQ(S_OK, xrtcplayer::set_tool_data_xml(*item_, at_limits, why)) << why;
}

// The item keeps its tool data when the tool refuses the new: the next load sees the old.
TEST_F(ToolPlayer, ToolDataTheToolRefusesLeavesTheItemsDataAsItWas) {
    XrTcTool* item = add_item(L"Kept", L"<ToolData><LensLength>24</LensLength></ToolData>");
    tool_player player;
    ASSERT_EQ(S_OK, player.open(item->GetID())) << player.failure();
    std::wstring before, after, why;
    ASSERT_EQ(S_OK, xrtcplayer::tool_data_xml(*item, before, why));
    // Set after open, because open loads the tool too and would fail already.
    fake().failLoad = true;
    // One text is complete data with another value, the other an empty element; neither may
    // replace the 24.
    for (const wchar_t* refused : {L"<ToolData><LensLength>85</LensLength></ToolData>", L"<ToolData/>"}) {
        EXPECT_EQ(E_FAIL, xrtcplayer::load_tool_data_xml(player, refused, why)) << refused;
        EXPECT_NE(std::wstring::npos, why.find(L"did not load its tool data")) << why;
        ASSERT_EQ(S_OK, xrtcplayer::tool_data_xml(*item, after, why));
        EXPECT_EQ(before, after) << refused;
    }
    fake().failLoad = false;
    // The first refused text is now taken, so the earlier failure came from the tool and not from
    // the text.
    ASSERT_EQ(S_OK, xrtcplayer::load_tool_data_xml(player, L"<ToolData><LensLength>85</LensLength></ToolData>", why)) << why;
    EXPECT_EQ(L"85", fake().lens);
}

TEST_F(ToolPlayer, PropertyObjectsReachThePropertiesPaletteAndARowIsSetAsTheUserSetsIt) {
    tool_player player;
    ASSERT_EQ(S_OK, player.open(item_->GetID())) << player.failure();
    xrpalette::palette rows;
    std::wstring why;
    ASSERT_EQ(S_OK, xrtcplayer::tool_palette(player, rows, why)) << why;
    std::wstring table = xrpalette::format_palette(rows);
    // This item was made without tool data, so 35 is the value the fake tool itself starts with.
    EXPECT_NE(std::wstring::npos, table.find(L"LensLength | 35")) << table;
    EXPECT_NE(std::wstring::npos, table.find(L"Kind | fake | [read-only]")) << table;

    ASSERT_EQ(S_OK, xrtcplayer::set_tool_row(player, L"LensLength", L"50", why)) << why;
    EXPECT_EQ(L"50", fake().lens);
    // An unknown row and a read-only row fail with different codes, and both leave a reason naming
    // the cause.
    EXPECT_EQ(DISP_E_UNKNOWNNAME, xrtcplayer::set_tool_row(player, L"Zoom", L"2", why));
    EXPECT_NE(std::wstring::npos, why.find(L"no row \"Zoom\"")) << why;
    EXPECT_EQ(E_ACCESSDENIED, xrtcplayer::set_tool_row(player, L"Kind", L"x", why));
    EXPECT_NE(std::wstring::npos, why.find(L"read-only")) << why;
}

TEST_F(ToolPlayer, AToolThatCannotBeMadeIsAClearErrorAndLeavesNothing) {
    XrTcTool* unknownStock = add_item(L"No stock");
    unknownStock->SetStockToolID(new_guid());
    // This stock tool can be found, but its class is not registered, so the failure comes one step
    // later than for an unknown stock tool ID.
    auto* ghost = new XrTcStockTool;
    ghost->SetID(new_guid());
    ghost->SetComClassID(new_guid());  // no such class
    // Added beside the fixture's stock tool, so the catalog owns it and the lookup reaches it.
    ASSERT_EQ(Xr::eOk, stock_->GetParent()->AddChild(ghost));
    XrTcTool* noClass = add_item(L"No class");
    noClass->SetStockToolID(ghost->GetID());
    XrTcTool* refusesLoad = add_item(L"Refuses its data");

    // Each row fails a step further on: finding the item, finding its stock tool, creating the
    // object, loading the data.
    const struct {
        GUID item;
        bool failLoad;
        HRESULT hr;
        const wchar_t* text;
    } cases[] = {
        {new_guid(), false, E_INVALIDARG, L"no tool item"},
        {unknownStock->GetID(), false, E_FAIL, L"stock tool"},
        {noClass->GetID(), false, REGDB_E_CLASSNOTREG, L"could not be created"},
        {refusesLoad->GetID(), true, E_FAIL, L"did not load"},
    };
    for (const auto& c : cases) {
        // Set for each row before open, so just the last row meets a tool that refuses to load.
        fake().failLoad = c.failLoad;
        tool_player player;
        EXPECT_EQ(c.hr, player.open(c.item));
        EXPECT_NE(std::wstring::npos, player.failure().find(c.text)) << player.failure();
        EXPECT_FALSE(player.is_open());
        EXPECT_EQ(E_UNEXPECTED, player.click()) << "a player that failed to open plays nothing";
        // The player is still in scope here, so a failed open must itself have released the tool
        // and the site; the destructor has not run yet.
        EXPECT_EQ(0, fake().live);
        EXPECT_EQ(0, xrtcplayer::live_tool_sites());
    }
}

TEST_F(ToolPlayer, AToolAddedByClassGetsAHostStockToolOnce) {
    tool_player first, second;
    std::wstring why;
    ASSERT_EQ(S_OK, xrtcplayer::add_tool(palette_, faketool::kFakeToolClsidText, first, why)) << why;
    EXPECT_EQ(L"Fake Tool", first.item()->GetName()) << "the item takes the tool's name";
    EXPECT_TRUE(IsEqualGUID(first.item()->GetStockToolID(), stockId_)) << "the loaded stock tool of the class serves";

    // The stock tool now names another class, so the search by class finds none and add_tool has
    // to register one in the host's own catalog.
    stock_->SetComClassID(new_guid());  // now no loaded stock tool makes the fake class
    ASSERT_EQ(S_OK, xrtcplayer::add_tool(palette_, faketool::kFakeToolClsidText, second, why)) << why;
    XrTcCatalogItem* host = manager()->FindItem(xrtcplayer::kHostStockToolCatalogId);
    ASSERT_NE(nullptr, host);
    EXPECT_EQ(1, host->ChildCount());
    tool_player third;
    ASSERT_EQ(S_OK, xrtcplayer::add_tool(palette_, faketool::kFakeToolClsidText, third, why)) << why;
    EXPECT_EQ(1, host->ChildCount()) << "registered once";
    // The fixture's own item and the three added here.
    EXPECT_EQ(4, palette_->ChildCount());

    tool_player none;
    EXPECT_HRESULT_FAILED(xrtcplayer::add_tool(palette_, L"XrTest.NoSuchTool", none, why));
    EXPECT_NE(std::wstring::npos, why.find(L"XrTest.NoSuchTool")) << why;
    EXPECT_EQ(4, palette_->ChildCount());
    // The class is found this time and the load fails, so the item has to be taken off the palette
    // again.
    fake().failLoad = true;
    EXPECT_EQ(E_FAIL, xrtcplayer::add_tool(palette_, faketool::kFakeToolClsidText, none, why));
    EXPECT_NE(std::wstring::npos, why.find(L"did not load")) << why;
    EXPECT_EQ(4, palette_->ChildCount()) << "the item of a tool that failed is taken off again";
    EXPECT_FALSE(none.is_open());
}

}  // namespace

namespace {

TEST_F(ToolPlayer, AToolReleasedInTheDrawingIsExecutedWhenItLeavesThatToThePalette) {
    struct row {
        HRESULT release;
        HRESULT expected;
        POINT at;
        // For the point 500,200 the second Execute number is 200 * 65536 + 500 = 13107700. For
        // -20,300 the x is cut to its low 16 bits, 65516, which gives 300 * 65536 + 65516 =
        // 19726316; without the cut the sign bits would overwrite y.
        std::vector<std::wstring> calls;
    };
    // Left to the palette, the release executes as 1 with x in the low and y in the high 16 bits.
    const row rows[] = {
        {E_NOTIMPL, S_OK, {500, 200}, {L"BeginDrag", L"ReleasedInDrawing 500,200", L"Execute 1 13107700", L"EndDrag"}},
        {E_NOTIMPL, S_OK, {-20, 300}, {L"BeginDrag", L"ReleasedInDrawing -20,300", L"Execute 1 19726316", L"EndDrag"}},
        {S_OK, S_OK, {500, 200}, {L"BeginDrag", L"ReleasedInDrawing 500,200", L"EndDrag"}},
        {E_FAIL, E_FAIL, {500, 200}, {L"BeginDrag", L"ReleasedInDrawing 500,200", L"EndDrag"}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.release);
        tool_player player;
        ASSERT_EQ(S_OK, player.open(item_->GetID())) << player.failure();
        fake().releaseAnswer = r.release;
        fake().calls.clear();
        // Only E_NOTIMPL leads to Execute. S_OK means the tool dealt with the release itself, and
        // another error goes back to the caller; EndDrag follows in all four rows.
        EXPECT_EQ(r.expected, player.release_in_drawing(r.at));
        EXPECT_EQ(r.calls, fake().calls);
        // The failure text must be empty exactly when the result is S_OK.
        EXPECT_EQ(r.expected == S_OK, player.failure().empty()) << player.failure();
    }
}

}  // namespace
