// A surface: an open body, flat or swept. A flat one keeps its boundary, so that it can be
// turned into a region.
#pragma once
#include <vector>

#include "XrDbFacetedEntity.h"

class XRDB_API XrDbSurface : public XrDbFacetedEntity {
public:
    const XrRxClass* isA() const override;
    static const XrRxClass* desc();

    // A planar polygon as one face (else eInvalidInput).
    Xr::ErrorStatus createPlaneSurface(const std::vector<XrGePoint3d>& boundary);
    // A polyline of at least two points swept along `direction`: one face per segment.
    Xr::ErrorStatus createExtrudedSurface(const std::vector<XrGePoint3d>& path, const XrGeVector3d& direction);
    bool isPlanar() const { return !boundary_.empty(); }

    // New entities, in no database, for the caller to delete: a flat surface gives one region
    // with its boundary; any other answers eNotApplicable and gives none.
    Xr::ErrorStatus convertToRegion(std::vector<XrDbEntity*>& regions) const;

    Xr::ErrorStatus transformBy(const XrGeMatrix3d& xform) override;
    XrDbEntity* clone() const override;

private:
    friend struct XrDbShapeFiling;
    std::vector<XrGePoint3d> boundary_;  // empty for a swept surface
};
