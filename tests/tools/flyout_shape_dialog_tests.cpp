// The flyout-shape dialog over a tool site of the test's own: what it reads from the site, what
// the user is shown, and what is written back.
#include <string>
#include <vector>

#include "ed/XrEdUser.h"
#include "hostcom/variant.h"
#include "tc/XrTcToolInterfaces.h"
#include "tc_fixture.h"
#include "tools/flyout_shape_dialog.h"

namespace {

// A tool site that answers the shape operations from its fields and keeps what is written.
class FakeSite final : public IVeloToolSite {
public:
    // The result is cleared before the interface is checked, as COM asks, so a refused caller
    // never holds a stale pointer.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IVeloToolSite)) return E_NOINTERFACE;
        *out = static_cast<IVeloToolSite*>(this);
        AddRef();
        return S_OK;
    }
    // The count starts at 1 for the fixture, which owns the site as a member, so Release only
    // counts and never deletes. A count of 1 after a run means that the dialog released every
    // reference it took.
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    ULONG STDMETHODCALLTYPE Release() override { return --refs; }

#define XR_RESERVED(n) \
    HRESULT STDMETHODCALLTYPE Reserved##n() override { return E_NOTIMPL; }
    // Overrides fill the slots the interface declares, so the order of these lines has no effect
    // on the call table.
    XR_RESERVED(1) XR_RESERVED(2) XR_RESERVED(3) XR_RESERVED(4) XR_RESERVED(6) XR_RESERVED(7) XR_RESERVED(8)
    XR_RESERVED(9) XR_RESERVED(10) XR_RESERVED(11) XR_RESERVED(12) XR_RESERVED(13) XR_RESERVED(14)
    XR_RESERVED(15) XR_RESERVED(16) XR_RESERVED(17) XR_RESERVED(18) XR_RESERVED(19) XR_RESERVED(20)
    XR_RESERVED(21) XR_RESERVED(22) XR_RESERVED(29) XR_RESERVED(30) XR_RESERVED(31) XR_RESERVED(32)
    XR_RESERVED(33) XR_RESERVED(34)
#undef XR_RESERVED
    HRESULT STDMETHODCALLTYPE GetItemID(GUID*) override { return E_NOTIMPL; }
    // The comma expression stores the value first and then yields S_OK as the result.
    HRESULT STDMETHODCALLTYPE GetShapePackageID(GUID* id) override { return *id = package, S_OK; }
    HRESULT STDMETHODCALLTYPE SetShapePackageID(REFGUID) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetCurrentShapeID(GUID* id) override { return *id = current, S_OK; }
    HRESULT STDMETHODCALLTYPE SetCurrentShapeID(REFGUID) override { return E_NOTIMPL; }
    // VariantCopy duplicates the array, so the dialog may free what it gets without touching the
    // test's selection. It also clears the target first, which must therefore be an initialised
    // VARIANT.
    HRESULT STDMETHODCALLTYPE GetSelectedShapes(VARIANT* shapes) override { return VariantCopy(shapes, selection.ptr()); }
    HRESULT STDMETHODCALLTYPE SetSelectedShapes(VARIANT* shapes) override {
        // Counted before the copy, so a write is noticed even if its value cannot be copied.
        ++writes;
        // A copy of its own lets the test read the array after the dialog has freed the one it
        // passed.
        return VariantCopy(written.put(), shapes);
    }
    HRESULT STDMETHODCALLTYPE GetCatalogItem(XrTcCatalogItem** item) override { return *item = nullptr, S_OK; }

    GUID package = GUID_NULL;
    GUID current = GUID_NULL;
    hostcom::variant selection;
    hostcom::variant written;
    int writes = 0;
    ULONG refs = 1;
};

// Drops the first and last character, the braces: 38 characters become 36.
std::wstring bare(const GUID& id) {
    std::wstring text = tctest::guid_text(id);
    return text.substr(1, text.size() - 2);
}

// A one-dimensional BSTR array of `texts`, lower bound `lower`.
SAFEARRAY* string_array(const std::vector<std::wstring>& texts, LONG lower = 0) {
    // The array is indexed from `lower`: four texts with a lower bound of 3 take the indices 3 to
    // 6.
    SAFEARRAY* array = SafeArrayCreateVector(VT_BSTR, lower, static_cast<ULONG>(texts.size()));
    for (size_t i = 0; i < texts.size(); ++i) {
        LONG at = lower + static_cast<LONG>(i);
        BSTR text = SysAllocString(texts[i].c_str());
        // SafeArrayPutElement stores a copy of the string, so the local one is freed right after.
        EXPECT_EQ(S_OK, SafeArrayPutElement(array, &at, text));
        SysFreeString(text);
    }
    return array;
}

