// A solid: a closed body made by the modelling operations below. Each operation replaces the
// shape (and the faces' own materials) and needs the solid open for write; sizes that make no
// solid answer eInvalidInput and change nothing.
#pragma once
#include <vector>

#include "XrDbFacetedEntity.h"
#include "db/body/XrDbMassProps.h"

class XrDbRegion;

class XRDB_API XrDb3dSolid : public XrDbFacetedEntity {
public:
    // Round shapes are made of flat facets: so many around a cylinder or a sphere, and so many
    // rings from pole to pole of a sphere.
    static constexpr int kRoundSegments = 64;
    static constexpr int kSphereRings = 32;

    const XrRxClass* isA() const override;
    static const XrRxClass* desc();

    // Centred on the origin, edges along the axes. Faces: bottom, top, then the sides.
    Xr::ErrorStatus createBox(double xLen, double yLen, double zLen);
    // Centred on the origin, axis along Z. Faces: bottom, top, side.
    Xr::ErrorStatus createCylinder(double height, double radius);
    Xr::ErrorStatus createSphere(double radius);  // centred on the origin; one face
    // A planar polygon swept along `direction`. Faces: the profile's cap, the far cap, then one
    // per profile edge.
    Xr::ErrorStatus createExtrudedSolid(const std::vector<XrGePoint3d>& profile, const XrGeVector3d& direction);
    // A region swept along its normal by `height` (negative: the other way).
    Xr::ErrorStatus extrude(const XrDbRegion& region, double height);

    // eNotApplicable for a solid with no shape yet.
    Xr::ErrorStatus getMassProp(XrDbMassProps& props) const;

    XrDbEntity* clone() const override;
};
