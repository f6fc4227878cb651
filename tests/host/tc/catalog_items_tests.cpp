// The catalog tree in memory: ownership and order of children, the search the flyout dialog
// reaches through the vtable, names read into a fixed buffer, and a tool's own data node.
#include <memory>

#include "tc_fixture.h"

using tctest::CatalogTest;

namespace {

// The tests share a small tree: a catalog that holds a palette, which holds the tools a, b and c.
// Only the catalog sits in a smart pointer; an item that was added belongs to its parent, so the
// raw pointers stay good while the tree lives. Each test builds its own tree or a single tool,
// then checks placement, search by ID, name copying or the tool data node.
struct Tree {
    std::unique_ptr<XrTcCatalog> catalog = std::make_unique<XrTcCatalog>();
    XrTcPalette* palette = new XrTcPalette();
    XrTcTool* a = new XrTcTool();
    XrTcTool* b = new XrTcTool();
    XrTcTool* c = new XrTcTool();
    Tree() {
        // The search goes by ID, so each item needs a distinct one.
        for (XrTcCatalogItem* i : std::initializer_list<XrTcCatalogItem*>{palette, a, b, c}) i->SetID(tctest::new_guid());
        EXPECT_EQ(Xr::eOk, catalog->AddChild(palette));
        EXPECT_EQ(Xr::eOk, palette->AddChild(a));
        EXPECT_EQ(Xr::eOk, palette->AddChild(c));
        // The children are a, c at this point; inserting b at 1 moves c to 2 and gives a, b, c.
        EXPECT_EQ(Xr::eOk, palette->InsertChild(b, 1));
    }
};

}  // namespace

TEST_F(CatalogTest, ChildrenKeepTheirOrderAndParentAndBadPlacementsAreRefused) {
    Tree t;
    ASSERT_EQ(3, t.palette->ChildCount());
    EXPECT_EQ(t.a, t.palette->ChildAt(0));
    EXPECT_EQ(t.b, t.palette->ChildAt(1));
    EXPECT_EQ(t.c, t.palette->ChildAt(2));
    EXPECT_EQ(t.palette, t.b->GetParent());
    EXPECT_EQ(nullptr, t.palette->ChildAt(3));

    XrTcTool* loose = new XrTcTool();
    // With three children, 4 lies beyond even the end position 3. The refused tool stays with the
    // caller and is used again below.
    EXPECT_EQ(Xr::eInvalidIndex, t.palette->InsertChild(loose, 4));
    EXPECT_EQ(Xr::eInvalidIndex, t.palette->InsertChild(loose, -1));
    EXPECT_EQ(Xr::eInvalidInput, t.palette->AddChild(nullptr));
    EXPECT_EQ(Xr::eInvalidInput, t.palette->AddChild(t.a));             // already has a parent
    EXPECT_EQ(Xr::eInvalidInput, t.palette->AddChild(t.palette));       // itself
    // The palette is detached first because an item with a parent is refused anyway. Now the
    // refusal under a can only come from a being the palette's own child.
    XrTcCatalogItem* palette = t.catalog->RemoveChild(t.palette);
    ASSERT_EQ(t.palette, palette);
    EXPECT_EQ(nullptr, t.palette->GetParent());
    EXPECT_EQ(Xr::eInvalidInput, t.a->AddChild(t.palette));             // its own ancestor
    EXPECT_EQ(Xr::eOk, t.palette->InsertChild(loose, 0));
    EXPECT_EQ(loose, t.palette->ChildAt(0));
    // Hands the detached palette back to the catalog, which then owns the whole tree again.
    EXPECT_EQ(Xr::eOk, t.catalog->AddChild(t.palette));
}

TEST_F(CatalogTest, TheSearchAtVtablePositionSixFindsDescendantsOnlyWithRecursion) {
    Tree t;
    // The flyout dialog calls the search by its vtable position.
    using Search = XrTcCatalogItem* (*)(const XrTcCatalogItem*, const GUID&, int);
    XrTcCatalogItem* base = t.catalog.get();
    // The first word of the object points to its vtable, and entry 6, counted from 0, is called as
    // a plain function with the object as its explicit first argument. Another virtual method
    // declared ahead of the search would shift the entry.
    Search search = reinterpret_cast<Search>((*reinterpret_cast<void***>(base))[6]);

    EXPECT_EQ(t.b, search(base, t.b->GetID(), 1));
    // With 0 just the direct children are searched: b, two levels down, is missed, while the
    // palette on the next line is found.
    EXPECT_EQ(nullptr, search(base, t.b->GetID(), 0));
    EXPECT_EQ(t.palette, search(base, t.palette->GetID(), 0));
    EXPECT_EQ(nullptr, search(base, t.catalog->GetID(), 1));  // not among its own children
    EXPECT_EQ(nullptr, search(base, tctest::new_guid(), 1));
    // The ordinary call has to agree with the call through the table.
    EXPECT_EQ(t.c, t.catalog->FindChild(t.c->GetID(), 1));
}

TEST_F(CatalogTest, GetNameCopiesAtMostTheBufferAndAlwaysTerminates) {
    XrTcTool tool;
    tool.SetName(L"Spot über 1");
    wchar_t buffer[257];
    ASSERT_EQ(Xr::eOk, tool.GetName(buffer, 257));
    EXPECT_STREQ(L"Spot über 1", buffer);
    // Five places hold the four letters of "Spot" and the terminator. A cut name still answers
    // eOk, so the status does not tell that text was lost.
    wchar_t small[5];
    ASSERT_EQ(Xr::eOk, tool.GetName(small, 5));
    EXPECT_STREQ(L"Spot", small);
    EXPECT_EQ(Xr::eInvalidInput, tool.GetName(nullptr, 5));
    EXPECT_EQ(Xr::eInvalidInput, tool.GetName(buffer, 0));
    // A null name clears the old one.
    tool.SetName(static_cast<const wchar_t*>(nullptr));
    EXPECT_EQ(L"", tool.GetName());
}

TEST_F(CatalogTest, ToolDataIsOneOwnedNodeThatKeepsWhatIsWrittenUnderIt) {
    XrTcTool tool;
    EXPECT_FALSE(tool.HasToolData());
    hostcom::ref<IXMLDOMNode> first, second;
    ASSERT_EQ(Xr::eOk, tool.GetToolData(first.put()));
    ASSERT_EQ(Xr::eOk, tool.GetToolData(second.put()));
    // The tool had no data before, so the first request makes the node and the second returns the
    // same one.
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(L"<ToolData></>", tctest::dump_xml(first.get()));

    // A tool writes its "Tool" element from a document of its own.
    hostcom::ref<IXMLDOMNode> written = tctest::parse_xml(L"<Tool v=\"2\"><Lens>50</Lens></Tool>");
    hostcom::ref<IXMLDOMNode> added;
    ASSERT_EQ(S_OK, first->appendChild(written.get(), added.put()));
    hostcom::ref<IXMLDOMNode> again;
    ASSERT_EQ(Xr::eOk, tool.GetToolData(again.put()));
    // The node asked for again holds the element added through the first pointer, so callers work
    // on the tool's data itself. The dump closes elements with "</>" and puts quotes around text.
    EXPECT_EQ(L"<ToolData><Tool v='2'><Lens>'50'</></></>", tctest::dump_xml(again.get()));
    EXPECT_EQ(Xr::eInvalidInput, tool.GetToolData(nullptr));
}
