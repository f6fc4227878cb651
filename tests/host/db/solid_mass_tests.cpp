// Mass properties of solids made by the modelling operations, in any position.
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "db/body/XrDbMeshBody.h"
#include "db/entities/XrDb3dSolid.h"
#include "db/entities/XrDbRegion.h"

namespace {

// Converts between radii, volumes and turns below. The tests compare with closed formulas, so this
// value enters only the expected side and the rotations fed in.
constexpr double kPi = std::numbers::pi;

// A placement that moves, turns about a skew axis and so tests every entry of the results.
XrGeMatrix3d skewPlacement() {
    // The right-hand factor acts first: the solid is turned about the origin and then shifted. A
    // point at the origin therefore lands exactly on (10, -4, 7), while directions are only
    // turned.
    return XrGeMatrix3d::translation({10, -4, 7}) * XrGeMatrix3d::rotation(0.9, {1, 2, -3}, XrGePoint3d::kOrigin);
}

// Uses EXPECT rather than ASSERT because a GoogleTest ASSERT can only leave a function returning
// void. After a failure the caller goes on with whatever props holds, so further mismatches may
// follow from that first one.
XrDbMassProps massOf(const XrDb3dSolid& solid) {
    XrDbMassProps props;
    EXPECT_EQ(solid.getMassProp(props), Xr::eOk);
    return props;
}

// Absolute cosine of the angle between two directions: 1 when they are parallel or opposite, 0
// when perpendicular. The sign is dropped because an axis of inertia has no preferred sense; tests
// that care about handedness check the triple product separately.
double alignment(const XrGeVector3d& a, const XrGeVector3d& b) { return std::fabs(a.normal().dotProduct(b.normal())); }

// Worked values for edges 2, 3, 5 and V = 30, so V/12 = 2.5: about Z 2.5 * (4 + 9) = 32.5, about Y
// 2.5 * (4 + 25) = 72.5, about X 2.5 * (9 + 25) = 85.
TEST(SolidMass, BoxAtTheOriginHasTheTextbookMoments) {
    XrDb3dSolid box;
    ASSERT_EQ(box.createBox(2, 3, 5), Xr::eOk);
    // Faces are counted as a modeller sees them, six for a box, not as the triangles of the mesh
    // underneath.
    EXPECT_EQ(box.numFaces(), 6);
    EXPECT_TRUE(box.body().isClosed());
    const XrDbMassProps p = massOf(box);
    EXPECT_NEAR(p.volume, 30, 1e-12);
    EXPECT_TRUE(p.centroid.isEqualTo(XrGePoint3d::kOrigin));
    // V/12 (b^2 + c^2) about each axis, ascending: Z (32.5), Y (72.5), X (85).
    const double expected[3] = {32.5, 72.5, 85};
    // Same order as the expected moments: the smallest moment belongs to the longest edge, here Z
    // with length 5, and the largest to the shortest.
    const XrGeVector3d axes[3] = {XrGeVector3d::kZAxis, XrGeVector3d::kYAxis, XrGeVector3d::kXAxis};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(p.prinMoments[i], expected[i], 1e-9) << i;
        EXPECT_NEAR(alignment(p.prinAxes[i], axes[i]), 1.0, 1e-12) << i;
    }
    // The world moments are indexed X, Y, Z and not sorted, so for this box they run opposite to
    // the ascending principal moments.
    EXPECT_NEAR(p.momInertia[0], 85, 1e-9);
    EXPECT_NEAR(p.momInertia[1], 72.5, 1e-9);
    EXPECT_NEAR(p.momInertia[2], 32.5, 1e-9);
    for (double product : p.prodInertia) EXPECT_NEAR(product, 0, 1e-9);
    // The radius of gyration is sqrt(I / V) and goes with the world moment of the same index:
    // entry 0 uses 85 about X, not the smallest principal moment 32.5.
    EXPECT_NEAR(p.radiiGyration[0], std::sqrt(85.0 / 30), 1e-12);
    // createBox centres the box on the origin, so each corner lies at half an edge length.
    EXPECT_TRUE(p.extentsMin.isEqualTo({-1, -1.5, -2.5}));
    EXPECT_TRUE(p.extentsMax.isEqualTo({1, 1.5, 2.5}));
}

