// The frames mappers are fitted to: a solid's principal frame from its box's corner, the third
// axis of a cylinder whichever moment the host lists last, a region's in-plane principal axes,
// flat surfaces and sub-d meshes, the graphics services for anything else, and a few fitted
// mappers pinned to the bit.
#include <bit>
#include <cstdint>
#include <memory>
#include <numbers>

#include "apply_fixture.h"
#include "db/entities/XrDbLine.h"
#include "db/entities/XrDbSubDMesh.h"
#include "db/entities/XrDbSurface.h"
#include "materials/material_apply.h"
#include "materials/material_frame.h"

namespace {

// Builds solids, regions, surfaces, meshes and lines at known places, fits a frame or mapper to
// them and compares it with geometry worked out by hand. Tests of the final mapper go through
// mapperFrame, which splits its transform into an origin and three axes held in this struct. Tests
// of the unscaled frame call entityFrame, where the axes keep the object's sizes. The last test
// compares whole matrices bit for bit, taking its bodies from pinnedBody by the same index as the
// table of expected rows.
struct Frame {
    XrGePoint3d o;
    XrGeVector3d x, y, z;
};

Frame mapperFrame(const XrDbEntity& e) {
    Frame f;
    material_frame::fittedMapper(e).transform().getCoordSystem(f.o, f.x, f.y, f.z);
    return f;
}

// The right-hand factor acts first: the body turns about the world origin and is then moved, so
// one centred on the origin ends up centred on move. The angle is in degrees.
XrGeMatrix3d turned(double degrees, XrGeVector3d axis, XrGeVector3d move = {}) {
    return XrGeMatrix3d::translation(move) * XrGeMatrix3d::rotation(degrees * std::numbers::pi / 180, axis, {});
}

}  // namespace

TEST(MaterialFrame, ABoxHasItsPrincipalFrameFromItsExtentsCorner) {
    XrDb3dSolid box;
    ASSERT_EQ(box.createBox(10, 20, 30), Xr::eOk);
    box.transformBy(turned(30, {0, 0, 1}, {100, 50, 7}));
    const Frame f = mapperFrame(box);
    const XrGeMatrix3d place = turned(30, {0, 0, 1}, {100, 50, 7});
    // The moments are distinct: the axes are the box's edges, smallest moment first (along 30).
    EXPECT_TRUE(parallel(f.x, place.transform(XrGeVector3d::kZAxis)));
    // The moment about an edge grows with the squares of the other two sizes: 10² + 20² = 500
    // along the 30 edge, 10² + 30² = 1000 along the 20 and 20² + 30² = 1300 along the 10. That
    // gives the order Z, Y, X.
    EXPECT_TRUE(parallel(f.y, place.transform(XrGeVector3d::kYAxis)));
    EXPECT_TRUE(parallel(f.z, place.transform(XrGeVector3d::kXAxis)));
    // A triple product of 1 means a right-handed frame of unit axes, which the parallel checks
    // miss because they ignore direction.
    EXPECT_NEAR(f.x.crossProduct(f.y).dotProduct(f.z), 1, 1e-9);
    const XrGePoint3d opposite = f.o + f.x * 30 + f.y * 20 + f.z * 10;  // the opposite corner
    EXPECT_TRUE(samePoint(XrGePoint3d((f.o.x + opposite.x) / 2, (f.o.y + opposite.y) / 2, (f.o.z + opposite.z) / 2), {100, 50, 7}));
}

TEST(MaterialFrame, ACylindersDistinctAxisIsTheThirdInAnyPosition) {
    // Drawing sizes in millimetres: the moments are near 1e15, opposite beyond an absolute tolerance.
    const struct {
        double height, radius;
    } shapes[] = {{2000, 500}, {100, 500}, {40, 10}};
    const XrGeMatrix3d places[] = {XrGeMatrix3d(), turned(90, {1, 0, 0}, {1000, 0, 0}),
                                   turned(90, {0, 1, 0}), turned(37, {1, 2, 3}, {-5, 4000, 12})};
    // Per unit of mass, the moment about the axis is r² / 2 and about a cross axis (3r² + h²) /
    // 12. For 2000/500 that is 125000 against about 395833, so the axis has the smallest moment;
    // for 100/500 it is 125000 against about 63333, so it has the largest. The axis must come
    // third in both cases, so sorting by size alone is not enough.
    for (const auto& s : shapes)
        for (const XrGeMatrix3d& place : places) {
            XrDb3dSolid cylinder;
            ASSERT_EQ(cylinder.createCylinder(s.height, s.radius), Xr::eOk);
            cylinder.transformBy(place);
            const Frame f = mapperFrame(cylinder);
            EXPECT_TRUE(parallel(f.z, place.transform(XrGeVector3d::kZAxis)))
                << s.height << "/" << s.radius << " z (" << f.z.x << "," << f.z.y << "," << f.z.z << ")";
            EXPECT_NEAR(f.x.crossProduct(f.y).dotProduct(f.z), 1, 1e-9);
        }
}

