// Tool items made for objects dropped on the active palette: appended (and the catalogs saved)
// or inserted at the drop index, and nothing left behind when a step fails.
#include <string>

#include "hostcom/bstr.h"
#include "palette_fixture.h"
#include "tools/dropped_item.h"

namespace {

const CLSID kToolClass = {0x6D1E2F40, 0x51A7, 0x4C3B, {0x9E, 0x0A, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66}};

// Each test shows a palette through fill_and_show, changes the ready-made request where needed and
// calls drop. The outcome is then read from four places: the returned item, the palette's
// children, the view's counters and the manager's save log.
class DroppedItem : public toolparts::PaletteTest {
protected:
    // The base SetUp runs first because the shape catalog and the palette used below come from it.
    // The request's name and description stay unset, so a plain drop takes both texts from
    // tool_name.
    void SetUp() override {
        toolparts::PaletteTest::SetUp();
        shapes = manager()->GetShapeCatalog();
        ASSERT_NE(nullptr, shapes);
        request.palette = palette;
        request.image = L"RCDATA_32_TEST_TOOL";
        request.tool_name = L"Test tool";
        request.tool_clsid = kToolClass;
    }

    // Writes one element, as a tool saving its properties does.
    static HRESULT save_one(IUnknown* data) {
        hostcom::ref<IXMLDOMNode> node;
        // A null pointer or an object that is no XML node is refused before the node is used.
        if (!data || FAILED(data->QueryInterface(IID_IXMLDOMNode, node.put_void()))) return E_INVALIDARG;
        // An element has to be created by the document its parent belongs to, so that document is
        // fetched from the node.
        hostcom::ref<IXMLDOMDocument> doc;
        node->get_ownerDocument(doc.put());
        hostcom::ref<IXMLDOMElement> e;
        hostcom::bstr name(L"Tool");
        if (FAILED(doc->createElement(name.get(), e.put()))) return E_FAIL;
        hostcom::ref<IXMLDOMNode> added;
        // The new element becomes a child of the node handed in, which is why the dump of a
        // dropped item shows Tool inside ToolData.
        return node->appendChild(e.get(), added.put());
    }

    // The index goes by reference, so a test can see whether the call reset it to -1 or left it
    // alone.
    XrTcTool* drop(int& index, const save_tool_properties& save = save_one) {
        return create_dropped_item(request, index, save);
    }

    // A folder at the path counts as existing too, since only the attributes are asked for.
    bool file_exists(const std::wstring& path) const { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }
    // A catalog's file carries the catalog's own ID as its name. Kind 3 is the folder of the tool
    // catalogs, kind 4 that of the shape catalogs.
    std::wstring tools_file() const { return kind_folder(3) + L"\\" + tctest::guid_text(catalog->GetID()) + L".xml"; }
    std::wstring shapes_file() const { return kind_folder(4) + L"\\" + tctest::guid_text(shapes->GetID()) + L".xml"; }

    // Whether the tool catalogs as saved on disk hold an item with this ID.
    bool saved_tools_hold(const GUID& id) const {
        // A second manager reads the folder afresh, so an item that exists only in the fixture's
        // memory cannot make this true.
        XrTcManager reader;
        reader.SetCatalogFolder(folder_.c_str());
        EXPECT_EQ(Xr::eOk, reader.LoadCatalogs(3, 1));
        return reader.FindItem(id) != nullptr;
    }

    XrTcCatalog* shapes = nullptr;
    dropped_item_request request;
};

}  // namespace

