/*
 * Finds a box-shaped frame that follows an entity's own shape and turns it into the box mapper of
 * a material. The frame's axes carry the box's sizes as their lengths. Solids and regions use
 * their principal axes, a surface goes through a region made from it, and a mesh uses a bounding
 * block; when that fails, the graphics library's services are asked. The mapper keeps the frame's
 * origin and directions and drops the lengths.
 */
#include "material_frame.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "db/entities/XrDb3dSolid.h"
#include "db/entities/XrDbSubDMesh.h"
#include "db/entities/XrDbSurface.h"
#include "gantry/XrGantry.h"
#include "ge/XrGeBoundBlock3d.h"
#include "rx/XrPalSettings.h"
#include "rx/XrRxSharedObject.h"

namespace material_frame {
namespace {

// A checked down-cast that keeps the object const.
template <class T>
const T* kindOf(const XrDbEntity& e) {
    // The cast needs a non-const pointer; the result is const again, so callers cannot change the
    // entity through it.
    return xrrxCast<T>(const_cast<XrDbEntity*>(&e));
}


constexpr double kDegenerateAxis = 1e-15;

// The graphics bridge library and its services, kept for the module's life: the name is read
// once, the library loaded once, and the symbol looked up until a services object is obtained.
struct GraphicsServices {
    bool triedLoad = false;
    XrRxSharedObject library;
    XrGsInternalServices* services = nullptr;