TEST(MaterialFrame, MomentsAreComparedRelativeToTheLargest) {
    // A difference of 1 in 4e14 is rounding noise, while 4.1e14 is over two percent away and
    // counts as distinct.
    EXPECT_TRUE(material_frame::sameMoment(4e14, 4e14 + 1, 4e14));
    EXPECT_FALSE(material_frame::sameMoment(4e14, 4.1e14, 4.1e14));
    // The gap is tiny in absolute terms but half of the largest moment, so a fixed tolerance would
    // wrongly merge the two.
    EXPECT_FALSE(material_frame::sameMoment(1e-9, 2e-9, 2e-9));
    // All zero must count as equal, so the comparison has to hold up when the largest moment is 0.
    EXPECT_TRUE(material_frame::sameMoment(0, 0, 0));
}

TEST(MaterialFrame, ARegionsFirstAxesLieInItsPlaneAlongItsPrincipalAxes) {
    // A 40 x 10 rectangle in a tilted plane.
    const XrGeMatrix3d place = turned(40, {1, 1, 0}, {3, 4, 5});
    std::vector<XrGePoint3d> points;
    for (const XrGePoint3d& p : {XrGePoint3d(0, 0, 0), XrGePoint3d(40, 0, 0), XrGePoint3d(40, 10, 0), XrGePoint3d(0, 10, 0)})
        points.push_back(place.transform(p));
    XrDbRegion region;
    ASSERT_EQ(region.createFromPolygon(points), Xr::eOk);
    const XrGeVector3d normal = place.transform(XrGeVector3d::kZAxis);
    const XrGeVector3d length = place.transform(XrGeVector3d::kXAxis), width = place.transform(XrGeVector3d::kYAxis);
    const Frame f = mapperFrame(region);
    EXPECT_NEAR(f.x.dotProduct(normal), 0, 1e-9);
    EXPECT_NEAR(f.y.dotProduct(normal), 0, 1e-9);
    // Either in-plane axis may come first; what matters is that both follow the rectangle's sides.
    EXPECT_TRUE(parallel(f.x, length) || parallel(f.x, width));
    EXPECT_TRUE(parallel(f.y, length) || parallel(f.y, width));
    // Compared as points to check direction as well as line: the fitted third axis is exactly the
    // cross product of the first two.
    EXPECT_TRUE(samePoint(XrGePoint3d() + f.z, XrGePoint3d() + f.x.crossProduct(f.y)));
    // It starts at a corner of the rectangle.
    bool atCorner = false;
    for (const XrGePoint3d& p : points) atCorner = atCorner || samePoint(p, f.o);
    EXPECT_TRUE(atCorner);
    // The unscaled frame reaches the opposite corner.
    XrGeMatrix3d raw;
    ASSERT_EQ(material_frame::entityFrame(region, raw), Xr::eOk);
    XrGePoint3d o;
    XrGeVector3d x, y, z;
    raw.getCoordSystem(o, x, y, z);
    // The raw axes carry the side lengths 40 and 10, so their sum is the diagonal, about 41.23.
    EXPECT_NEAR((x + y).length(), std::sqrt(40.0 * 40 + 10 * 10), 1e-9);
    // A flat region has no thickness, so the raw third axis is zero and the matrix cannot be
    // inverted; the fitted mapper has a usable normal instead.
    EXPECT_EQ(z.length(), 0);
}

TEST(MaterialFrame, AFlatSurfaceIsFramedAsItsRegionAndAMeshByItsPoints) {
    XrDbSurface surface;
    ASSERT_EQ(surface.createPlaneSurface({{0, 0, 2}, {40, 0, 2}, {40, 10, 2}, {0, 10, 2}}), Xr::eOk);
    const Frame s = mapperFrame(surface);
    EXPECT_TRUE(parallel(s.z, XrGeVector3d::kZAxis));
    // The surface lies in the plane Z = 2, so a frame starting at one of its corners has that
    // height.
    EXPECT_NEAR(s.o.z, 2, 1e-9);

    XrDbSubDMesh mesh;
    ASSERT_EQ(mesh.setBox(4, 6, 8), Xr::eOk);
    mesh.transformBy(XrGeMatrix3d::translation({10, 0, 0}));
    XrGeMatrix3d raw;
    ASSERT_EQ(material_frame::entityFrame(mesh, raw), Xr::eOk);
    // The raw frame maps the unit cube onto the mesh's extents: 4 x 6 x 8 about (10, 0, 0) runs
    // from (8, -3, -4) to (12, 3, 4).
    EXPECT_TRUE(samePoint(raw.transform(XrGePoint3d(0, 0, 0)), {8, -3, -4}));
    EXPECT_TRUE(samePoint(raw.transform(XrGePoint3d(1, 1, 1)), {12, 3, 4}));
}

