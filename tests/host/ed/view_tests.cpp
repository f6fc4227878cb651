// Pixels of the current view, and points between world, user and display coordinates.
#include <cmath>

#include "ed/XrEdView.h"
#include "hosted_fixture.h"

namespace {

constexpr double kTol = 1e-9;

// Wraps a coordinate system code for xredTrans. The value must go into the union member that
// matches the type, rint for RTSHORT and rlong otherwise, since a reader picks the member by
// restype.
resbuf code(int c, short type = RTSHORT) {
    resbuf rb{};
    rb.restype = type;
    if (type == RTSHORT) rb.resval.rint = static_cast<short>(c);
    else rb.resval.rlong = c;
    return rb;
}

// Converts through xredTrans between systems 0 (world), 1 (user) and 2 (display). A nonzero disp
// treats p as a displacement, which is turned but not moved.
XrGePoint3d trans(const XrGePoint3d& p, int from, int to, int disp = 0) {
    const resbuf f = code(from), t = code(to);
    double in[3] = {p.x, p.y, p.z}, out[3] = {};
    EXPECT_EQ(RTNORM, xredTrans(in, &f, &t, disp, out));
    return {out[0], out[1], out[2]};
}

void expectNear(const XrGePoint3d& expected, const XrGePoint3d& actual) {
    EXPECT_NEAR(expected.x, actual.x, kTol);
    EXPECT_NEAR(expected.y, actual.y, kTol);
    EXPECT_NEAR(expected.z, actual.z, kTol);
}

// The eye on -Y looking at (5,5,0), turned a quarter.
XrEdView frontView() {
    XrEdView v;
    v.target = XrGePoint3d(5, 5, 0);
    v.direction = XrGeVector3d(0, -1, 0);
    // acos(-1) is pi, so this is a quarter turn in radians.
    v.twist = std::acos(-1.0) / 2;
    // The centre is off zero on purpose for the checks: display (0,0,0) must still map to the
    // target (5,5,0), not to the centre.
    v.centerX = 2, v.centerY = -1;
    v.height = 60, v.pixelWidth = 400, v.pixelHeight = 300;
    return v;
}

using Coordinates = HostedTest;

TEST_F(Coordinates, APlanViewMapsPixelsAroundItsCentre) {
    XrEdView v;
    v.centerX = 10, v.centerY = 20, v.height = 60, v.pixelWidth = 400, v.pixelHeight = 300;  // 0.2 a pixel
    ASSERT_TRUE(xredSetCurrentView(v));
    // The size of a pixel is 60 / 300 = 0.2, and pixel y grows downwards. Pixel (0,0) is 200 left
    // of and 150 above the middle, so it lands at 10 - 40 = -30 and 20 + 30 = 50.
    const struct {
        LONG x, y;
        XrGePoint3d world;
    } cases[] = {{200, 150, {10, 20, 0}}, {0, 0, {-30, 50, 0}}, {400, 300, {50, -10, 0}}, {250, 100, {20, 30, 0}}};
    for (const auto& c : cases) {
        double p[3];
        ASSERT_TRUE(xredCoordFromPixelToWorld(POINT{c.x, c.y}, p));
        // The pixel result is taken as display coordinates and carried on to world before
        // comparing.
        expectNear(c.world, trans({p[0], p[1], p[2]}, 2, 0));
    }
    EXPECT_FALSE(xredCoordFromPixelToWorld(POINT{1, 1}, nullptr));
}

TEST_F(Coordinates, DisplayAxesFollowTheViewDirectionAndTwist) {
    ASSERT_TRUE(xredSetCurrentView(frontView()));
    // Direction -Y: arbitrary X is Z x (-Y) = +X, Y = Z; a quarter turn makes X = +Z, Y = -X.
    expectNear({5, 5, 0}, trans({0, 0, 0}, 2, 0));
    expectNear({5, 5, 1}, trans({1, 0, 0}, 2, 0));
    expectNear({4, 5, 0}, trans({0, 1, 0}, 2, 0));
    expectNear({5, 4, 0}, trans({0, 0, 1}, 2, 0));  // display Z points toward the eye
    expectNear({0, 0, 1}, trans({1, 0, 0}, 2, 0, 1));  // a displacement is only turned
}

TEST_F(Coordinates, RoundTripsBetweenEverySystemReturnTheStart) {
    ASSERT_TRUE(xredSetCurrentView(frontView()));
    // The right-hand factor applies first, so a user point is moved by (4,-5,6) and then turned
    // about the world origin. Swapping the factors would give another origin.
    doc->setUcs(XrGeMatrix3d::rotation(0.7, XrGeVector3d(1, 2, 3).normal(), XrGePoint3d()) *
                XrGeMatrix3d::translation(XrGeVector3d(4, -5, 6)));
    const XrGePoint3d start(3.25, -8, 12.5);
    // Runs all nine pairs, including a system to itself, for points and displacements. A
    // conversion that did nothing would pass these loops, so the checks after them pin actual
    // positions.
    for (int from = 0; from <= 2; ++from)
        for (int to = 0; to <= 2; ++to)
            for (int disp : {0, 1}) {
                SCOPED_TRACE(testing::Message() << from << " -> " << to << " disp " << disp);
                expectNear(start, trans(trans(start, from, to, disp), to, from, disp));
            }
    // The user system's origin is (4,-5,6) turned about the world origin.
    const XrGePoint3d origin =
        XrGeMatrix3d::rotation(0.7, XrGeVector3d(1, 2, 3).normal(), XrGePoint3d()).transform(XrGePoint3d(4, -5, 6));
    expectNear(origin, trans({0, 0, 0}, 1, 0));
    expectNear(trans(trans(start, 1, 0), 0, 2), trans(start, 1, 2));  // user to display goes through world
}

TEST_F(Coordinates, TransRefusesOtherCodesAndTypesAndTakesLongCodes) {
    double p[3] = {1, 2, 3}, out[3] = {};
    const resbuf world = code(0), display = code(2), three = code(3), negative = code(-1),
                 longUser = code(1, RTLONG);
    // Its value 0 would be a valid code, so the refusal below comes from the type alone.
    resbuf real{};
    real.restype = RTREAL;
    real.resval.rreal = 0;
    EXPECT_EQ(RTERROR, xredTrans(p, &world, &three, 0, out));
    EXPECT_EQ(RTERROR, xredTrans(p, &negative, &world, 0, out));
    EXPECT_EQ(RTERROR, xredTrans(p, &real, &world, 0, out));
    EXPECT_EQ(RTERROR, xredTrans(p, nullptr, &world, 0, out));
    EXPECT_EQ(RTERROR, xredTrans(nullptr, &world, &display, 0, out));
    // Input and output are the same array, and the RTLONG code is accepted like a short one.
    EXPECT_EQ(RTNORM, xredTrans(p, &longUser, &world, 0, p)) << "in place";
}

TEST_F(Coordinates, AnUnusableViewIsRefusedAndNoDocumentHasTheDefault) {
    XrEdView bad = frontView();
    // A zero vector points nowhere, so no display axes can be derived from it.
    bad.direction = XrGeVector3d();
    EXPECT_FALSE(xredSetCurrentView(bad));
    bad = frontView();
    // The view height is divided by this to get the size of a pixel, so it cannot be zero.
    bad.pixelHeight = 0;
    EXPECT_FALSE(xredSetCurrentView(bad));
    // Both refusals left the former view in place; frontView would have put the target at (5,5,0).
    EXPECT_TRUE(xredCurrentView().target.isEqualTo(XrGePoint3d::kOrigin));
    // With no document left, setting a view fails, but converting still works with the default
    // view, where display and world coordinates agree.
    closeAll();
    EXPECT_FALSE(xredSetCurrentView(frontView()));
    expectNear({1, 2, 3}, trans({1, 2, 3}, 2, 0));
}

TEST_F(Coordinates, InsertionUnitsInMetres) {
    double factor = -1;
    EXPECT_TRUE(xredInsunitsToMeters(factor)) << "a new drawing is in inches";
    EXPECT_DOUBLE_EQ(0.0254, factor);
    const struct {
        short units;
        bool known;
        double metres;
    } cases[] = {{4, true, 0.001}, {1, true, 0.0254}, {6, true, 1.0}, {0, false, -1}};
    for (const auto& c : cases) {
        const resbuf value = code(c.units);
        ASSERT_EQ(RTNORM, xredSetVar(L"INSUNITS", &value));
        // Reset in each round, because an unknown unit such as 0 must return false and leave the
        // factor as it was, here -1.
        factor = -1;
        EXPECT_EQ(c.known, xredInsunitsToMeters(factor)) << c.units;
        EXPECT_DOUBLE_EQ(c.metres, factor) << c.units;
    }
    closeAll();
    factor = -1;
    EXPECT_FALSE(xredInsunitsToMeters(factor)) << "no drawing";
    EXPECT_EQ(-1, factor);
}

}  // namespace