// The variant takes the array over, so callers do not destroy it themselves. A null array is
// accepted and gives a variant with an array type but no array.
void hold_array(hostcom::variant& v, VARTYPE vt, SAFEARRAY* array) {
    VARIANT* held = v.put();
    V_VT(held) = static_cast<VARTYPE>(VT_ARRAY | vt);
    V_ARRAY(held) = array;
}

std::vector<std::wstring> texts_of(const VARIANT& v) {
    std::vector<std::wstring> texts;
    EXPECT_EQ(VT_ARRAY | VT_BSTR, V_VT(&v));
    // EXPECT_EQ only records a failure and goes on, so this return keeps a value of another type
    // from being read as an array.
    if (V_VT(&v) != (VT_ARRAY | VT_BSTR)) return texts;
    SAFEARRAY* array = V_ARRAY(&v);
    EXPECT_EQ(1u, SafeArrayGetDim(array));
    // These start values describe an empty range, so the loop does not run if the bounds cannot be
    // read. A real empty array gives 0 and -1 with the same effect.
    LONG lower = 1, upper = 0;
    SafeArrayGetLBound(array, 1, &lower);
    SafeArrayGetUBound(array, 1, &upper);
    // What is written starts at 0 whatever the lower bound of the selection that was read.
    EXPECT_EQ(0, lower);
    for (LONG i = lower; i <= upper; ++i) {
        BSTR text = nullptr;
        // The element comes back as a copy that the caller must free. A null BSTR stands for an
        // empty text.
        SafeArrayGetElement(array, &i, &text);
        texts.emplace_back(text ? text : L"");
        SysFreeString(text);
    }
    return texts;
}

// A package of shapes A, B, C (and a palette among them that is no shape) in the shape catalog,
// held deeper than its top level; the site names it, with A selected and C current.
class FlyoutDialog : public tctest::CatalogTest {
protected:
    void SetUp() override {
        tctest::CatalogTest::SetUp();
        // Answers and log are shared by all tests of the process. An answer left in the queue
        // would be given to the wrong dialog, and an old log entry would pass for a dialog shown
        // here.
        xruser::clearAnswers();
        xruser::clearLog();
        XrTcCatalog* shapes = manager()->GetShapeCatalog();
        ASSERT_NE(nullptr, shapes);
        auto* group = new XrTcPalette();
        group->SetID(tctest::new_guid());
        ASSERT_EQ(Xr::eOk, shapes->AddChild(group));
        package = new XrTcPalette();
        package->SetID(tctest::new_guid());
        ASSERT_EQ(Xr::eOk, group->AddChild(package));
        for (const wchar_t* name : {L"A", L"B", L"C"}) {
            auto* shape = new XrTcTool();
            shape->SetID(tctest::new_guid());
            shape->SetName(name);
            ASSERT_EQ(Xr::eOk, package->AddChild(shape));
            // Kept in the order of the names, so 0, 1 and 2 stand for A, B and C in the tests.
            shape_ids.push_back(shape->GetID());
        }
        notShape = new XrTcPalette();
        notShape->SetID(tctest::new_guid());
        notShape->SetName(L"P");
        // The children are now A,P,B,C. From B on, a position among the children differs from the
        // position among the shapes, so code that mixes the two picks the wrong shape.
        ASSERT_EQ(Xr::eOk, package->InsertChild(notShape, 1));
        site.package = package->GetID();
        site.current = shape_ids[2];
        hold_array(site.selection, VT_BSTR, string_array({tctest::guid_text(shape_ids[0])}));
    }
    void TearDown() override {
        xruser::clearAnswers();
        tctest::CatalogTest::TearDown();
    }
    std::wstring shown_text() const { return xruser::log().empty() ? L"(none)" : xruser::log().back().text; }

    XrTcCatalogItem* package = nullptr;
    XrTcCatalogItem* notShape = nullptr;
    std::vector<GUID> shape_ids;
    FakeSite site;
};

}  // namespace