TEST(MaterialFrame, AnythingElseIsFramedByTheGraphicsServices) {
    XrDbLine slanted({0, 0, 0}, {10, 20, 30});
    XrGeMatrix3d raw;
    ASSERT_EQ(material_frame::entityFrame(slanted, raw), Xr::eOk);  // its extents' box
    EXPECT_TRUE(samePoint(raw.transform(XrGePoint3d(1, 1, 1)), {10, 20, 30}));
    const Frame f = mapperFrame(slanted);
    // The axes stay with the world's, not with the slanted line, because the frame comes from its
    // extents.
    EXPECT_TRUE(parallel(f.x, XrGeVector3d::kXAxis) && parallel(f.y, XrGeVector3d::kYAxis));
    XrDbLine flat({0, 0, 0}, {10, 0, 0});  // two sizes of 0: the identity
    EXPECT_TRUE(material_frame::fittedMapper(flat).transform().isIdentity());
}
TEST(MaterialFrame, ADrawnCylinderOfDrawingSizeIsRecognised) {
    // Drawn from a profile whose radii differ by a hundred-thousandth of a unit, as points
    // picked in a drawing do: its two moments about the cross axes are the same to 1e-7 of
    // their size, yet differ by millions of units.
    std::vector<XrGePoint3d> profile;
    // The points are 5.625 degrees apart and the first is not repeated at the end.
    for (int i = 0; i < 64; ++i) {
        const double a = i * 2 * std::numbers::pi / 64;
        profile.push_back({500 * std::cos(a), 500.00001 * std::sin(a), 0});
    }
    const XrGeMatrix3d places[] = {XrGeMatrix3d(), turned(90, {0, 1, 0}, {3000, 0, 0}), turned(37, {1, 2, 3}, {-5, 4000, 12})};
    for (const XrGeMatrix3d& place : places) {
        XrDb3dSolid cylinder;
        ASSERT_EQ(cylinder.createExtrudedSolid(profile, {0, 0, 2000}), Xr::eOk);
        cylinder.transformBy(place);
        const Frame f = mapperFrame(cylinder);
        // With height 2000 and radius 500 the drawn axis has the smallest moment. It comes third
        // only if the two nearly equal cross moments are recognised as one pair.
        EXPECT_TRUE(parallel(f.z, place.transform(XrGeVector3d::kZAxis)))
            << "z (" << f.z.x << "," << f.z.y << "," << f.z.z << ")";
    }
}

namespace {

// Returns a body that is in no drawing and belongs to the caller. The index matches the row of the
// expected table, so a new or reordered case needs the same change there; any index above 3 gives
// the region.
std::unique_ptr<XrDbEntity> pinnedBody(int which) {
    auto solid = std::make_unique<XrDb3dSolid>();
    switch (which) {
    case 0:
        solid->createBox(10, 20, 30);
        solid->transformBy(XrGeMatrix3d::translation({100, 50, 7}));
        return solid;
    case 1:
        // The moments order the edges differently here than in body 0: 3² + 4² = 25 along Y, 3² +
        // 5² = 34 along Z, 4² + 5² = 41 along X.
        solid->createBox(3, 5, 4);
        solid->transformBy(turned(37, {1, 2, 3}, {-5, 4000, 12}));
        return solid;
    case 2:
        // A sphere's three moments are equal, so they single out no axis; this row pins whichever
        // axes the fitting settles on.
        solid->createSphere(7);
        solid->transformBy(turned(20, {0, 1, 1}, {1, 2, 3}));
        return solid;
    case 3:
        // Turned 90 degrees about Y, the axis lies along world X, and the row's third column is
        // (1, 0, 0). The origin's X is 1000 - 40 / 2 = 980.
        solid->createCylinder(40, 10);
        solid->transformBy(turned(90, {0, 1, 0}, {1000, 0, 0}));
        return solid;
    default: {
        const XrGeMatrix3d place = turned(40, {1, 1, 0}, {3, 4, 5});
        std::vector<XrGePoint3d> points;
        for (const XrGePoint3d& p : {XrGePoint3d(0, 0, 0), XrGePoint3d(40, 0, 0), XrGePoint3d(40, 10, 0), XrGePoint3d(0, 10, 0)})
            points.push_back(place.transform(p));
        auto region = std::make_unique<XrDbRegion>();
        region->createFromPolygon(points);
        return region;
    }
    }
}

}  // namespace

