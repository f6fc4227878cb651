#include "XrDbSurface.h"

#include <memory>

#include "XrDbRegion.h"
#include "db/body/xrdb_mesh_shapes.h"

const XrRxClass* XrDbSurface::desc() {
    static const XrRxClass cls(L"XrDbSurface", XrDbFacetedEntity::desc());
    return &cls;
}
const XrRxClass* XrDbSurface::isA() const { return desc(); }

Xr::ErrorStatus XrDbSurface::createPlaneSurface(const std::vector<XrGePoint3d>& boundary) {
    // Copied where running out of memory is caught, before anything changes.
    std::vector<XrGePoint3d> kept;
    Xr::ErrorStatus es = rebuild([&](XrDbMeshBody& b) {
        kept = boundary;
        return xrdbPlanarBody(boundary, b);
    });
    if (es == Xr::eOk) boundary_.swap(kept);
    return es;
}

Xr::ErrorStatus XrDbSurface::createExtrudedSurface(const std::vector<XrGePoint3d>& path,
                                                   const XrGeVector3d& direction) {
    Xr::ErrorStatus es = rebuild([&](XrDbMeshBody& b) { return xrdbSweptSurfaceBody(path, false, direction, b); });
    if (es == Xr::eOk) boundary_.clear();
    return es;
}

Xr::ErrorStatus XrDbSurface::convertToRegion(std::vector<XrDbEntity*>& regions) const {
    if (!isPlanar()) return Xr::eNotApplicable;
    try {
        std::unique_ptr<XrDbRegion> region(new XrDbRegion);
        if (Xr::ErrorStatus es = region->createFromPolygon(boundary_); es != Xr::eOk) return es;
        regions.push_back(region.get());
        region.release();
    } catch (...) {
        return Xr::eOutOfMemory;
    }
    return Xr::eOk;
}

Xr::ErrorStatus XrDbSurface::transformBy(const XrGeMatrix3d& xform) {
    if (Xr::ErrorStatus es = XrDbFacetedEntity::transformBy(xform); es != Xr::eOk) return es;
    for (XrGePoint3d& p : boundary_) p = xform.transform(p);
    return Xr::eOk;
}

XrDbEntity* XrDbSurface::clone() const { return cloneOf(*this); }
