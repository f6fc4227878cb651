// What the camera wrapper tells the Properties palette: names, categories, clipping choices,
// rows shown for each projection, the filter, and the X, Y, Z sub-rows of its two points.
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "camera_fixture.h"
#include "opm/XrOpmInterfaces.h"

namespace {

// Owns the two arrays a wrapper allocates for a list, so a test that stops at a failed ASSERT
// still frees them. Names are freed one by one as BSTRs, then both arrays as task memory. An
// unfilled object has a count of zero and null arrays, for which the frees do nothing.
struct lists {
    CALPOLESTR names{};
    CADWORD cookies{};
    ~lists() {
        for (ULONG i = 0; i < names.cElems; ++i) SysFreeString(names.pElems[i]);
        CoTaskMemFree(names.pElems);
        CoTaskMemFree(cookies.pElems);
    }
    std::vector<std::pair<std::wstring, DWORD>> rows() const {
        std::vector<std::pair<std::wstring, DWORD>> r;
        for (ULONG i = 0; i < names.cElems; ++i) r.emplace_back(names.pElems[i], cookies.pElems[i]);
        return r;
    }
};

TEST_F(CameraWrapperTest, DisplayNamesComeFromTheCameraLibrary) {
    auto ext = camera.query<IOPMPropertyExtension>(IID_IOPMPropertyExtension);
    const std::pair<DISPID, unsigned> names[] = {
        {1, 5016},          {4, 5037},  {5, 5038},
        {6, 5031},   {7, 5032},  {8, 5030},
        {9, 5180},     {10, 5034}, {11, 5035},
        {12, 5036}, {13, 5197}, {0x401, 5198},
    };
    for (const auto& [id, textId] : names) {
        SCOPED_TRACE(id);
        com::unique_bstr name;
        ASSERT_EQ(S_OK, ext->GetDisplayName(id, name.put()));
        EXPECT_EQ(text(textId), str(name.get()));
        // Catches a missing resource: two empty texts would have compared equal above.
        EXPECT_FALSE(text(textId).empty());
    }
    for (DISPID unlisted : {2, 3, 14, 0x501}) {
        com::unique_bstr name;
        EXPECT_EQ(E_NOTIMPL, ext->GetDisplayName(unlisted, name.put())) << unlisted;
    }
}

TEST_F(CameraWrapperTest, RowsFallIntoTheCameraAndClippingCategories) {
    auto cat = camera.query<ICategorizeProperties>(IID_ICategorizeProperties);
    for (DISPID id = 1; id <= 13; ++id) {
        PROPCAT category = 0;
        ASSERT_EQ(S_OK, cat->MapPropertyToCategory(id, &category)) << id;
        // Rows 10 to 12 are the clipping ones, category 2; the others from 1 to 13 are category 1.
        EXPECT_EQ((id >= 10 && id <= 12) ? 2 : 1, category) << id;
    }
    com::unique_bstr one, two;
    ASSERT_EQ(S_OK, cat->GetCategoryName(1, 0, one.put()));
    ASSERT_EQ(S_OK, cat->GetCategoryName(2, 0, two.put()));
    EXPECT_EQ(text(5198), str(one.get()));
    EXPECT_EQ(text(5036), str(two.get()));
}

TEST_F(CameraWrapperTest, ClippingAndRow13OfferTheirChoices) {
    auto browse = camera.query<IPerPropertyBrowsing>(IID_IPerPropertyBrowsing);
    {
        lists l;
        ASSERT_EQ(S_OK, browse->GetPredefinedStrings(12, &l.names, &l.cookies));
        // Clipping cookies start at 1 and those of row 13 at 0, so cookie 0 is unknown to the one
        // and the first choice of the other.
        const std::vector<std::pair<std::wstring, DWORD>> expected = {{text(5052), 1},
                                                                       {text(5053), 2},
                                                                       {text(5054), 3},
                                                                       {text(5055), 4}};
        EXPECT_EQ(expected, l.rows());
    }
    {
        lists l;
        ASSERT_EQ(S_OK, browse->GetPredefinedStrings(13, &l.names, &l.cookies));
        const std::vector<std::pair<std::wstring, DWORD>> expected = {{text(5174), 0},
                                                                       {text(5033), 1}};
        EXPECT_EQ(expected, l.rows());
    }
    struct row {
        DISPID id;
        DWORD cookie;
        std::wstring value;
    };
    // A cookie outside the list still succeeds and gives an empty string: 0 and 9 for row 12, 2
    // for row 13. str() gives a null BSTR a text of its own, so an empty value here demands a real
    // BSTR of length zero.
    const row values[] = {{12, 2, text(5053)}, {12, 4, text(5055)}, {12, 0, L""},
                          {12, 9, L""}, {13, 0, text(5174)}, {13, 1, text(5033)},
                          {13, 2, L""}};
    for (const row& r : values) {
        com::unique_variant v;
        ASSERT_EQ(S_OK, browse->GetPredefinedValue(r.id, r.cookie, v.put())) << r.id << "/" << r.cookie;
        ASSERT_EQ(VT_BSTR, V_VT(v.get()));
        EXPECT_EQ(r.value, str(V_BSTR(v.get()))) << r.id << "/" << r.cookie;
    }
    // The palette sets the clipping by the very text it was offered.
    com::unique_variant chosen;
    // Cookie 3 stands for text 5054, and handing that text to put_Clipping must switch on the back
    // clip in the view record, so the setter has to accept the strings the list offers.
    ASSERT_EQ(S_OK, browse->GetPredefinedValue(12, 3, chosen.put()));
    ASSERT_EQ(S_OK, camera->put_Clipping(V_BSTR(chosen.get())));
    EXPECT_TRUE(view_of(cameraId).back_on);
    // Other rows have the host's answers: no choices.
    lists none;
    EXPECT_EQ(S_FALSE, browse->GetPredefinedStrings(4, &none.names, &none.cookies));
    EXPECT_EQ(0u, none.names.cElems);
}

// Visibility and filter for both projections, in one table: {dispid, perspective shown,
// parallel shown, filter}. A row the projection does not govern keeps the caller's flag.
TEST_F(CameraWrapperTest, ProjectionDecidesLensOrFrameRowsAndTheFilterOffersAll) {
    XrDbObjectId parallelId = add_camera(L"Plan", {0, 0, 50}, {0, 0, 0}, false);
    auto parallel = wrapper_of(parallelId);
    struct row {
        DISPID id;
        BOOL perspective, parallel;
    };
    const row rows[] = {{1, TRUE, TRUE},  {2, TRUE, TRUE},  {4, TRUE, FALSE},  {5, TRUE, FALSE},
                        {6, FALSE, TRUE}, {7, FALSE, TRUE}, {12, TRUE, TRUE},  {0x501, FALSE, FALSE},
                        {0x600, FALSE, FALSE}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.id);
        for (auto [w, expected] : {std::pair{camera.get(), r.perspective}, std::pair{parallel.get(), r.parallel}}) {
            auto ext = com::com_ptr<IXrCameraWrapper>(w).query<IOPMPropertyExtension>(IID_IOPMPropertyExtension);
            // Starts TRUE because ShowProperty may leave the flag alone, and then TRUE is what the
            // table expects. A hidden row must be actively set to FALSE, as row 6 is for a
            // perspective camera.
            BOOL show = TRUE;
            ASSERT_EQ(S_OK, ext->ShowProperty(r.id, &show));
            EXPECT_EQ(expected, show);
            auto filter = com::com_ptr<IXrCameraWrapper>(w).query<IFilterableProperty>(IID_IFilterableProperty);
            BOOL allow = TRUE;
            ASSERT_EQ(S_OK, filter->AllowPropertyFiltering(r.id, 0, &allow));
            // The filter offers rows 4 to 7 under either projection: row 4 of a parallel camera is
            // hidden by ShowProperty yet allowed here. The other rows get the same answer from
            // both methods.
            EXPECT_EQ((r.id >= 4 && r.id <= 7) ? TRUE : expected, allow);
        }
    }
    auto filter = camera.query<IFilterableProperty>(IID_IFilterableProperty);
    EXPECT_EQ(E_POINTER, filter->AllowPropertyFiltering(4, 0, nullptr));
}

