// Host planes: an origin and two axes in the plane; the normal is their cross product.
#pragma once
#include "XrGeGeometry.h"

class XrGePlanarEnt {
public:
    XrGePlanarEnt() = default;
    XrGePlanarEnt(const XrGePoint3d& origin, const XrGeVector3d& uAxis, const XrGeVector3d& vAxis)
        : origin_(origin), u_(uAxis), v_(vAxis) {}
    void getCoordSystem(XrGePoint3d& origin, XrGeVector3d& axis1, XrGeVector3d& axis2) const {
        origin = origin_;
        axis1 = u_;
        axis2 = v_;
    }
    XrGePoint3d pointOnPlane() const { return origin_; }
    XrGeVector3d normal() const { return u_.crossProduct(v_).normal(); }

protected:
    XrGePoint3d origin_;
    XrGeVector3d u_ = XrGeVector3d::kXAxis;
    XrGeVector3d v_ = XrGeVector3d::kYAxis;
};

class XrGePlane : public XrGePlanarEnt {
public:
    XrGePlane() = default;  // the world XY plane
    XrGePlane(const XrGePoint3d& origin, const XrGeVector3d& uAxis, const XrGeVector3d& vAxis)
        : XrGePlanarEnt(origin, uAxis, vAxis) {}
    // Axes of unit length chosen from the normal: u lies along world X projected, else world Y.
    XrGePlane(const XrGePoint3d& origin, const XrGeVector3d& normal) {
        const XrGeVector3d n = normal.normal();
        const XrGeVector3d seed = std::fabs(n.x) < 0.9 ? XrGeVector3d::kXAxis : XrGeVector3d::kYAxis;
        origin_ = origin;
        u_ = (seed - n * seed.dotProduct(n)).normal();
        v_ = n.crossProduct(u_);
    }
    double signedDistanceTo(const XrGePoint3d& p) const { return (p - origin_).dotProduct(normal()); }
};
