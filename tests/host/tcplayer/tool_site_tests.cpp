// The palette's tool site: what a tool reads and writes through it, and a detached site.
#include "hostcom/safearray.h"
#include "tool_item_fixture.h"
#include "tool_site.h"

using namespace tctest;

namespace {

// The site is what a tool holds to reach its palette item, and the tests call it directly, with no
// tool in between. It is made from an item's ID and finds the item by that ID at each request,
// while shape IDs and the selected shapes are values kept in the site. Two helpers turn string
// lists into variant arrays and back, so selections can be compared as vectors. The last test cuts
// the site off while a reference to it is still held.
class ToolSite : public ToolTest {};

// Fills a one-dimensional array counted from 0 and hands it over to the variant.
void strings(hostcom::variant& v, const std::vector<const wchar_t*>& texts) {
    hostcom::array_builder array(VT_BSTR, static_cast<ULONG>(texts.size()));
    for (size_t i = 0; i < texts.size(); ++i) {
        hostcom::bstr text(texts[i]);
        EXPECT_EQ(S_OK, array.put(static_cast<LONG>(i), text.get()));
    }
    EXPECT_EQ(S_OK, array.into(v.put()));
}

std::vector<std::wstring> selected(IVeloToolSite* site) {
    hostcom::variant v;
    EXPECT_EQ(S_OK, site->GetSelectedShapes(v.put()));
    EXPECT_EQ(VT_ARRAY | VT_BSTR, v.vt());
    std::vector<std::wstring> out;
    SAFEARRAY* sa = V_ARRAY(&v.get());
    EXPECT_EQ(1u, SafeArrayGetDim(sa));
    // The upper bound starts below the lower one, so the loop does not run if the bounds cannot be
    // read. An empty array gives the same picture, with its upper bound one below its lower.
    LONG lower = 0, upper = -1;
    SafeArrayGetLBound(sa, 1, &lower);
    SafeArrayGetUBound(sa, 1, &upper);
    for (LONG i = lower; i <= upper; ++i) {
        hostcom::bstr text;
        SafeArrayGetElement(sa, &i, text.put());
        out.push_back(text.str());
    }
    return out;
}

TEST_F(ToolSite, OperationsRoundTrip) {
    auto site = xrtcplayer::make_tool_site(item_->GetID());
    GUID id{};
    EXPECT_EQ(S_OK, site->GetItemID(&id));
    EXPECT_TRUE(IsEqualGUID(id, item_->GetID()));

    const GUID package = new_guid(), shape = new_guid();
    // The variable still holds the item's ID, so finding GUID_NULL proves the site wrote it. A
    // package that was never set is an answer, not an error.
    EXPECT_EQ(S_OK, site->GetShapePackageID(&id));
    EXPECT_TRUE(IsEqualGUID(id, GUID_NULL));
    EXPECT_EQ(S_OK, site->SetShapePackageID(package));
    EXPECT_EQ(S_OK, site->SetCurrentShapeID(shape));
    EXPECT_EQ(S_OK, site->GetShapePackageID(&id));
    EXPECT_TRUE(IsEqualGUID(id, package));
    EXPECT_EQ(S_OK, site->GetCurrentShapeID(&id));
    EXPECT_TRUE(IsEqualGUID(id, shape));

    EXPECT_TRUE(selected(site.get()).empty()) << "an empty array before any is set";
    hostcom::variant two;
    strings(two, {L"A", L"B"});
    EXPECT_EQ(S_OK, site->SetSelectedShapes(two.ptr()));
    EXPECT_EQ((std::vector<std::wstring>{L"A", L"B"}), selected(site.get()));

    XrTcCatalogItem* item = nullptr;
    EXPECT_EQ(S_OK, site->GetCatalogItem(&item));
    EXPECT_EQ(item_, item);
    // RemoveChild gives the item back to the caller, who must delete it.
    delete palette_->RemoveChild(item_);
    // The pointer still holds the deleted item's address, so the call must overwrite it with null,
    // and it does so with S_OK.
    EXPECT_EQ(S_OK, site->GetCatalogItem(&item));
    EXPECT_EQ(nullptr, item) << "an item no longer loaded is none";

    EXPECT_EQ(E_NOTIMPL, site->Reserved1());
    EXPECT_EQ(E_NOTIMPL, site->Reserved22());
    EXPECT_EQ(E_NOTIMPL, site->Reserved29());
    EXPECT_EQ(E_POINTER, site->GetItemID(nullptr));
}

TEST_F(ToolSite, SelectedShapesTakeOnlyOneDimensionalStringArrays) {
    auto site = xrtcplayer::make_tool_site(item_->GetID());
    hostcom::variant one;
    strings(one, {L"kept"});
    // This selection is in place before the first accepted replacement below.
    ASSERT_EQ(S_OK, site->SetSelectedShapes(one.ptr()));

    // Strings held in VARIANTs are strings too.
    hostcom::variant variants;
    {
        hostcom::array_builder array(VT_VARIANT, 1);
        hostcom::variant text;
        V_VT(text.put()) = VT_BSTR;
        V_BSTR(text.ptr()) = SysAllocString(L"in a variant");
        array.put(0, text.ptr());
        array.into(variants.put());
    }
    // The helper insists on an array of plain strings, so the site has turned the variants into
    // strings by the time they are read back.
    EXPECT_EQ(S_OK, site->SetSelectedShapes(variants.ptr()));
    EXPECT_EQ(std::vector<std::wstring>{L"in a variant"}, selected(site.get()));

    // Has the accepted outer type, an array of variants, but its one element is a number.
    hostcom::variant numbers;
    {
        hostcom::array_builder array(VT_VARIANT, 1);
        VARIANT n;
        V_VT(&n) = VT_I4;
        V_I4(&n) = 3;
        array.put(0, &n);
        array.into(numbers.put());
    }
    hostcom::variant square;
    // Two rows of two strings: the element type is right, the number of dimensions is not.
    SAFEARRAYBOUND bounds[2] = {{2, 0}, {2, 0}};
    V_VT(square.put()) = VT_ARRAY | VT_BSTR;
    V_ARRAY(square.ptr()) = SafeArrayCreate(VT_BSTR, 2, bounds);
    hostcom::variant text;
    V_VT(text.put()) = VT_BSTR;
    V_BSTR(text.ptr()) = SysAllocString(L"not an array");
    for (VARIANT* refused : {numbers.ptr(), square.ptr(), text.ptr()}) {
        EXPECT_EQ(E_INVALIDARG, site->SetSelectedShapes(refused));
        // A refused value must leave the last accepted selection whole, so the value has to be
        // checked before the old one is dropped.
        EXPECT_EQ(std::vector<std::wstring>{L"in a variant"}, selected(site.get())) << "unchanged";
    }
    EXPECT_EQ(E_POINTER, site->SetSelectedShapes(nullptr));
}

TEST_F(ToolSite, ADetachedSiteAnswersNotConnected) {
    auto site = xrtcplayer::make_tool_site(item_->GetID());
    // Detaching does not release the object: the reference held here stays valid, and reading and
    // writing through it both answer with the same error.
    xrtcplayer::detach_tool_site(site.get());
    GUID id{};
    XrTcCatalogItem* item = nullptr;
    hostcom::variant shapes;
    EXPECT_EQ(CO_E_OBJNOTCONNECTED, site->GetItemID(&id));
    EXPECT_EQ(CO_E_OBJNOTCONNECTED, site->SetShapePackageID(id));
    EXPECT_EQ(CO_E_OBJNOTCONNECTED, site->GetCatalogItem(&item));
    EXPECT_EQ(CO_E_OBJNOTCONNECTED, site->GetSelectedShapes(shapes.put()));
}

}  // namespace