// Two moves follow one another. The shift alone gives world moments that can be worked out by
// hand; the skew turn after it shows that the principal values stay while the axes follow the
// edges.
TEST(SolidMass, MovedBoxKeepsPrincipalValuesAndCarriesWorldMomentsAlong) {
    XrDb3dSolid box;
    ASSERT_EQ(box.createBox(2, 3, 5), Xr::eOk);
    ASSERT_EQ(box.transformBy(XrGeMatrix3d::translation({1, 2, 3})), Xr::eOk);
    XrDbMassProps p = massOf(box);
    EXPECT_TRUE(p.centroid.isEqualTo({1, 2, 3}));
    // Parallel axes: the world moments gain V d^2, the products V x y.
    EXPECT_NEAR(p.momInertia[0], 85 + 30 * (4 + 9), 1e-9);
    // The products come in the order xy, yz, zx and with a plus sign: 60, 180 and 90 for the
    // centroid (1, 2, 3). The box adds nothing of its own, since its products about the centroid
    // are zero.
    EXPECT_NEAR(p.prodInertia[0], 30 * 1 * 2, 1e-9);
    EXPECT_NEAR(p.prodInertia[1], 30 * 2 * 3, 1e-9);
    EXPECT_NEAR(p.prodInertia[2], 30 * 3 * 1, 1e-9);

    const XrGeMatrix3d turn = skewPlacement();
    // This acts on the box already moved, so the centroid to expect is the image of (1, 2, 3) and
    // not that of the origin.
    ASSERT_EQ(box.transformBy(turn), Xr::eOk);
    p = massOf(box);
    EXPECT_NEAR(p.volume, 30, 1e-9);
    EXPECT_TRUE(p.centroid.isEqualTo(turn.transform(XrGePoint3d(1, 2, 3)), XrGeTol(1e-9)));
    // The edges in the order of ascending moments, before the turn; each is turned below to
    // compare it with the principal axis of the same index.
    const XrGeVector3d edges[3] = {XrGeVector3d::kZAxis, XrGeVector3d::kYAxis, XrGeVector3d::kXAxis};
    const double expected[3] = {32.5, 72.5, 85};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(p.prinMoments[i], expected[i], 1e-9) << i;
        EXPECT_NEAR(alignment(p.prinAxes[i], turn.transform(edges[i])), 1.0, 1e-12) << "axis " << i << " along an edge";
    }
    // The triple product is +1 for a right-handed frame and -1 for a left-handed one. The
    // alignment checks above ignore signs, so only this line would notice a flipped axis.
    EXPECT_NEAR(p.prinAxes[0].crossProduct(p.prinAxes[1]).dotProduct(p.prinAxes[2]), 1.0, 1e-12) << "right-handed";
}

// One cylinder and the place it is moved to after being made at the origin with its axis along Z.
struct CylinderCase {
    const char* name;
    double height, radius;
    XrGeMatrix3d placement;
};

class CylinderMass : public testing::TestWithParam<CylinderCase> {};

// A round solid has one moment about its own axis and two equal ones across it. Which index the
// distinct one gets depends on the proportions, so the test works that out before it looks at the
// sorted results.
TEST_P(CylinderMass, TwoEqualMomentsAndTheThirdAxisAlongTheCylinder) {
    const CylinderCase& c = GetParam();
    XrDb3dSolid cylinder;
    ASSERT_EQ(cylinder.createCylinder(c.height, c.radius), Xr::eOk);
    // Two caps and the round side, which counts as one face however many facets it is divided
    // into.
    EXPECT_EQ(cylinder.numFaces(), 3);
    ASSERT_EQ(cylinder.transformBy(c.placement), Xr::eOk);
    const XrDbMassProps p = massOf(cylinder);
    const double volume = kPi * c.radius * c.radius * c.height;
    // A regular polygon of 64 sides inscribed in a circle has sin(t)/t of its area, with t = 2 pi
    // / 64, which is about 0.9984. The loss of roughly 0.16 percent fits well inside the 0.5
    // percent allowed.
    EXPECT_NEAR(p.volume, volume, volume * 0.005) << "within what 64 facets lose";
    EXPECT_TRUE(p.centroid.isEqualTo(c.placement.transform(XrGePoint3d::kOrigin), XrGeTol(1e-9)));
    // Built from the measured volume, not the ideal one, so the missing volume is not counted
    // twice and 1 percent is enough for what the facets change in the shape.
    const double axial = p.volume * c.radius * c.radius / 2;
    const double across = p.volume * (3 * c.radius * c.radius + c.height * c.height) / 12;
    // The distinct moment is the smallest for a long cylinder and the largest for a flat one.
    const int distinct = axial < across ? 0 : 2;
    // The two remaining indices: 1 and 2 when the distinct moment comes first, 0 and 1 when it
    // comes last. Height 4 and radius 1 give 0.5 V against 1.58 V, so index 0; height 0.5 and
    // radius 2 give 2 V against 1.02 V, so index 2.
    const int equal[2] = {distinct == 0 ? 1 : 0, distinct == 0 ? 2 : 1};
    EXPECT_NEAR(p.prinMoments[equal[0]], p.prinMoments[equal[1]], 1e-6) << "the round side's moments are equal";
    EXPECT_NEAR(p.prinMoments[distinct], axial, axial * 0.01);
    EXPECT_NEAR(p.prinMoments[equal[0]], across, across * 0.01);
    // Only the distinct axis is compared with a known direction. The other two may point anywhere
    // in the plane across the cylinder, because their moments are equal.
    EXPECT_NEAR(alignment(p.prinAxes[distinct], c.placement.transform(XrGeVector3d::kZAxis)), 1.0, 1e-9);
}