TEST_F(DroppedItem, OnAnEmptyViewItIsAppendedAndTheToolThenTheShapeCatalogsAreSaved) {
    fill_and_show({});
    int index = -1;
    XrTcTool* item = drop(index);
    ASSERT_NE(nullptr, item);
    EXPECT_EQ(-1, index);
    ASSERT_EQ(1, palette->ChildCount());
    EXPECT_EQ(item, palette->ChildAt(0));

    EXPECT_FALSE(IsEqualGUID(GUID_NULL, item->GetID()));
    // With no texts in the request, tool_name appears twice, as the item's name and as its
    // description.
    EXPECT_EQ(L"1 " + tctest::guid_text(item->GetID()) +
                  L" [Test tool] [Test tool] image RCDATA_32_TEST_TOOL|XrTpCatalogRes.dll|0x0 stock " +
                  tctest::guid_text(kToolClass) + L" type 1 data <ToolData><Tool></></>\n",
              tctest::dump(item));

    // Each log entry starts with the catalog kind, so this shows kind 3 saved before kind 4. The
    // order matters to the failure tests, where the first save may already hold the item when the
    // second one fails.
    EXPECT_EQ(L"3,1 4,1", manager()->TakeSaveLog());
    EXPECT_TRUE(file_exists(tools_file()));
    EXPECT_TRUE(file_exists(shapes_file()));
    EXPECT_TRUE(saved_tools_hold(item->GetID()));
    EXPECT_EQ(1, view()->GetLastUpdateFlag());
    EXPECT_EQ(1, view()->GetItemCount());  // the update read the palette again
}

TEST_F(DroppedItem, GivenTextsReplaceTheToolsName) {
    fill_and_show({L"A"});
    request.name = L"My camera";
    request.description = L"Looks at the door";
    int index = -1;
    XrTcTool* item = drop(index);
    ASSERT_NE(nullptr, item);
    EXPECT_EQ(L"My camera", item->GetName());
    EXPECT_EQ(L"Looks at the door", item->GetDescription());
    EXPECT_EQ(L"A,My camera", child_names());
}

TEST_F(DroppedItem, AtADropIndexItIsInsertedThereTheOrderWrittenAndTheIndexReset) {
    fill_and_show({L"A", L"B", L"C"});
    // A tool the view does not show yet, first among the palette's children: the view's order,
    // written back with the new item in it, puts it after the shown ones.
    auto* hidden = new XrTcTool();
    // The palette now holds H,A,B,C while the view still shows A,B,C. Inserting N at view index 1
    // gives A,N,B,C, and H, unknown to that order, ends up last: A,N,B,C,H.
    hidden->SetID(tctest::new_guid());
    hidden->SetName(L"H");
    ASSERT_EQ(Xr::eOk, palette->InsertChild(hidden, 0));
    // Taken just before the drop, so the later comparison counts the updates of the drop alone.
    const int updates = view()->GetUpdateCount();

    request.name = L"N";
    int index = 1;
    XrTcTool* item = drop(index);
    ASSERT_NE(nullptr, item);
    EXPECT_EQ(-1, index);
    EXPECT_EQ(L"A,N,B,C,H", child_names());
    std::vector<GUID> order;
    view()->GetItemOrder(order);
    // Five entries, not four: the update after the insertion also brought H into the view.
    ASSERT_EQ(5u, order.size());
    EXPECT_TRUE(IsEqualGUID(item->GetID(), order[1]));
    EXPECT_EQ(updates + 1, view()->GetUpdateCount());
    EXPECT_EQ(1, view()->GetLastUpdateFlag());
    EXPECT_EQ(L"", manager()->TakeSaveLog());  // an insertion saves nothing
}

TEST_F(DroppedItem, AFailingStepGivesNoItemAndLeavesThePaletteAsItWas) {
    fill_and_show({L"A", L"B"});
    struct Case {
        const char* what;
        int index;
        save_tool_properties save;
        bool palette;
    };
    // The palette has two children, so 3 lies beyond its end, while -1 is the one negative index
    // that has a meaning: append. The save callback is made to fail for both an append and an
    // insertion, as the two take different ways afterwards.
    const Case cases[] = {
        {"the tool's save fails", -1, [](IUnknown*) { return E_FAIL; }, true},
        {"the tool's save fails before an insertion", 1, [](IUnknown*) { return E_FAIL; }, true},
        {"no save", -1, save_tool_properties(), true},
        {"an index past the palette's end", 3, save_one, true},
        {"an index below -1", -2, save_one, true},
        {"no palette item", -1, save_one, false},
    };
    // The cases share one palette and one view, so anything left behind by one case would also
    // show up in those after it.
    for (const Case& c : cases) {
        request.palette = c.palette ? palette : nullptr;
        int index = c.index;
        EXPECT_EQ(nullptr, create_dropped_item(request, index, c.save)) << c.what;
        // A failed call keeps the caller's index; it is set to -1 only on success.
        EXPECT_EQ(c.index, index) << c.what;
        EXPECT_EQ(L"A,B", child_names()) << c.what;
        EXPECT_EQ(L"", manager()->TakeSaveLog()) << c.what;
        EXPECT_EQ(0, view()->GetUpdateCount()) << c.what;
    }
}

