// A sub-d mesh: its control points and polygon faces (drawn here as they are, unsmoothed).
#pragma once
#include <vector>

#include "XrDbFacetedEntity.h"

class XRDB_API XrDbSubDMesh : public XrDbFacetedEntity {
public:
    const XrRxClass* isA() const override;
    static const XrRxClass* desc();

    // Centred on the origin, edges along the axes: six four-sided faces.
    Xr::ErrorStatus setBox(double xLen, double yLen, double zLen);
    // Points and faces, each face a list of at least three point indices (eInvalidInput for
    // an index out of range or a face of fewer points).
    Xr::ErrorStatus setSubDMesh(const std::vector<XrGePoint3d>& points, const std::vector<std::vector<int>>& faces);
    Xr::ErrorStatus getVertices(std::vector<XrGePoint3d>& points) const;  // eNotApplicable when empty

    XrDbEntity* clone() const override;
};