TEST_F(CameraWrapperTest, PointsHaveXYZSubRowsNamedByTheLibrary) {
    auto expander = camera.query<IOPMPropertyExpander>(IID_IOPMPropertyExpander);
    const std::pair<DISPID, std::array<unsigned, 3>> points[] = {
        {2, {5024, 5025, 5026}},
        {3, {5027, 5028, 5029}},
    };
    for (const auto& [id, ids] : points) {
        lists l;
        ASSERT_EQ(S_OK, expander->GetElementStrings(id, &l.names, &l.cookies));
        const std::vector<std::pair<std::wstring, DWORD>> expected = {{text(ids[0]), 0}, {text(ids[1]), 1}, {text(ids[2]), 2}};
        EXPECT_EQ(expected, l.rows());
    }
    // Row 4 has no sub-rows, so the call succeeds and leaves the count of 7 standing. These are
    // plain structs because the destructor of lists would walk seven elements of a null array.
    CALPOLESTR names{7, nullptr};
    CADWORD cookies{7, nullptr};
    EXPECT_EQ(S_OK, expander->GetElementStrings(4, &names, &cookies));
    EXPECT_EQ(7u, names.cElems) << "left as the caller passed them";
    EXPECT_EQ(E_POINTER, expander->GetElementStrings(2, nullptr, &cookies));
    short grouping = 0;
    long count = 0;
    // Grouping is not implemented, yet a null output still gets E_POINTER, so the pointer check
    // comes before the E_NOTIMPL answer.
    EXPECT_EQ(E_NOTIMPL, expander->GetElementGrouping(2, &grouping));
    EXPECT_EQ(E_POINTER, expander->GetElementGrouping(2, nullptr));
    EXPECT_EQ(E_NOTIMPL, expander->GetGroupCount(2, &count));
    EXPECT_EQ(E_POINTER, expander->GetGroupCount(2, nullptr));
}

