// What the host answers for the mass and area of a solid or a region (unit density).
#pragma once
#include "ge/XrGeGeometry.h"
#include "ge/XrGeGeometry2d.h"

// Moments and products are about the world origin and axes (Ixx = integral of y^2 + z^2,
// Ixy = integral of x y); principal moments are about the centroid, ascending, each beside its
// axis, the three axes a right-handed frame; radii of gyration go with the world moments.
struct XrDbMassProps {
    double volume = 0;
    XrGePoint3d centroid;
    double momInertia[3] = {};
    double prodInertia[3] = {};  // xy, yz, zx
    double prinMoments[3] = {};
    XrGeVector3d prinAxes[3];
    double radiiGyration[3] = {};
    XrGePoint3d extentsMin, extentsMax;
};

// In the plane's own coordinates (u, v) for the origin and axes asked: moments about the u and
// v axes (integrals of v^2 and u^2) and the product (of u v); principal moments about the
// centroid, ascending, with their axes as (u, v) directions, counter-clockwise.
struct XrDbAreaProps {
    double perimeter = 0;
    double area = 0;
    XrGePoint2d centroid;
    double momInertia[2] = {};
    double prodInertia = 0;
    double prinMoments[2] = {};
    XrGeVector2d prinAxes[2];
    double radiiGyration[2] = {};
    XrGePoint2d extentsLow, extentsHigh;
};
