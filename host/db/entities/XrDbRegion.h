// A region: a flat area bounded by one closed polygon (its points in order, coplanar).
#pragma once
#include <vector>

#include "db/body/XrDbMassProps.h"
#include "db/objects/XrDbObject.h"
#include "ge/XrGePlane.h"

class XRDB_API XrDbRegion : public XrDbEntity {
public:
    const XrRxClass* isA() const override;
    static const XrRxClass* desc();

    // At least three points in one plane, enclosing an area (else eInvalidInput). The normal
    // follows the points' order: counter-clockwise seen from its tip.
    Xr::ErrorStatus createFromPolygon(const std::vector<XrGePoint3d>& points);
    const std::vector<XrGePoint3d>& vertices() const { return points_; }

    // eNotApplicable while the region has no boundary.
    Xr::ErrorStatus getNormal(XrGeVector3d& normal) const;
    // Origin at the first point, the first axis along the first edge, both axes of unit length.
    Xr::ErrorStatus getPlane(XrGePlane& plane) const;
    Xr::ErrorStatus getArea(double& area) const;
    Xr::ErrorStatus getPerimeter(double& perimeter) const;
    // In the coordinates of `origin` and two axes in the region's plane (else eInvalidInput).
    Xr::ErrorStatus getAreaProp(const XrGePoint3d& origin, const XrGeVector3d& xAxis, const XrGeVector3d& yAxis,
                                XrDbAreaProps& props) const;

    // A singular transform answers eInvalidInput.
    Xr::ErrorStatus transformBy(const XrGeMatrix3d& xform) override;
    Xr::ErrorStatus getGeomExtents(XrGePoint3d& minPoint, XrGePoint3d& maxPoint) const override;
    XrDbEntity* clone() const override;

private:
    std::vector<XrGePoint3d> points_;
};