TEST_F(FlyoutDialog, TheChosenShapesAreWrittenBackAsTextsWithoutBraces) {
    // Selected texts with and without braces, one that is no ID and one naming no shape.
    hold_array(site.selection, VT_BSTR,
               string_array({tctest::guid_text(shape_ids[0]), bare(shape_ids[1]), L"junk",
                             tctest::guid_text(notShape->GetID())},
                            3));
    // One value for each shape shown: "0" turns A off, the empty text leaves B as it was, on, and
    // "1" turns C on. B and C are therefore written.
    xruser::push(XrEdAnswer::Values({L"0", L"", L"1"}));
    EXPECT_EQ(S_OK, run_flyout_shape_dialog(&site));
    // The lower bound of 3 and both ways of writing an ID were understood, the two unusable texts
    // were passed over without an error, and P has no entry.
    EXPECT_EQ(L"A=1 B=1 C=0 current=C", shown_text());
    EXPECT_FALSE(xruser::log().back().hasOwner);
    ASSERT_EQ(1, site.writes);
    EXPECT_EQ((std::vector<std::wstring>{bare(shape_ids[1]), bare(shape_ids[2])}), texts_of(site.written.get()));
    EXPECT_EQ(1u, site.refs);
}

TEST_F(FlyoutDialog, NoShapeChosenWritesAnEmptyArray) {
    // Only A gets a value. B and C were off and stay off, so nothing is chosen, yet the site is
    // still written to once, with an array of no elements.
    xruser::push(XrEdAnswer::Values({L"0"}));
    EXPECT_EQ(S_OK, run_flyout_shape_dialog(&site));
    ASSERT_EQ(1, site.writes);
    EXPECT_TRUE(texts_of(site.written.get()).empty());
}

TEST_F(FlyoutDialog, CancelWritesNothing) {
    // Both ways out of the dialog, a cancel and a button with the ID IDCANCEL, have to end alike.
    for (XrEdAnswer answer : {XrEdAnswer::Cancel(), XrEdAnswer::Button(IDCANCEL)}) {
        xruser::push(answer);
        EXPECT_EQ(E_FAIL, run_flyout_shape_dialog(&site));
    }
    EXPECT_EQ(L"A=1 B=0 C=0 current=C", shown_text());
    EXPECT_EQ(0, site.writes);
}

TEST_F(FlyoutDialog, WithoutASiteOrPackageThereIsNoDialog) {
    EXPECT_EQ(E_FAIL, run_flyout_shape_dialog(nullptr));
    // A COM object that is no tool site. It lives on the stack, so its counts are fixed numbers
    // and nothing is ever deleted.
    struct NoSite : IUnknown {
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override { return *out = nullptr, E_NOINTERFACE; }
        ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
        ULONG STDMETHODCALLTYPE Release() override { return 1; }
    } noSite;
    EXPECT_EQ(E_FAIL, run_flyout_shape_dialog(&noSite));
    // First an ID that no catalog item has, then the null ID. Either way the package is not found.
    for (GUID id : {tctest::new_guid(), GUID_NULL}) {
        site.package = id;
        EXPECT_EQ(E_FAIL, run_flyout_shape_dialog(&site));
    }
    // An empty log proves that each of these calls gave up before showing a dialog.
    EXPECT_TRUE(xruser::log().empty());
    EXPECT_EQ(0, site.writes);
}

TEST_F(FlyoutDialog, ASelectionThatIsNoOneDimensionalStringArrayIsRefused) {
    // The first case stays as constructed and holds no value. The others are a single string, an
    // array of variants, an array of strings with two dimensions and an array type without an
    // array.
    hostcom::variant cases[5];
    V_VT(cases[1].put()) = VT_BSTR;
    V_BSTR(cases[1].ptr()) = SysAllocString(tctest::guid_text(shape_ids[0]).c_str());
    hold_array(cases[2], VT_VARIANT, SafeArrayCreateVector(VT_VARIANT, 0, 1));
    // One element from index 0 in each dimension, so only the number of dimensions sets this case
    // apart from a valid selection.
    SAFEARRAYBOUND bounds[2] = {{1, 0}, {1, 0}};
    hold_array(cases[3], VT_BSTR, SafeArrayCreate(VT_BSTR, 2, bounds));
    hold_array(cases[4], VT_BSTR, nullptr);
    for (size_t i = 0; i < std::size(cases); ++i) {
        VariantCopy(site.selection.put(), cases[i].ptr());
        // The result differs from the E_FAIL of a missing site or package, so a caller can tell a
        // malformed selection from those.
        EXPECT_EQ(E_INVALIDARG, run_flyout_shape_dialog(&site)) << "case " << i;
    }
    EXPECT_TRUE(xruser::log().empty());
    EXPECT_EQ(0, site.writes);
}
