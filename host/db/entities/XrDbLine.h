// A line between two points.
#pragma once
#include "db/objects/XrDbObject.h"

class XRDB_API XrDbLine : public XrDbEntity {
public:
    XrDbLine() = default;
    XrDbLine(const XrGePoint3d& start, const XrGePoint3d& end) : start_(start), end_(end) {}
    const XrRxClass* isA() const override;
    static const XrRxClass* desc();

    const XrGePoint3d& startPoint() const { return start_; }
    const XrGePoint3d& endPoint() const { return end_; }
    // eInvalidInput for a point that is not finite.
    Xr::ErrorStatus setStartPoint(const XrGePoint3d& p);
    Xr::ErrorStatus setEndPoint(const XrGePoint3d& p);

    Xr::ErrorStatus transformBy(const XrGeMatrix3d& xform) override;
    Xr::ErrorStatus getGeomExtents(XrGePoint3d& minPoint, XrGePoint3d& maxPoint) const override;
    XrDbEntity* clone() const override;

private:
    XrGePoint3d start_, end_;
};