// The long and the flat shape each take one branch of the index choice, once in place and once
// moved. The names end up in the test names, so GoogleTest wants them unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Placements, CylinderMass,
    testing::Values(CylinderCase{"LongAtOrigin", 4, 1, XrGeMatrix3d()},
                    CylinderCase{"LongTurned", 4, 1, skewPlacement()},
                    CylinderCase{"FlatAtOrigin", 0.5, 2, XrGeMatrix3d()},
                    CylinderCase{"FlatTurnedAndLifted", 0.5, 2,
                                 XrGeMatrix3d::translation({-3, 0, 100}) *
                                     XrGeMatrix3d::rotation(kPi / 2, XrGeVector3d::kXAxis, XrGePoint3d::kOrigin)}),
    [](const testing::TestParamInfo<CylinderCase>& info) { return std::string(info.param.name); });

// Far from the origin and large, the moments are still those of the shape, and the round
// side's two come out equal to the last bit (callers compare them with a fixed tolerance).
TEST(SolidMass, FarAndLargeSolidsKeepTheirPrecision) {
    // At this distance the parallel-axis term V d^2 is around 1e14 for the box, where neighbouring
    // doubles lie more than 0.01 apart. Principal moments found by subtracting that term from
    // world moments could not meet the 1e-6 asked for below.
    const XrGeMatrix3d far = XrGeMatrix3d::translation({3e6, -2e6, 5e5}) * skewPlacement();
    XrDb3dSolid box;
    ASSERT_EQ(box.createBox(2, 3, 5), Xr::eOk);
    ASSERT_EQ(box.transformBy(far), Xr::eOk);
    XrDbMassProps p = massOf(box);
    const double expected[3] = {32.5, 72.5, 85};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(p.prinMoments[i], expected[i], 1e-6) << i;
    EXPECT_NEAR(alignment(p.prinAxes[0], far.transform(XrGeVector3d::kZAxis)), 1.0, 1e-9);

    XrDb3dSolid cylinder;
    // With height 400 and radius 100 the axial moment is 5000 V and the one across about 15833 V,
    // so the equal pair sits at indices 1 and 2 and the cylinder's axis at index 0.
    ASSERT_EQ(cylinder.createCylinder(400, 100), Xr::eOk);
    ASSERT_EQ(cylinder.transformBy(far), Xr::eOk);
    p = massOf(cylinder);
    // Exact equality is meant. These moments are about 2e11, where the spacing of doubles is far
    // above a tolerance such as 1e-6, so a difference in the last bit would already fail such a
    // comparison. The message prints the difference.
    EXPECT_EQ(p.prinMoments[1], p.prinMoments[2]) << p.prinMoments[2] - p.prinMoments[1];
    EXPECT_NEAR(alignment(p.prinAxes[0], far.transform(XrGeVector3d::kZAxis)), 1.0, 1e-9);
}

