#include "XrDbFacetedEntity.h"

#include <cmath>

namespace {

// A singular transform would flatten a solid into something that is not one.
bool keepsABody(const XrGeMatrix3d& xform) { return std::fabs(xform.det()) > 1e-300 && std::isfinite(xform.det()); }

}  // namespace

const XrRxClass* XrDbFacetedEntity::desc() {
    static const XrRxClass cls(L"XrDbFacetedEntity", XrDbEntity::desc());
    return &cls;
}
const XrRxClass* XrDbFacetedEntity::isA() const { return desc(); }

Xr::ErrorStatus XrDbFacetedEntity::setSubentMaterial(const XrDbSubentId& face, XrDbObjectId material) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    return faces_.setMaterial(face, material);
}

Xr::ErrorStatus XrDbFacetedEntity::getSubentMaterial(const XrDbSubentId& face, XrDbObjectId& material) const {
    return faces_.material(face, *this, material);
}

Xr::ErrorStatus XrDbFacetedEntity::setSubentMaterialMapper(const XrDbSubentId& face, const XrGiMapper& mapper) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    if (!mapper.transform().isFinite()) return Xr::eInvalidInput;
    return faces_.setMapper(face, mapper);
}

Xr::ErrorStatus XrDbFacetedEntity::getSubentMaterialMapper(const XrDbSubentId& face, XrGiMapper& mapper) const {
    return faces_.mapper(face, *this, mapper);
}

bool XrDbFacetedEntity::hasOwnSubentMaterial(const XrDbSubentId& face) const {
    const XrDbFaceMaterials::Face* f = faces_.find(face);
    return f && !f->material.isNull();
}

bool XrDbFacetedEntity::hasOwnSubentMapper(const XrDbSubentId& face) const {
    const XrDbFaceMaterials::Face* f = faces_.find(face);
    return f && f->hasMapper;
}

Xr::ErrorStatus XrDbFacetedEntity::transformBy(const XrGeMatrix3d& xform) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    if (!keepsABody(xform)) return Xr::eInvalidInput;
    body_.transformBy(xform);
    return Xr::eOk;
}

Xr::ErrorStatus XrDbFacetedEntity::getGeomExtents(XrGePoint3d& minPoint, XrGePoint3d& maxPoint) const {
    return body_.extents(minPoint, maxPoint) ? Xr::eOk : Xr::eNotApplicable;
}

Xr::ErrorStatus XrDbFacetedEntity::getTransformedExtents(const XrGeMatrix3d& xform, XrGePoint3d& minPoint,
                                                          XrGePoint3d& maxPoint) const {
    if (!keepsABody(xform)) return Xr::eInvalidInput;
    return body_.extents(xform, minPoint, maxPoint) ? Xr::eOk : Xr::eNotApplicable;
}

Xr::ErrorStatus XrDbFacetedEntity::replaceBody(XrDbMeshBody&& body) {
    for (const XrGePoint3d& p : body.vertices())
        if (!p.isFinite()) return Xr::eInvalidInput;
    try {
        XrDbFaceMaterials faces;
        faces.reset(body.faceCount());
        faces_ = std::move(faces);
    } catch (...) {
        return Xr::eOutOfMemory;
    }
    body_ = std::move(body);
    return Xr::eOk;
}
