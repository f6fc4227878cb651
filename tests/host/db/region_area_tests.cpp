// Area properties of regions in their own plane, and the planes and frames they answer.
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "db/entities/XrDbRegion.h"
#include "db/entities/XrDbSurface.h"
#include "ge/XrGeBoundBlock3d.h"

namespace {

const XrGeTol kTight(1e-9, 1e-9);

// A 4 x 2 rectangle with its long side along `u`, in the plane of `u` and `v` through `corner`.
std::vector<XrGePoint3d> rectangle(const XrGePoint3d& corner, const XrGeVector3d& u, const XrGeVector3d& v) {
    return {corner, corner + u * 4, corner + u * 4 + v * 2, corner + v * 2};
}

TEST(RegionArea, TiltedRectangleInItsOwnPlane) {
    const XrGeMatrix3d tilt = XrGeMatrix3d::rotation(0.6, {1, -1, 2}, XrGePoint3d::kOrigin);
    const XrGeVector3d u = tilt.transform(XrGeVector3d::kXAxis), v = tilt.transform(XrGeVector3d::kYAxis);
    const XrGePoint3d corner(3, 1, -2);
    XrDbRegion region;
    ASSERT_EQ(region.createFromPolygon(rectangle(corner, u, v)), Xr::eOk);

    XrGeVector3d normal;
    ASSERT_EQ(region.getNormal(normal), Xr::eOk);
    EXPECT_TRUE(normal.isEqualTo(u.crossProduct(v), kTight));
    XrGePlane plane;
    ASSERT_EQ(region.getPlane(plane), Xr::eOk);
    XrGePoint3d origin;
    XrGeVector3d pu, pv;
    plane.getCoordSystem(origin, pu, pv);
    EXPECT_TRUE(origin.isEqualTo(corner));
    EXPECT_TRUE(pu.isEqualTo(u, kTight));
    EXPECT_TRUE(pv.isEqualTo(v, kTight));

    XrDbAreaProps p;
    ASSERT_EQ(region.getAreaProp(origin, pu, pv, p), Xr::eOk);
    EXPECT_NEAR(p.area, 8, 1e-12);
    EXPECT_NEAR(p.perimeter, 12, 1e-12);
    EXPECT_NEAR(p.centroid.x, 2, 1e-12);
    EXPECT_NEAR(p.centroid.y, 1, 1e-12);
    EXPECT_NEAR(p.momInertia[0], 4 * 8 / 3.0, 1e-9) << "integral of v^2 over the rectangle";
    EXPECT_NEAR(p.momInertia[1], 2 * 64 / 3.0, 1e-9);
    EXPECT_NEAR(p.prodInertia, 4 * 16 / 4.0, 1e-9);
    // About the centroid: b h^3 / 12 about the long axis, the smaller.
    EXPECT_NEAR(p.prinMoments[0], 4 * 8 / 12.0, 1e-9);
    EXPECT_NEAR(p.prinMoments[1], 2 * 64 / 12.0, 1e-9);
    EXPECT_NEAR(std::fabs(p.prinAxes[0].x), 1, 1e-12) << "along the long side";
    EXPECT_NEAR(p.prinAxes[0].x * p.prinAxes[1].y - p.prinAxes[0].y * p.prinAxes[1].x, 1, 1e-12) << "counter-clockwise";
    EXPECT_NEAR(p.extentsLow.x, 0, 1e-12);
    EXPECT_NEAR(p.extentsHigh.x, 4, 1e-12);
    EXPECT_NEAR(p.extentsHigh.y, 2, 1e-12);
    double area = 0;
    ASSERT_EQ(region.getArea(area), Xr::eOk);
    EXPECT_NEAR(area, 8, 1e-12);
}

TEST(RegionArea, PrincipalAxesOfATurnedRectangleInWorldAxes) {
    // The rectangle turned 30 degrees in XY, measured in world X and Y: the first principal
    // axis comes out along its long side whatever the axes asked.
    const double a = std::numbers::pi / 6;
    const XrGeVector3d u(std::cos(a), std::sin(a), 0), v(-std::sin(a), std::cos(a), 0);
    XrDbRegion region;
    ASSERT_EQ(region.createFromPolygon(rectangle({-7, 2, 0}, u, v)), Xr::eOk);
    XrDbAreaProps p;
    ASSERT_EQ(region.getAreaProp(XrGePoint3d::kOrigin, XrGeVector3d::kXAxis, XrGeVector3d::kYAxis, p), Xr::eOk);
    EXPECT_NEAR(std::fabs(p.prinAxes[0].x * u.x + p.prinAxes[0].y * u.y), 1, 1e-12);
    EXPECT_NEAR(p.prinMoments[0], 4 * 8 / 12.0, 1e-9);
    // Axes of other lengths are resolved along: doubled axes halve the coordinates.
    XrDbAreaProps half;
    ASSERT_EQ(region.getAreaProp(XrGePoint3d::kOrigin, {2, 0, 0}, {0, 2, 0}, half), Xr::eOk);
    EXPECT_NEAR(half.area, 2, 1e-12);
    EXPECT_NEAR(half.centroid.x, p.centroid.x / 2, 1e-12);
}

TEST(RegionArea, FarFromTheOriginAskedKeepsItsPrecision) {
    const double a = std::numbers::pi / 6;
    const XrGeVector3d u(std::cos(a), std::sin(a), 0), v(-std::sin(a), std::cos(a), 0);
    XrDbRegion region;
    ASSERT_EQ(region.createFromPolygon(rectangle({4e6, -3e6, 0}, u, v)), Xr::eOk);
    XrDbAreaProps p;
    ASSERT_EQ(region.getAreaProp(XrGePoint3d::kOrigin, XrGeVector3d::kXAxis, XrGeVector3d::kYAxis, p), Xr::eOk);
    EXPECT_NEAR(p.area, 8, 1e-6);
    EXPECT_NEAR(p.prinMoments[0], 4 * 8 / 12.0, 1e-6);
    EXPECT_NEAR(p.prinMoments[1], 2 * 64 / 12.0, 1e-6);
    EXPECT_NEAR(std::fabs(p.prinAxes[0].x * u.x + p.prinAxes[0].y * u.y), 1, 1e-9);
}

TEST(RegionArea, TiltedFarRegionIsStillFlat) {
    const XrGeMatrix3d tilt = XrGeMatrix3d::rotation(0.6, {1, -1, 2}, XrGePoint3d::kOrigin);
    const XrGeVector3d u = tilt.transform(XrGeVector3d::kXAxis), v = tilt.transform(XrGeVector3d::kYAxis);
    for (double reach : {1e3, 1e5, 1e7}) {
        XrDbRegion region;
        EXPECT_EQ(region.createFromPolygon(rectangle({3 * reach, -2 * reach, reach}, u, v)), Xr::eOk) << reach;
    }
}

TEST(RegionArea, TriangleCentroidAndClockwiseLoop) {
    XrDbRegion region;
    ASSERT_EQ(region.createFromPolygon({{0, 0, 1}, {0, 3, 1}, {6, 0, 1}}), Xr::eOk);  // clockwise seen from +Z
    XrGeVector3d normal;
    ASSERT_EQ(region.getNormal(normal), Xr::eOk);
    EXPECT_TRUE(normal.isEqualTo({0, 0, -1}));
    XrDbAreaProps p;
    ASSERT_EQ(region.getAreaProp({0, 0, 1}, XrGeVector3d::kXAxis, XrGeVector3d::kYAxis, p), Xr::eOk);
    EXPECT_NEAR(p.area, 9, 1e-12);
    EXPECT_NEAR(p.centroid.x, 2, 1e-12);
    EXPECT_NEAR(p.centroid.y, 1, 1e-12);
}

TEST(RegionArea, RefusesWhatIsNoRegionAndAxesOutOfItsPlane) {
    XrDbRegion region;
    XrDbAreaProps p;
    XrGeVector3d normal;
    EXPECT_EQ(region.getNormal(normal), Xr::eNotApplicable);
    EXPECT_EQ(region.getAreaProp(XrGePoint3d::kOrigin, XrGeVector3d::kXAxis, XrGeVector3d::kYAxis, p),
              Xr::eNotApplicable);
    EXPECT_EQ(region.createFromPolygon({{0, 0, 0}, {1, 0, 0}}), Xr::eInvalidInput);
    EXPECT_EQ(region.createFromPolygon({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}), Xr::eInvalidInput) << "no area";
    EXPECT_EQ(region.createFromPolygon({{0, 0, 0}, {1, 0, 0}, {1, 1, 0.5}, {0, 1, 0}}), Xr::eInvalidInput);
    ASSERT_EQ(region.createFromPolygon(rectangle(XrGePoint3d::kOrigin, XrGeVector3d::kXAxis, XrGeVector3d::kYAxis)),
              Xr::eOk);
    EXPECT_EQ(region.getAreaProp(XrGePoint3d::kOrigin, XrGeVector3d::kXAxis, XrGeVector3d::kZAxis, p),
              Xr::eInvalidInput);
    EXPECT_EQ(region.getAreaProp(XrGePoint3d::kOrigin, XrGeVector3d::kXAxis, XrGeVector3d::kXAxis, p),
              Xr::eInvalidInput);
}

TEST(RegionArea, TransformedCopyOfARegionIsARegionMoved) {
    XrDbRegion region;
    ASSERT_EQ(region.createFromPolygon(rectangle(XrGePoint3d::kOrigin, XrGeVector3d::kXAxis, XrGeVector3d::kYAxis)),
              Xr::eOk);
    XrDbEntity* copy = nullptr;
    ASSERT_EQ(region.getTransformedCopy(XrGeMatrix3d::translation({0, 0, 5}), copy), Xr::eOk);
    std::unique_ptr<XrDbEntity> owned(copy);
    ASSERT_NE(xrrxCast<XrDbRegion>(copy), nullptr);
    XrGePoint3d lo, hi;
    ASSERT_EQ(copy->getGeomExtents(lo, hi), Xr::eOk);
    EXPECT_TRUE(lo.isEqualTo({0, 0, 5}));
    EXPECT_TRUE(hi.isEqualTo({4, 2, 5}));
}

TEST(RegionArea, FlatSurfaceTurnsIntoItsRegionAndASweptOneDoesNot) {
    XrDbSurface flat;
    ASSERT_EQ(flat.createPlaneSurface(rectangle(XrGePoint3d::kOrigin, XrGeVector3d::kXAxis, XrGeVector3d::kYAxis)),
              Xr::eOk);
    ASSERT_EQ(flat.transformBy(XrGeMatrix3d::translation({1, 1, 1})), Xr::eOk);
    std::vector<XrDbEntity*> made;
    ASSERT_EQ(flat.convertToRegion(made), Xr::eOk);
    ASSERT_EQ(made.size(), 1u);
    std::unique_ptr<XrDbEntity> owned(made.front());
    auto* region = xrrxCast<XrDbRegion>(made.front());
    ASSERT_NE(region, nullptr);
    EXPECT_TRUE(region->vertices().front().isEqualTo({1, 1, 1})) << "the boundary moved with the surface";

    XrDbSurface swept;
    ASSERT_EQ(swept.createExtrudedSurface({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {0, 0, 2}), Xr::eOk);
    EXPECT_EQ(swept.numFaces(), 2);
    std::vector<XrDbEntity*> none;
    EXPECT_EQ(swept.convertToRegion(none), Xr::eNotApplicable);
    EXPECT_TRUE(none.empty());
}

TEST(BoundBlock, AroundPointsWithTheLowestCornerAsBase) {
    XrGeBoundBlock3d block;
    EXPECT_FALSE(createBoundBlock3d({}, block));
    ASSERT_TRUE(createBoundBlock3d({{1, 5, -2}, {3, 0, 4}, {-1, 2, 0}}, block));
    XrGePoint3d base;
    XrGeVector3d d1, d2, d3;
    block.get(base, d1, d2, d3);
    EXPECT_TRUE(base.isEqualTo({-1, 0, -2}));
    EXPECT_TRUE(d1.isEqualTo({4, 0, 0}));
    EXPECT_TRUE(d2.isEqualTo({0, 5, 0}));
    EXPECT_TRUE(d3.isEqualTo({0, 0, 6}));
}

TEST(Matrix, CoordSystemRoundTripsAndComposes) {
    const XrGePoint3d o(1, 2, 3);
    const XrGeVector3d x(0, 1, 0), y(-1, 0, 0), z(0, 0, 2);
    XrGeMatrix3d m;
    m.setCoordSystem(o, x, y, z);
    XrGePoint3d ro;
    XrGeVector3d rx, ry, rz;
    m.getCoordSystem(ro, rx, ry, rz);
    EXPECT_TRUE(ro.isEqualTo(o) && rx.isEqualTo(x) && ry.isEqualTo(y) && rz.isEqualTo(z));
    EXPECT_TRUE(m.transform(XrGePoint3d(1, 1, 1)).isEqualTo({0, 3, 5})) << "x + y + z from the origin";
    EXPECT_NEAR(m.det(), 2, 1e-15);
    XrGeMatrix3d moved = m;
    moved.preMultBy(XrGeMatrix3d::translation({10, 0, 0}));
    EXPECT_TRUE(moved.transform(XrGePoint3d::kOrigin).isEqualTo({11, 2, 3}));
    moved.postMultBy(moved.inverse());
    EXPECT_TRUE(moved.isIdentity());
    m.setTranslation({0, 0, 0});
    EXPECT_TRUE(m.transform(XrGePoint3d::kOrigin).isEqualTo(XrGePoint3d::kOrigin));
    EXPECT_TRUE(m.setToIdentity().isIdentity());
}

}  // namespace