// The fitted mappers to the bit, whole and on a face: fitting faster must not move them.
using PinnedMapper = ApplyTest;

TEST_F(PinnedMapper, FittedMappersAreTheseMatricesToTheBit) {
    // Each row holds the top three rows of a 4 x 4 matrix, with the origin in every fourth number.
    // In body 0 the origin is (105, 40, -8), a corner of the box centred on (100, 50, 7) with half
    // sizes 5, 10 and 15.
    const double expected[][12] = {
        {0x0p+0, 0x0p+0, -0x1p+0, 0x1.a4p+6, 0x0p+0, 0x1p+0, 0x0p+0, 0x1.4p+5, 0x1p+0, 0x0p+0, 0x0p+0, -0x1p+3},
        {-0x1.d0a63c2166f4dp-2, 0x1.7596d53c2bea6p-2, 0x1.a043fc4724c1dp-1, -0x1.7425a08fa4465p+2,
         0x1.b65bae5e1c402p-1, -0x1.3153c0ad01c51p-4, 0x1.05c80b84a826ep-1, 0x1.f3a7bc3aaf8fdp+11,
         0x1.fa2501c5f9149p-3, 0x1.db2dd72f0e2a4p-1, -0x1.1d380ce04dd6cp-2, 0x1.3e3373a2e6214p+3},
        {0x1.ecbefe103a54fp-1, -0x1.fac60c77702ddp-4, 0x1.ef4c4e9242a82p-3, -0x1.a3f1f8b70b23p+2,
         0x1.eb7e16a56abedp-4, 0x1.fc10ee11fc9f4p-1, 0x1.ee09bdadd5e5bp-6, -0x1.7fa831e0b607ep+2,
         -0x1.f322118e74275p-3, -0x1.c5ecp-44, 0x1.f08fb21291543p-1, -0x1.0aaf43862f166p+1},
        {0x0p+0, 0x0p+0, 0x1p+0, 0x1.eap+9, 0x1p+0, 0x0p+0, 0x0p+0, -0x1.4p+3, 0x0p+0, 0x1p+0, 0x0p+0,
         -0x1.4000000000001p+3},
        {0x1.c41b7d167a81dp-1, 0x1.df24174c2bf17p-4, 0x1.d16d8dcffc57ep-2, 0x1.7ffffffffffffp+1,
         0x1.df24174c2bf1fp-4, 0x1.c41b7d167a81cp-1, -0x1.d16d8dcffc584p-2, 0x1.ffffffffffff7p+1,
         -0x1.d16d8dcffc57fp-2, 0x1.d16d8dcffc584p-2, 0x1.8836fa2cf5039p-1, 0x1.3fffffffffffep+2},
    };
    // Comparing bit patterns catches a change in the last place and tells 0 from -0, which a
    // floating-point comparison would not. Entry k = 7 is row 1, column 3; the bottom row of the
    // matrix is not compared.
    const auto check = [&](const char* what, int which, const XrGeMatrix3d& t) {
        for (int k = 0; k < 12; ++k)
            EXPECT_EQ(std::bit_cast<std::uint64_t>(t.entry[k / 4][k % 4]), std::bit_cast<std::uint64_t>(expected[which][k]))
                << what << " of body " << which << ", entry " << k / 4 << "," << k % 4 << ": " << t.entry[k / 4][k % 4];
    };
    for (int which = 0; which < 5; ++which) {
        std::unique_ptr<XrDbEntity> body = pinnedBody(which);
        check("whole", which, material_frame::fittedMapper(*body).transform());
        // The region is not a solid, so the cast gives null and only its whole mapper is checked.
        if (auto* solid = xrrxCast<XrDb3dSolid>(body.get())) {
            const XrDbSubentId face(XrDb::kFaceSubentType, 1);
            // The material id comes from the fixture's drawing, which is why this test runs on
            // ApplyTest although its bodies are in no drawing.
            ASSERT_EQ(material_apply::applyToFace(brick, *solid, face), Xr::eOk);
            XrGiMapper m;
            ASSERT_EQ(solid->getSubentMaterialMapper(face, m), Xr::eOk);
            // Checked against the same row as the whole body: a face's mapper is fitted to its
            // solid, not to the face.
            check("face", which, m.transform());
        }
    }
}
