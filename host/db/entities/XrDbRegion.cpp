#include "XrDbRegion.h"

#include <algorithm>
#include <cmath>

#include "db/body/xrdb_mass_properties.h"
#include "db/body/xrdb_mesh_shapes.h"

const XrRxClass* XrDbRegion::desc() {
    static const XrRxClass cls(L"XrDbRegion", XrDbEntity::desc());
    return &cls;
}
const XrRxClass* XrDbRegion::isA() const { return desc(); }

Xr::ErrorStatus XrDbRegion::createFromPolygon(const std::vector<XrGePoint3d>& points) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    if (!xrdbIsPlanarPolygon(points)) return Xr::eInvalidInput;
    try {
        points_ = points;
    } catch (...) {
        return Xr::eOutOfMemory;
    }
    return Xr::eOk;
}

Xr::ErrorStatus XrDbRegion::getNormal(XrGeVector3d& normal) const {
    if (points_.empty()) return Xr::eNotApplicable;
    normal = xrdbPolygonAreaNormal(points_).normal();
    return Xr::eOk;
}

Xr::ErrorStatus XrDbRegion::getPlane(XrGePlane& plane) const {
    XrGeVector3d n;
    if (Xr::ErrorStatus es = getNormal(n); es != Xr::eOk) return es;
    // The first edge with a length gives the first axis (a repeated point has none).
    for (std::size_t i = 1; i < points_.size(); ++i) {
        const XrGeVector3d edge = points_[i] - points_[0];
        const XrGeVector3d u = (edge - n * edge.dotProduct(n)).normal();
        if (u.length() > 0.5) {
            plane = XrGePlane(points_[0], u, n.crossProduct(u));
            return Xr::eOk;
        }
    }
    return Xr::eNotApplicable;
}

Xr::ErrorStatus XrDbRegion::getArea(double& area) const {
    if (points_.empty()) return Xr::eNotApplicable;
    area = xrdbPolygonAreaNormal(points_).length() / 2;
    return Xr::eOk;
}

Xr::ErrorStatus XrDbRegion::getPerimeter(double& perimeter) const {
    if (points_.empty()) return Xr::eNotApplicable;
    perimeter = 0;
    for (std::size_t i = 0; i < points_.size(); ++i) perimeter += points_[i].distanceTo(points_[(i + 1) % points_.size()]);
    return Xr::eOk;
}

Xr::ErrorStatus XrDbRegion::getAreaProp(const XrGePoint3d& origin, const XrGeVector3d& xAxis,
                                        const XrGeVector3d& yAxis, XrDbAreaProps& props) const {
    if (points_.empty()) return Xr::eNotApplicable;
    try {
        return xrdbPolygonAreaProps(points_, origin, xAxis, yAxis, props) ? Xr::eOk : Xr::eInvalidInput;
    } catch (...) {
        return Xr::eOutOfMemory;
    }
}

Xr::ErrorStatus XrDbRegion::transformBy(const XrGeMatrix3d& xform) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    if (!(std::fabs(xform.det()) > 1e-300) || !std::isfinite(xform.det())) return Xr::eInvalidInput;
    for (XrGePoint3d& p : points_) p = xform.transform(p);
    return Xr::eOk;
}

Xr::ErrorStatus XrDbRegion::getGeomExtents(XrGePoint3d& minPoint, XrGePoint3d& maxPoint) const {
    if (points_.empty()) return Xr::eNotApplicable;
    minPoint = maxPoint = points_.front();
    for (const XrGePoint3d& p : points_)
        for (int i = 0; i < 3; ++i) {
            minPoint[i] = std::min(minPoint[i], p[i]);
            maxPoint[i] = std::max(maxPoint[i], p[i]);
        }
    return Xr::eOk;
}

XrDbEntity* XrDbRegion::clone() const {
    try {
        auto* copy = new XrDbRegion(*this);
        copy->setHighlight(false);
        return copy;
    } catch (...) {
        return nullptr;
    }
}
