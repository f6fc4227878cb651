// What the camera wrapper tells the Properties palette: its rows from one table (names,
// categories, clipping choices, the X, Y, Z sub-rows of its two points), then the rows shown for
// each projection, the filter, and the sub-rows' values in user coordinates.
#include <cmath>
#include <utility>
#include <vector>

#include "camera_fixture.h"
#include "opm/XrOpmInterfaces.h"
#include "palette_conformance.h"

namespace {

// The camera wrapper's rows, as the palette asks them of a perspective camera.
palette_conformance::table camera_table(std::wstring (*text)(unsigned)) {
    using palette_conformance::row;
    auto named = [&](DISPID id, unsigned name, PROPCAT category) {
        return row{.id = id, .name = text(name), .category = category};
    };
    palette_conformance::table t;
    t.answers = {.extended_categorize = false, .grouping_with_null = E_POINTER, .filter_row = 4, .point_row = 2, .lcid = 0};
    t.rows = {
        named(1, 5016, 1),
        {.id = 2, .no_name = true, .category = 1, .sub_rows = std::vector{text(5024), text(5025), text(5026)}},
        {.id = 3, .no_name = true, .category = 1, .sub_rows = std::vector{text(5027), text(5028), text(5029)}},
        {.id = 4, .name = text(5037), .category = 1, .choices = palette_conformance::choice_list{},
         .sub_rows = std::vector<std::wstring>{}},
        named(5, 5038, 1), named(6, 5031, 1), named(7, 5032, 1), named(8, 5030, 1), named(9, 5180, 1),
        named(10, 5034, 2), named(11, 5035, 2),
        {.id = 12,
         .name = text(5036),
         .category = 2,
         .choices = palette_conformance::choice_list{{text(5052), 1}, {text(5053), 2}, {text(5054), 3}, {text(5055), 4}},
         .values = {{2, S_OK, text(5053)}, {4, S_OK, text(5055)}, {0, S_OK, L""}, {9, S_OK, L""}}},
        {.id = 13,
         .name = text(5197),
         .category = 1,
         .choices = palette_conformance::choice_list{{text(5174), 0}, {text(5033), 1}},
         .values = {{0, S_OK, text(5174)}, {1, S_OK, text(5033)}, {2, S_OK, L""}}},
        {.id = 14, .no_name = true},
        {.id = 0x401, .name = text(5198)},
        {.id = 0x501, .no_name = true},
    };
    t.categories = {{1, S_OK, text(5198)}, {2, S_OK, text(5036)}};
    return t;
}

TEST_F(CameraWrapperTest, PaletteAnswersEachRowFromItsTable) {
    // text is a protected static member of the fixture, so the free function camera_table is
    // handed its address instead of calling it by name.
    palette_conformance::check(camera.get(), camera_table(&text));
}

// The palette sets the clipping by the very text it was offered.
TEST_F(CameraWrapperTest, ClippingTakesTheTextItOffers) {
    auto browse = camera.query<IPerPropertyBrowsing>(IID_IPerPropertyBrowsing);
    com::unique_variant chosen;
    // In the table above, 3 is the value paired with row 12's third choice, text 5054, so setting
    // the clipping from this string has to switch the back plane on.
    ASSERT_EQ(S_OK, browse->GetPredefinedValue(12, 3, chosen.put()));
    ASSERT_EQ(VT_BSTR, V_VT(chosen.get()));
    ASSERT_EQ(S_OK, camera->put_Clipping(V_BSTR(chosen.get())));
    EXPECT_TRUE(view_of(cameraId).back_on);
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
    // Rows 4 and 5 belong to the perspective camera, 6 and 7 to the parallel one. 0x501 is in the
    // palette table but hidden for both, and 0x600, which has no row there, is hidden as well.
    const row rows[] = {{1, TRUE, TRUE},  {2, TRUE, TRUE},  {4, TRUE, FALSE},  {5, TRUE, FALSE},
                        {6, FALSE, TRUE}, {7, FALSE, TRUE}, {12, TRUE, TRUE},  {0x501, FALSE, FALSE},
                        {0x600, FALSE, FALSE}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.id);
        for (auto [w, expected] : {std::pair{camera.get(), r.perspective}, std::pair{parallel.get(), r.parallel}}) {
            auto ext = com::com_ptr<IXrCameraWrapper>(w).query<IOPMPropertyExtension>(IID_IOPMPropertyExtension);
            // Starts as TRUE, so a FALSE can only have been written by the wrapper, and rows 1, 2
            // and 12 pass when the flag is left alone.
            BOOL show = TRUE;
            ASSERT_EQ(S_OK, ext->ShowProperty(r.id, &show));
            EXPECT_EQ(expected, show);
            auto filter = com::com_ptr<IXrCameraWrapper>(w).query<IFilterableProperty>(IID_IFilterableProperty);
            BOOL allow = TRUE;
            ASSERT_EQ(S_OK, filter->AllowPropertyFiltering(r.id, 0, &allow));
            // The filter ignores the projection for rows 4 to 7: row 6 is not shown for the
            // perspective camera, yet filtering by it is allowed. For the other rows the answer
            // equals the visibility.
            EXPECT_EQ((r.id >= 4 && r.id <= 7) ? TRUE : expected, allow);
        }
    }
}

TEST_F(CameraWrapperTest, SubRowsShowAndTakeUserCoordinates) {
    auto held = held_camera();
    ASSERT_EQ(S_OK, held->put_Target(*point(1, 2, 3).get()));
    ASSERT_EQ(S_OK, held->put_Location(*point(4, 6, 3).get()));
    camera_sink sink;
    // Connected after the two puts, so the counts start from zero for the sub-row writes.
    sink.advise(held.get());
    auto expander = held.query<IOPMPropertyExpander>(IID_IOPMPropertyExpander);
    // A quarter turn about Z puts the user X axis on world Y and the user Y axis on world -X, so a
    // world point (x, y, z) reads as (y, -x, z). The target (1, 2, 3) becomes (2, -1, 3) and the
    // eye (4, 6, 3) becomes (6, -4, 3).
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
    // Element 1 is the Y of the location. The user point (6, -4, 3) becomes (6, 5, 3), which is
    // (-5, 6, 3) in world coordinates, so a new user Y moves the world X. The sink hears of one
    // change, under the id of the whole point, 2.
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
    // The value has to be a double: this integer variant is refused, not converted. The next call
    // fails for its index, since a point's elements are 0 to 2.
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
    // Even a read needs the document lock, so it is refused just like the write below.
    EXPECT_EQ(E_ACCESSDENIED, expander->GetElementValue(2, 0, x.put()));
    VARIANT one;
    V_VT(&one) = VT_R8;
    V_R8(&one) = 1.0;
    EXPECT_EQ(E_ACCESSDENIED, expander->SetElementValue(3, 0, one));
    doc->setLockRefused(false);
    EXPECT_EQ(S_OK, expander->GetElementValue(2, 0, x.put()));
}

}  // namespace