// Three equal moments leave the axes free; they must still be a right-handed orthonormal frame.
TEST(SolidMass, TurnedCubeHasThreeEqualMomentsAndAFrame) {
    XrDb3dSolid cube;
    ASSERT_EQ(cube.createBox(3, 3, 3), Xr::eOk);
    ASSERT_EQ(cube.transformBy(skewPlacement()), Xr::eOk);
    const XrDbMassProps p = massOf(cube);
    // The moments are sorted, so equality of the first and the last includes the middle one.
    EXPECT_EQ(p.prinMoments[0], p.prinMoments[2]);
    EXPECT_NEAR(p.prinMoments[1], 27 * 18 / 12.0, 1e-9);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(p.prinAxes[i].length(), 1, 1e-12) << i;
        // The index wraps round, which covers the pairs 0-1, 1-2 and 2-0.
        EXPECT_NEAR(p.prinAxes[i].dotProduct(p.prinAxes[(i + 1) % 3]), 0, 1e-12) << i;
    }
    EXPECT_NEAR(p.prinAxes[0].crossProduct(p.prinAxes[1]).dotProduct(p.prinAxes[2]), 1, 1e-12);
}

// The sphere is a polyhedron, so volume and moments are checked within a margin, while centroid
// and extents must be precise because the facets are spread symmetrically.
TEST(SolidMass, SphereWithinItsTessellation) {
    XrDb3dSolid sphere;
    ASSERT_EQ(sphere.createSphere(2), Xr::eOk);
    EXPECT_EQ(sphere.numFaces(), 1);
    EXPECT_TRUE(sphere.body().isClosed());
    ASSERT_EQ(sphere.transformBy(XrGeMatrix3d::translation({5, 5, 5})), Xr::eOk);
    const XrDbMassProps p = massOf(sphere);
    const double volume = 4.0 / 3 * kPi * 8;
    // An inscribed polyhedron of 64 x 32 facets holds a little less than the sphere.
    EXPECT_LT(p.volume, volume);
    EXPECT_NEAR(p.volume, volume, volume * 0.005);
    EXPECT_TRUE(p.centroid.isEqualTo({5, 5, 5}, XrGeTol(1e-9)));
    // A solid sphere has 2/5 V r^2 about any axis through its centre, here with r^2 = 4. The
    // measured volume is used again, so the margin of 1 percent covers the shape alone.
    for (double m : p.prinMoments) EXPECT_NEAR(m, 0.4 * p.volume * 4, 0.4 * p.volume * 4 * 0.01);
    // The box around the polyhedron reaches the full radius on every side, which needs a vertex at
    // each of the six points where the axes leave the sphere. A tessellation without them would
    // shrink the extents and fail here.
    EXPECT_TRUE(p.extentsMin.isEqualTo({3, 3, 3}, XrGeTol(1e-9)));
    EXPECT_TRUE(p.extentsMax.isEqualTo({7, 7, 7}, XrGeTol(1e-9)));
}

// A profile in the plane z = 0 with the whole sweep vector, whose length counts; its z part is the
// height of the solid.
struct ExtrusionCase {
    const char* name;
    bool clockwise;
    XrGeVector3d direction;
};

class ExtrusionMass : public testing::TestWithParam<ExtrusionCase> {};

// An L of area 6 (concave: the caps' fans overlap, the integrals must not mind).
std::vector<XrGePoint3d> lProfile(bool clockwise) {
    // Counter-clockwise seen from +Z: a 4 x 1 foot with a 1 x 2 upright on it. The centroid is ((4
    // * 2 + 2 * 0.5) / 6, (4 * 0.5 + 2 * 2) / 6) = (1.5, 1).
    std::vector<XrGePoint3d> l = {{0, 0, 0}, {4, 0, 0}, {4, 1, 0}, {1, 1, 0}, {1, 3, 0}, {0, 3, 0}};
    if (clockwise) return {l.rbegin(), l.rend()};
    return l;
}