TEST_F(DroppedItem, WithoutAnActivePaletteThereIsNoItem) {
    fill_and_show({L"A"});
    window()->Deactivate();
    int index = -1;
    // The request still names a valid palette here. That is not enough, since an active palette is
    // needed as well.
    EXPECT_EQ(nullptr, drop(index));
    EXPECT_EQ(L"A", child_names());
    EXPECT_EQ(L"", manager()->TakeSaveLog());
}

TEST_F(DroppedItem, AFailingSaveOfTheShapeCatalogsTakesTheItemOutOfThePaletteAndItsFile) {
    fill_and_show({L"A"});
    // A file where the shape catalogs' folder belongs: that save cannot be made.
    ASSERT_TRUE(CreateDirectoryW(folder_.c_str(), nullptr));
    // The parent folder was created above because nothing has been saved yet, and CREATE_NEW makes
    // sure that no folder of this name is there already.
    HANDLE blocker = CreateFileW(kind_folder(4).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, blocker);
    CloseHandle(blocker);

    int index = -1;
    EXPECT_EQ(nullptr, drop(index));
    EXPECT_EQ(L"A", child_names());
    // The tool catalogs, saved with the item before the failing save, are saved again without.
    EXPECT_EQ(L"3,1 4,1 3,1", manager()->TakeSaveLog());
    ASSERT_TRUE(file_exists(tools_file()));
    // The file must exist and also be right: read from disk, the palette has one child, A, so the
    // second save replaced the one that held the item.
    XrTcManager reader;
    reader.SetCatalogFolder(folder_.c_str());
    ASSERT_EQ(Xr::eOk, reader.LoadCatalogs(3, 1));
    ASSERT_EQ(1, reader.CatalogCount(3));
    EXPECT_EQ(1, reader.CatalogAt(3, 0)->FindChild(palette->GetID(), 1)->ChildCount());

    DeleteFileW(kind_folder(4).c_str());
}

TEST_F(DroppedItem, AFailingSaveOfTheToolCatalogsGivesNoItem) {
    fill_and_show({L"A"});
    ASSERT_TRUE(CreateDirectoryW(folder_.c_str(), nullptr));
    HANDLE blocker = CreateFileW(kind_folder(3).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, blocker);
    CloseHandle(blocker);

    int index = -1;
    EXPECT_EQ(nullptr, drop(index));
    EXPECT_EQ(L"A", child_names());
    // The first entry is the save that fails, the second the repeated save once the item is out of
    // the palette. Failed attempts are logged too.
    EXPECT_EQ(L"3,1 3,1", manager()->TakeSaveLog());  // the shape catalogs are not saved then

    DeleteFileW(kind_folder(3).c_str());
}

TEST_F(DroppedItem, AnOrderThatCannotBeWrittenTakesTheInsertedItemOutAgain) {
    fill_and_show({L"A", L"B"});
    // Another palette is active: its view's order cannot hold an item of this one.
    auto* other = new XrTcPalette();
    // The request keeps pointing at the first palette, where index 1 is valid, so the insertion
    // itself succeeds and the order is the step that fails.
    other->SetID(tctest::new_guid());
    ASSERT_EQ(Xr::eOk, catalog->AddChild(other));
    ASSERT_NE(nullptr, window()->ActivatePalette(other->GetID()));

    int index = 1;
    EXPECT_EQ(nullptr, drop(index));
    EXPECT_EQ(1, index);
    EXPECT_EQ(L"A,B", child_names());
    // The item must not have moved to the active palette either.
    EXPECT_EQ(0, other->ChildCount());
}