    XrGsInternalServices* get() {
        if (!triedLoad) {
            triedLoad = true;
            std::wstring name = Korvane::Draftel::PAL::Settings::envVars().getString(kXrGantryDllSetting, L"");
            if (name.empty()) name = kXrGantryDllDefault;
            library.tryLoad(name.c_str(), true);
        }
        if (!services && library.isLoaded())
            if (void* symbol = library.getSymbol(kXrGantryServicesSymbol))
                services = reinterpret_cast<XrGantryServicesFn>(symbol)();
        return services;
    }
};

GraphicsServices& graphics() {
    // Made on the first call, which comes only after an entity's own frame has failed, so the
    // library is not loaded before that.
    static GraphicsServices state;
    return state;
}

Xr::ErrorStatus solidFrame(const XrDb3dSolid& solid, XrGeMatrix3d& frame) {
    XrDbMassProps props;
    if (Xr::ErrorStatus es = solid.getMassProp(props); es != Xr::eOk) return es;
    const double* m = props.prinMoments;
    XrGeVector3d a1 = props.prinAxes[0], a2 = props.prinAxes[1], a3 = props.prinAxes[2];
    const double largest = std::max({std::fabs(m[0]), std::fabs(m[1]), std::fabs(m[2])});
    // The axis of the moment that differs from the other two goes last.
    if (!sameMoment(m[0], m[1], largest)) {
        if (sameMoment(m[0], m[2], largest)) {
            const XrGeVector3d t = a3;
            a3 = a2, a2 = a1, a1 = t;
        } else if (sameMoment(m[1], m[2], largest)) {
            const XrGeVector3d t = a1;
            a1 = a2, a2 = a3, a3 = t;
        }
    }
    // A left-handed set of axes would make the frame a mirroring one; turning the third axis round
    // corrects that.
    if (a1.crossProduct(a2).dotProduct(a3) < 0) a3 = a3 * -1.0;
    frame.setCoordSystem(props.centroid, a1, a2, a3);

    // The box in that frame, from the points where they are: the sizes a moved copy would give,
    // to the bit (a zero of the other sign changes no difference but a zero one, replaced below).
    XrGePoint3d lo, hi;
    if (Xr::ErrorStatus es = solid.getTransformedExtents(frame.inverse(), lo, hi); es != Xr::eOk) return es;
    double size[3] = {hi.x - lo.x, hi.y - lo.y, hi.z - lo.z};
    // A zero size would give the box an axis without length or direction.
    for (double& s : size)
        if (s == 0) s = XrGeContext::gTol.equalPoint();
    XrGeMatrix3d box;
    // The box is centred on the centroid: sizes 4, 2 and 6 put its corner at (-2, -1, -3) in the
    // principal frame. After the multiplication the frame maps a unit cube onto that box.
    box.setCoordSystem(XrGePoint3d(-0.5 * size[0], -0.5 * size[1], -0.5 * size[2]), XrGeVector3d(size[0], 0, 0),
                       XrGeVector3d(0, size[1], 0), XrGeVector3d(0, 0, size[2]));
    frame.postMultBy(box);
    return Xr::eOk;
}

Xr::ErrorStatus surfaceFrame(const XrDbSurface& surface, XrGeMatrix3d& frame) {
    std::vector<XrDbEntity*> made;
    const Xr::ErrorStatus es = surface.convertToRegion(made);
    // Ownership is taken before the status is looked at, so whatever the conversion made is
    // deleted on each return.
    std::vector<std::unique_ptr<XrDbEntity>> owned(made.begin(), made.end());
    if (es != Xr::eOk) return es;
    // Several regions have no single plane to build a frame on.
    if (owned.size() != 1) return Xr::eInvalidInput;
    auto* region = xrrxCast<XrDbRegion>(owned.front().get());
    return region ? regionFrame(*region, frame) : Xr::eWrongObjectType;
}

Xr::ErrorStatus meshFrame(const XrDbSubDMesh& mesh, XrGeMatrix3d& frame) {
    std::vector<XrGePoint3d> points;
    if (Xr::ErrorStatus es = mesh.getVertices(points); es != Xr::eOk) return es;
    XrGeBoundBlock3d block;
    if (!createBoundBlock3d(points, block)) return Xr::eInvalidInput;
    XrGePoint3d base;
    XrGeVector3d d1, d2, d3;
    block.get(base, d1, d2, d3);
    frame.setCoordSystem(base, d1, d2, d3);
    return Xr::eOk;
}

Xr::ErrorStatus ownFrame(const XrDbEntity& entity, XrGeMatrix3d& frame) {
    if (auto* solid = kindOf<XrDb3dSolid>(entity)) return solidFrame(*solid, frame);
    if (auto* surface = kindOf<XrDbSurface>(entity)) return surfaceFrame(*surface, frame);
    if (auto* region = kindOf<XrDbRegion>(entity)) return regionFrame(*region, frame);
    if (auto* mesh = kindOf<XrDbSubDMesh>(entity)) return meshFrame(*mesh, frame);
    return Xr::eNotApplicable;
}

}  // namespace

// The tolerance is relative to the largest moment, so the size of the solid does not matter. With
// "less or equal", moments that are all zero still count as the same.
bool sameMoment(double a, double b, double largest) { return std::fabs(a - b) <= kMomentTolerance * largest; }

Xr::ErrorStatus regionFrame(const XrDbRegion& region, XrGeMatrix3d& frame) {
    XrGeVector3d normal;
    XrGePlane plane;
    if (Xr::ErrorStatus es = region.getNormal(normal); es != Xr::eOk) return es;
    if (Xr::ErrorStatus es = region.getPlane(plane); es != Xr::eOk) return es;
    XrGePoint3d origin;
    XrGeVector3d u, v;
    plane.getCoordSystem(origin, u, v);
    XrDbAreaProps props;
    if (Xr::ErrorStatus es = region.getAreaProp(origin, u, v, props); es != Xr::eOk) return es;
    XrGeMatrix3d inPlane, principal;
    inPlane.setCoordSystem(origin, u, v, normal);
    // The principal axes are given in the plane's own two coordinates; multiplying by inPlane
    // brings them into world coordinates. The origin stays that of the plane.
    principal.setCoordSystem(XrGePoint3d::kOrigin, XrGeVector3d(props.prinAxes[0].x, props.prinAxes[0].y, 0),
                             XrGeVector3d(props.prinAxes[1].x, props.prinAxes[1].y, 0), XrGeVector3d::kZAxis);
    XrGeMatrix3d f = inPlane * principal;
    XrGePoint3d o;
    XrGeVector3d x, y, z;
    f.getCoordSystem(o, x, y, z);
    if (x.crossProduct(y).dotProduct(z) < 0) {
        // Exchanging the two in-plane axes makes the frame right-handed without turning the
        // normal.
        std::swap(x, y);
        f.setCoordSystem(o, x, y, z);
    }
    XrDbEntity* raw = nullptr;
    // The copy is moved into the principal frame so that its extents are measured along the
    // principal axes.
    if (Xr::ErrorStatus es = region.getTransformedCopy(f.inverse(), raw); es != Xr::eOk) return es;
    std::unique_ptr<XrDbEntity> copy(raw);
    auto* flat = xrrxCast<XrDbRegion>(copy.get());
    if (!flat) return Xr::eWrongObjectType;
    XrDbAreaProps extents;
    if (Xr::ErrorStatus es = flat->getAreaProp(XrGePoint3d::kOrigin, XrGeVector3d::kXAxis, XrGeVector3d::kYAxis, extents);
        es != Xr::eOk)
        return es;
    const XrGePoint2d lo = extents.extentsLow, hi = extents.extentsHigh;
    // Extents from (-1, -2) to (3, 1) stretch x by 4 and y by 3, with the low corner carried back
    // to world coordinates. The third axis is zero because a region is flat; fittedMapper rebuilds
    // it.
    frame.setCoordSystem(f.transform(XrGePoint3d(lo.x, lo.y, 0)), x * (hi.x - lo.x), y * (hi.y - lo.y), XrGeVector3d());
    return Xr::eOk;
}

Xr::ErrorStatus entityFrame(const XrDbEntity& entity, XrGeMatrix3d& frame) {
    Xr::ErrorStatus es = ownFrame(entity, frame);
    if (es == Xr::eOk) return es;
    XrGsInternalServices* services = graphics().get();
    // When the services cannot help either, the caller gets the status of the entity's own
    // attempt.
    return services && services->entityFrame(&entity, frame) ? Xr::eOk : es;
}

XrGiMapper fittedMapper(const XrDbEntity& entity) {
    XrGeMatrix3d t;
    entityFrame(entity, t);
    XrGePoint3d o;
    XrGeVector3d x, y, z;
    t.getCoordSystem(o, x, y, z);
    const bool dx = x.length() < kDegenerateAxis, dy = y.length() < kDegenerateAxis, dz = z.length() < kDegenerateAxis;
    // With two axes missing, the remaining one does not settle an orientation, so the identity is
    // used.
    if (int(dx) + int(dy) + int(dz) >= 2) {
        t.setToIdentity();
    } else {
        // One missing axis is rebuilt from the other two in cyclic order, which gives a
        // right-handed frame. For a region with axes of 4 and 3 the third gets length 12.
        if (dx) x = y.crossProduct(z);
        else if (dy) y = z.crossProduct(x);
        else if (dz) z = x.crossProduct(y);
        // Dividing by the lengths turns axes of 4, 3 and 12 into unit ones, so the object's size
        // does not stretch the mapping.
        t.setCoordSystem(o, x * (1 / x.length()), y * (1 / y.length()), z * (1 / z.length()));
    }
    XrGiMapper mapper;
    mapper.setProjection(XrGiMapper::kBox);
    mapper.setTransform(t);
    mapper.setUTiling(XrGiMapper::kInheritTiling);
    mapper.setVTiling(XrGiMapper::kInheritTiling);
    mapper.setAutoTransform(XrGiMapper::kInheritAutoTransform);
    return mapper;
}

}  // namespace material_frame