TEST_P(ExtrusionMass, ConcaveProfileIntegratesExactly) {
    const ExtrusionCase& c = GetParam();
    XrDb3dSolid solid;
    ASSERT_EQ(solid.createExtrudedSolid(lProfile(c.clockwise), c.direction), Xr::eOk);
    // Six sides, one for each edge of the profile, and two caps.
    EXPECT_EQ(solid.numFaces(), 8);
    EXPECT_TRUE(solid.body().isClosed());
    const XrDbMassProps p = massOf(solid);
    // Gives 18 in each case. The clockwise profile must come out positive too, so the direction in
    // which the points run may not decide which way the faces look.
    EXPECT_NEAR(p.volume, 6 * c.direction.z, 1e-12) << "the area times the height, slanted or not";
    // The centroid is that of the profile carried half way along the sweep; for the slanted case
    // (1.5, 1, 0) + (1, 0.5, 1.5) = (2.5, 1.5, 1.5). All faces are flat, so no tessellation margin
    // is needed.
    EXPECT_TRUE(p.centroid.isEqualTo(XrGePoint3d(1.5, 1, 0) + c.direction * 0.5, XrGeTol(1e-12)));
}

// One plain case, one with the points reversed and one whose sweep leaves the normal; the height
// is 3 in all of them.
INSTANTIATE_TEST_SUITE_P(Profiles, ExtrusionMass,
                         testing::Values(ExtrusionCase{"Straight", false, {0, 0, 3}},
                                         ExtrusionCase{"ClockwiseProfile", true, {0, 0, 3}},
                                         ExtrusionCase{"Slanted", false, {2, 1, 3}}),
                         [](const testing::TestParamInfo<ExtrusionCase>& info) { return std::string(info.param.name); });

TEST(SolidMass, RegionExtrudedAlongItsNormal) {
    XrDbRegion region;
    ASSERT_EQ(region.createFromPolygon(lProfile(true)), Xr::eOk);  // normal -Z
    XrDb3dSolid solid;
    // The height is measured along the region's normal, which points down here, so the solid fills
    // z from -2 to 0 and its centroid lies at -1.
    ASSERT_EQ(solid.extrude(region, 2), Xr::eOk);
    const XrDbMassProps p = massOf(solid);
    EXPECT_NEAR(p.volume, 12, 1e-12);
    EXPECT_NEAR(p.centroid.z, -1, 1e-12);
    // A height of zero would give no volume and is refused, as a flat box is.
    EXPECT_EQ(solid.extrude(region, 0), Xr::eInvalidInput);
}

TEST(SolidMass, ShapesThatAreNoSolidAreRefusedAndChangeNothing) {
    XrDb3dSolid solid;
    XrDbMassProps p;
    EXPECT_EQ(solid.getMassProp(p), Xr::eNotApplicable) << "no shape yet";
    // A valid unit box goes in first, so that the calls refused below have a shape they could
    // damage; the volume at the end shows it is still there.
    ASSERT_EQ(solid.createBox(1, 1, 1), Xr::eOk);
    EXPECT_EQ(solid.createBox(1, 0, 1), Xr::eInvalidInput);
    EXPECT_EQ(solid.createCylinder(1, -1), Xr::eInvalidInput);
    // NaN compares false with everything, so a test of the form radius <= 0 would let it through;
    // it has to be refused as well.
    EXPECT_EQ(solid.createSphere(NAN), Xr::eInvalidInput);
    // Three corners lie in z = 0 and the third one listed is lifted to z = 1.
    EXPECT_EQ(solid.createExtrudedSolid({{0, 0, 0}, {1, 0, 0}, {1, 1, 1}, {0, 1, 0}}, {0, 0, 1}), Xr::eInvalidInput)
        << "not planar";
    EXPECT_EQ(solid.createExtrudedSolid(lProfile(false), {1, 1, 0}), Xr::eInvalidInput) << "swept in its own plane";
    // Scaling by zero collapses the solid into a point and has no inverse.
    EXPECT_EQ(solid.transformBy(XrGeMatrix3d::scaling(0, XrGePoint3d::kOrigin)), Xr::eInvalidInput);
    EXPECT_NEAR(massOf(solid).volume, 1, 1e-12);
}