TEST_F(CameraWrapperTest, SubRowsShowAndTakeUserCoordinates) {
    auto held = held_camera();
    // Both points are put before the sink is connected and before the user axes are turned, so the
    // count below starts with the sub-row writes.
    ASSERT_EQ(S_OK, held->put_Target(*point(1, 2, 3).get()));
    ASSERT_EQ(S_OK, held->put_Location(*point(4, 6, 3).get()));
    camera_sink sink;
    sink.advise(held.get());
    auto expander = held.query<IOPMPropertyExpander>(IID_IOPMPropertyExpander);
    // A quarter turn about Z lays user X along world Y and user Y along world -X, so a world point
    // (x, y, z) reads as (y, -x, z). The target (1, 2, 3) becomes (2, -1, 3) and the eye (4, 6, 3)
    // becomes (6, -4, 3).
    doc->setUcs(XrGeMatrix3d::rotation(3.14159265358979323846 / 2, XrGeVector3d::kZAxis, XrGePoint3d::kOrigin));
    com::unique_variant y;
    ASSERT_EQ(S_OK, expander->GetElementValue(3, 1, y.put()));
    ASSERT_EQ(VT_R8, V_VT(y.get()));
    EXPECT_NEAR(-1, V_R8(y.get()), 1e-9) << "world X is user -Y";
    ASSERT_EQ(S_OK, expander->GetElementValue(2, 0, y.put()));
    EXPECT_NEAR(6, V_R8(y.get()), 1e-9) << "the eye's world Y is user X";

    VARIANT five;
    V_VT(&five) = VT_R8;
    V_R8(&five) = 5.0;
    // Setting one element must keep the other two in user axes, not in world axes: (6, -4, 3)
    // becomes (6, 5, 3), which is (-5, 6, 3) in the world. So setting user Y shows up as a change
    // of world X.
    ASSERT_EQ(S_OK, expander->SetElementValue(2, 1, five));
    EXPECT_EQ(1, sink.changed);
    EXPECT_EQ(2, sink.last_dispid);
    com::unique_variant at;
    ASSERT_EQ(S_OK, held->get_Location(at.put()));
    XrGePoint3d eye = point_of(*at.get());
    EXPECT_NEAR(-5, eye.x, 1e-9) << "only the user Y moved";
    EXPECT_NEAR(6, eye.y, 1e-9);
    EXPECT_NEAR(3, eye.z, 1e-9);

    VARIANT text_value;
    V_VT(&text_value) = VT_I4;
    V_I4(&text_value) = 1;
    // An integer is refused rather than converted to a double, and so is element 3, since X, Y and
    // Z are elements 0 to 2. Neither failure may notify the sink.
    EXPECT_TRUE(FAILED(expander->SetElementValue(3, 0, text_value)));
    EXPECT_TRUE(FAILED(expander->SetElementValue(3, 3, five)));
    EXPECT_EQ(1, sink.changed) << "nothing else changed";
    EXPECT_EQ(E_POINTER, expander->GetElementValue(2, 0, nullptr));
    doc->setUcs(XrGeMatrix3d());
}

TEST_F(CameraWrapperTest, SubRowsLockLikeAWrite) {
    auto expander = camera.query<IOPMPropertyExpander>(IID_IOPMPropertyExpander);
    doc->setLockRefused(true);
    com::unique_variant x;
    // Reading a sub-row needs the document lock too, so a refused lock denies the getter as well
    // as the setter.
    EXPECT_EQ(E_ACCESSDENIED, expander->GetElementValue(2, 0, x.put()));
    VARIANT one;
    V_VT(&one) = VT_R8;
    V_R8(&one) = 1.0;
    EXPECT_EQ(E_ACCESSDENIED, expander->SetElementValue(3, 0, one));
    doc->setLockRefused(false);
    // The same read succeeds once the lock is granted, so a refusal must not leave the wrapper
    // stuck.
    EXPECT_EQ(S_OK, expander->GetElementValue(2, 0, x.put()));
}

}  // namespace
