/*
 * Checks the 3D matrix builders by moving points whose images can be worked out by hand, and by
 * composing matrices that must cancel to the identity. Each test stands alone; they share only the
 * tolerance.
 */
#include <numbers>

#include <gtest/gtest.h>

#include "ge/XrGeGeometry.h"

namespace {

constexpr double kPi = std::numbers::pi;
const XrGeTol kTight(1e-9, 1e-9);

TEST(Matrix, RotationFollowsTheRightHandRule) {
    const XrGeMatrix3d aboutOrigin = XrGeMatrix3d::rotation(kPi / 2, XrGeVector3d::kZAxis, XrGePoint3d::kOrigin);
    EXPECT_TRUE(aboutOrigin.transform(XrGePoint3d(1, 0, 0)).isEqualTo({0, 1, 0}, kTight));
    // The point lies (1, 0) from the centre, a quarter turn makes that (0, 1), and adding the
    // centre gives (1, 2). The centre's z of 5 has no effect on a turn about z.
    const XrGeMatrix3d aboutCentre = XrGeMatrix3d::rotation(kPi / 2, XrGeVector3d::kZAxis, {1, 1, 5});
    EXPECT_TRUE(aboutCentre.transform(XrGePoint3d(2, 1, 0)).isEqualTo({1, 2, 0}, kTight));
    EXPECT_TRUE(aboutCentre.transform(XrGeVector3d(1, 0, 0)).isEqualTo({0, 1, 0}, kTight)) << "vectors do not move";
}

TEST(Matrix, InverseUndoesACompositeTransform) {
    // The mixed factors leave few zero entries, so an inverse that handles only pure rotations or
    // shifts would fail.
    const XrGeMatrix3d m = XrGeMatrix3d::translation({3, -2, 7}) *
                           XrGeMatrix3d::rotation(0.7, {1, 2, 3}, {1, 0, -1}) *
                           XrGeMatrix3d::scaling(2.5, {4, 4, 4});
    EXPECT_FALSE(m.isIdentity());
    const XrGeMatrix3d product = m.inverse() * m;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(product.entry[i][j], i == j ? 1.0 : 0.0, 1e-12) << i << "," << j;
}

TEST(Matrix, MirroringReflectsAndTwiceIsIdentity) {
    // The three points span the plane z = 2, so a height of 3 becomes 2 * 2 - 3 = 1.
    const XrGeMatrix3d m = XrGeMatrix3d::mirroring({0, 0, 2}, {1, 0, 2}, {0, 1, 2});
    EXPECT_TRUE(m.transform(XrGePoint3d(1, 2, 3)).isEqualTo({1, 2, 1}, kTight));
    const XrGeMatrix3d twice = m * m;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(twice.entry[i][j], i == j ? 1.0 : 0.0, 1e-12);
    const XrGeMatrix3d oblique = XrGeMatrix3d::mirroring({1, 2, 3}, {4, -1, 0}, {2, 2, 9});
    const XrGePoint3d p(5, -3, 2);
    EXPECT_TRUE((oblique * oblique).transform(p).isEqualTo(p, kTight));
}

TEST(Matrix, AlignCoordSysMapsLocalToWorld) {
    // Local x runs along world y and local y along negative x, so (0, 2, 3) lands at (10 - 2, 0,
    // 3).
    const XrGeMatrix3d m = XrGeMatrix3d::alignCoordSys({10, 0, 0}, XrGeVector3d::kYAxis,
                                                       XrGeVector3d(-1, 0, 0), XrGeVector3d::kZAxis);
    EXPECT_TRUE(m.transform(XrGePoint3d(1, 0, 0)).isEqualTo({10, 1, 0}, kTight));
    EXPECT_TRUE(m.transform(XrGePoint3d(0, 2, 3)).isEqualTo({8, 0, 3}, kTight));
    EXPECT_TRUE(m.inverse().transform(XrGePoint3d(10, 1, 0)).isEqualTo({1, 0, 0}, kTight));
}

}  // namespace