TEST(SolidMass, TransformedCopyMovesTheCopyOnlyAndMirroringKeepsItSolid) {
    XrDb3dSolid box;
    ASSERT_EQ(box.createBox(2, 3, 5), Xr::eOk);
    const XrGeMatrix3d mirror = XrGeMatrix3d::mirroring({4, 0, 0}, {4, 1, 0}, {4, 0, 1});  // the plane x = 4
    XrDbEntity* copy = nullptr;
    // The mirror acts first, then the scaling: the centre goes from x = 0 to 8 and then to 16. The
    // other order would leave it at 8.
    ASSERT_EQ(box.getTransformedCopy(XrGeMatrix3d::scaling(2, XrGePoint3d::kOrigin) * mirror, copy), Xr::eOk);
    // The copy belongs to the caller. Taking it over at once frees it even when an ASSERT further
    // down leaves the test early.
    std::unique_ptr<XrDbEntity> owned(copy);
    auto* solid = xrrxCast<XrDb3dSolid>(copy);
    ASSERT_NE(solid, nullptr);
    const XrDbMassProps p = massOf(*solid);
    // A mirror reverses the winding of the triangles, and a signed volume would become -240 if the
    // faces were not turned back. Doubling the lengths multiplies the volume by 8.
    EXPECT_NEAR(p.volume, 30 * 8, 1e-9) << "outward again after the mirror";
    EXPECT_TRUE(p.centroid.isEqualTo({16, 0, 0}, XrGeTol(1e-9)));
    XrGePoint3d lo, hi;
    ASSERT_EQ(copy->getGeomExtents(lo, hi), Xr::eOk);
    // In x the box runs from -1 to 1, mirrored from 7 to 9, doubled from 14 to 18; in y and z the
    // half sizes 1.5 and 2.5 become 3 and 5.
    EXPECT_TRUE(lo.isEqualTo({14, -3, -5}, XrGeTol(1e-9)));
    EXPECT_TRUE(hi.isEqualTo({18, 3, 5}, XrGeTol(1e-9)));
    EXPECT_TRUE(massOf(box).centroid.isEqualTo(XrGePoint3d::kOrigin)) << "the original stays";
}

// A copy taken back through the inverse of its principal frame lies centred on the origin
// with its edges along the axes: the sizes of the box in the order of its moments.
TEST(SolidMass, CopyInItsPrincipalFrameIsTheBoxAtTheOrigin) {
    XrDb3dSolid box;
    ASSERT_EQ(box.createBox(2, 3, 5), Xr::eOk);
    ASSERT_EQ(box.transformBy(skewPlacement()), Xr::eOk);
    const XrDbMassProps p = massOf(box);
    XrGeMatrix3d frame;
    // The frame takes X, Y and Z to the three principal axes and the origin to the centroid, so
    // its inverse undoes the placement without knowing it.
    frame.setCoordSystem(p.centroid, p.prinAxes[0], p.prinAxes[1], p.prinAxes[2]);
    XrDbEntity* copy = nullptr;
    ASSERT_EQ(box.getTransformedCopy(frame.inverse(), copy), Xr::eOk);
    std::unique_ptr<XrDbEntity> owned(copy);
    XrGePoint3d lo, hi;
    ASSERT_EQ(copy->getGeomExtents(lo, hi), Xr::eOk);
    // The axis of the smallest moment runs along the longest edge, so the sizes come out as 5, 3,
    // 2 along X, Y, Z and not in the 2, 3, 5 the box was made with.
    EXPECT_TRUE(lo.isEqualTo({-2.5, -1.5, -1}, XrGeTol(1e-9))) << lo.x << "," << lo.y << "," << lo.z;
    EXPECT_TRUE(hi.isEqualTo({2.5, 1.5, 1}, XrGeTol(1e-9))) << hi.x << "," << hi.y << "," << hi.z;
}

TEST(SolidMass, ExtentsOfATurnedBox) {
    XrDb3dSolid box;
    ASSERT_EQ(box.createBox(2, 2, 1), Xr::eOk);
    // A quarter-pi turn brings the corner (1, 1) to (0, sqrt 2), so the extents in x and y grow
    // from 1 to sqrt 2 while z keeps 0.5.
    ASSERT_EQ(box.transformBy(XrGeMatrix3d::rotation(kPi / 4, XrGeVector3d::kZAxis, XrGePoint3d::kOrigin)), Xr::eOk);
    XrGePoint3d lo, hi;
    ASSERT_EQ(box.getGeomExtents(lo, hi), Xr::eOk);
    EXPECT_TRUE(lo.isEqualTo({-std::sqrt(2.0), -std::sqrt(2.0), -0.5}, XrGeTol(1e-12)));
    EXPECT_TRUE(hi.isEqualTo({std::sqrt(2.0), std::sqrt(2.0), 0.5}, XrGeTol(1e-12)));
    XrDb3dSolid empty;
    EXPECT_EQ(empty.getGeomExtents(lo, hi), Xr::eNotApplicable);
}

