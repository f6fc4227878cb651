// World and user coordinates through the current document's coordinate system.
#include <cmath>

#include "hosted_fixture.h"

namespace {

using Ucs = HostedTest;

constexpr double kTol = 1e-12;

// Turned a quarter about Z and moved to (10,0,0).
XrGeMatrix3d turnedAndMoved() {
    // Arguments are the origin and the user X, Y and Z axes in world terms: user X runs along
    // world +Y and user Y along world -X.
    return XrGeMatrix3d::alignCoordSys(XrGePoint3d(10, 0, 0), XrGeVector3d(0, 1, 0), XrGeVector3d(-1, 0, 0),
                                       XrGeVector3d(0, 0, 1));
}

void expectNear(const double (&expected)[3], const double* actual) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(expected[i], actual[i], kTol) << "coordinate " << i;
}

TEST_F(Ucs, PointsMoveAndVectorsOnlyTurn) {
    doc->setUcs(turnedAndMoved());
    // The triple (10,1,0) appears twice. As a point, the origin (10,0,0) is taken off first,
    // leaving (0,1,0), which is user (1,0,0). As a vector it is only turned, giving (1,-10,0).
    const struct {
        double world[3];
        bool isVector;
        double ucs[3];
    } cases[] = {
        {{10, 1, 0}, false, {1, 0, 0}},
        {{10, 0, 0}, false, {0, 0, 0}},
        {{0, 0, 5}, false, {0, 10, 5}},
        {{0, 1, 0}, true, {1, 0, 0}},
        {{10, 1, 0}, true, {1, -10, 0}},
    };
    for (const auto& c : cases) {
        double out[3];
        ASSERT_EQ(RTNORM, xrdbWcs2Ucs(c.world, out, c.isVector));
        expectNear(c.ucs, out);
        ASSERT_EQ(RTNORM, xrdbUcs2Wcs(c.ucs, out, c.isVector));
        expectNear(c.world, out);
    }
}

TEST_F(Ucs, InPlaceRoundTripReturnsTheStart) {
    // The turning axis is oblique and misses the world origin, so each coordinate of the result
    // depends on all three inputs.
    doc->setUcs(XrGeMatrix3d::rotation(0.7, XrGeVector3d(1, 2, 3).normal(), XrGePoint3d(4, -5, 6)));
    for (bool isVector : {false, true}) {
        double p[3] = {3.25, -8, 12.5};
        const double start[3] = {p[0], p[1], p[2]};
        // Input and output are the same array, so a result written before all inputs are read
        // would spoil the rest.
        ASSERT_EQ(RTNORM, xrdbWcs2Ucs(p, p, isVector));
        // Without this check, two functions that change nothing would pass the round trip.
        EXPECT_GT(std::fabs(p[0] - start[0]) + std::fabs(p[1] - start[1]) + std::fabs(p[2] - start[2]), 1e-3);
        ASSERT_EQ(RTNORM, xrdbUcs2Wcs(p, p, isVector));
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(start[i], p[i], 1e-9);
    }
}

TEST_F(Ucs, OtherDocumentsAndNoDocumentUseTheirOwn) {
    doc->setUcs(turnedAndMoved());
    const double world[3] = {10, 1, 0};
    double out[3];
    // The new document becomes current with an untouched system, so the point comes back unchanged
    // although doc is still turned.
    xrDocManager()->newDocument(L"World");
    ASSERT_EQ(RTNORM, xrdbWcs2Ucs(world, out, false));
    expectNear(world, out);
    xrDocManager()->setCurDocument(nullptr);
    ASSERT_EQ(RTNORM, xrdbUcs2Wcs(world, out, false));
    expectNear(world, out);
}

}  // namespace
