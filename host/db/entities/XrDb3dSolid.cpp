#include "XrDb3dSolid.h"

#include "XrDbRegion.h"
#include "db/body/xrdb_mass_properties.h"
#include "db/body/xrdb_mesh_shapes.h"

const XrRxClass* XrDb3dSolid::desc() {
    static const XrRxClass cls(L"XrDb3dSolid", XrDbFacetedEntity::desc());
    return &cls;
}
const XrRxClass* XrDb3dSolid::isA() const { return desc(); }

Xr::ErrorStatus XrDb3dSolid::createBox(double xLen, double yLen, double zLen) {
    return rebuild([&](XrDbMeshBody& b) { return xrdbBoxBody(xLen, yLen, zLen, b); });
}

Xr::ErrorStatus XrDb3dSolid::createCylinder(double height, double radius) {
    return rebuild([&](XrDbMeshBody& b) { return xrdbCylinderBody(height, radius, kRoundSegments, b); });
}

Xr::ErrorStatus XrDb3dSolid::createSphere(double radius) {
    return rebuild([&](XrDbMeshBody& b) { return xrdbSphereBody(radius, kRoundSegments, kSphereRings, b); });
}

Xr::ErrorStatus XrDb3dSolid::createExtrudedSolid(const std::vector<XrGePoint3d>& profile,
                                                 const XrGeVector3d& direction) {
    return rebuild([&](XrDbMeshBody& b) { return xrdbExtrusionBody(profile, direction, false, b); });
}

Xr::ErrorStatus XrDb3dSolid::extrude(const XrDbRegion& region, double height) {
    XrGeVector3d normal;
    if (Xr::ErrorStatus es = region.getNormal(normal); es != Xr::eOk) return es;
    return createExtrudedSolid(region.vertices(), normal * height);
}

Xr::ErrorStatus XrDb3dSolid::getMassProp(XrDbMassProps& props) const {
    if (body().isEmpty()) return Xr::eNotApplicable;
    return xrdbMeshMassProps(body(), props) ? Xr::eOk : Xr::eNotApplicable;
}

XrDbEntity* XrDb3dSolid::clone() const { return cloneOf(*this); }