// The extents a solid would have once moved, without the moved copy: the very values, and the
// same refusals.
TEST(SolidMass, TransformedExtentsAreTheMovedCopysWithoutTheCopy) {
    XrDb3dSolid box, sphere;
    ASSERT_EQ(box.createBox(2, 3, 5), Xr::eOk);
    ASSERT_EQ(box.transformBy(skewPlacement()), Xr::eOk);
    ASSERT_EQ(sphere.createSphere(4), Xr::eOk);
    const XrDbMassProps p = massOf(box);
    XrGeMatrix3d frame;
    frame.setCoordSystem(p.centroid, p.prinAxes[0], p.prinAxes[1], p.prinAxes[2]);
    // A rigid move, one built from computed axes, and one that scales and mirrors, so that size
    // and handedness change as well.
    const XrGeMatrix3d moves[] = {skewPlacement(), frame.inverse(),
                                  XrGeMatrix3d::scaling(2, {1, 1, 1}) * XrGeMatrix3d::mirroring({4, 0, 0}, {4, 1, 0}, {4, 0, 1})};
    for (const XrDb3dSolid* solid : {&box, &sphere})
        for (const XrGeMatrix3d& move : moves) {
            XrDbEntity* copy = nullptr;
            ASSERT_EQ(solid->getTransformedCopy(move, copy), Xr::eOk);
            std::unique_ptr<XrDbEntity> owned(copy);
            XrGePoint3d lo, hi, copyLo, copyHi;
            ASSERT_EQ(copy->getGeomExtents(copyLo, copyHi), Xr::eOk);
            ASSERT_EQ(solid->getTransformedExtents(move, lo, hi), Xr::eOk);
            for (int i = 0; i < 3; ++i) {
                // Compared without tolerance: both ways must apply the matrix to the same points
                // with the same arithmetic. Transforming the corners of the old extents box
                // instead would give a larger box for a turned solid.
                EXPECT_EQ(lo[i], copyLo[i]);
                EXPECT_EQ(hi[i], copyHi[i]);
            }
        }
    XrGePoint3d lo, hi;
    EXPECT_EQ(box.getTransformedExtents(XrGeMatrix3d::scaling(0, XrGePoint3d::kOrigin), lo, hi), Xr::eInvalidInput);
    EXPECT_EQ(XrDb3dSolid().getTransformedExtents(XrGeMatrix3d(), lo, hi), Xr::eNotApplicable);
}

// A point no triangle uses (a drawing file may hold one) is in neither kind of extents.
TEST(SolidMass, ExtentsCountOnlyThePointsTheTrianglesUse) {
    // Builds a tetrahedron by hand, with the stray vertex between the used ones, so that neither
    // the first nor the last indices can be taken for the used set.
    XrDbMeshBody body;
    const int face = body.addFace();
    const int a = body.addVertex({0, 0, 0}), b = body.addVertex({1, 0, 0});
    body.addVertex({500, 500, 500});  // used by nothing
    const int c = body.addVertex({0, 1, 0});
    // Wound a, c, b so that the normal points down, away from d.
    body.addTriangle(a, c, b, face);
    const int d = body.addVertex({0, 0, 1});  // used only by the later triangles
    body.addTriangle(a, b, d, face);
    body.addTriangle(b, c, d, face);
    body.addTriangle(c, a, d, face);
    const XrGeMatrix3d move = skewPlacement();
    // The body is copied by value, so the original stays in place for the call that gets the move
    // as an argument.
    XrDbMeshBody moved = body;
    moved.transformBy(move);
    XrGePoint3d lo, hi, movedLo, movedHi;
    ASSERT_TRUE(moved.extents(movedLo, movedHi));
    ASSERT_TRUE(body.extents(move, lo, hi));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lo[i], movedLo[i]);
        EXPECT_EQ(hi[i], movedHi[i]);
    }
    // The longest edge is sqrt 2, so the diagonal of the extents cannot exceed sqrt 6, about 2.45,
    // however the body is turned. With the stray point it would be in the hundreds.
    EXPECT_LT(hi.distanceTo(lo), 3) << "the unused point is left out";
    // A body without triangles has no extents and says so by returning false.
    EXPECT_FALSE(XrDbMeshBody().extents(move, lo, hi));
}

}  // namespace
