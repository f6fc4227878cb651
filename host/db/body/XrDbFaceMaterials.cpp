/*
 * Keeps material and mapper overrides for single faces and falls back to the owning entity where a
 * face has none. Faces are addressed by subentity ids counted from 1, and an id that matches no
 * face gives eInvalidIndex. The owner is passed in on each query, so a change to its material
 * shows at once on faces without an override.
 */
#include "XrDbFaceMaterials.h"

#include "db/materials/XrDbMaterial.h"

const XrDbFaceMaterials::Face* XrDbFaceMaterials::find(const XrDbSubentId& id) const {
    // With 6 faces, indexes 1 to 6 map to slots 0 to 5, while 0 and 7 give null.
    if (id.type() != XrDb::kFaceSubentType || id.index() < 1 || id.index() > count()) return nullptr;
    return &faces_[static_cast<std::size_t>(id.index() - 1)];
}

std::vector<XrDbSubentId> XrDbFaceMaterials::faceIds() const {
    std::vector<XrDbSubentId> ids;
    for (int i = 1; i <= count(); ++i) ids.emplace_back(XrDb::kFaceSubentType, i);
    return ids;
}

Xr::ErrorStatus XrDbFaceMaterials::setMaterial(const XrDbSubentId& id, XrDbObjectId material) {
    Face* face = findWritable(id);
    if (!face) return Xr::eInvalidIndex;
    // A null id skips the check and removes the face's override. Any other id must open as a
    // material before it is stored.
    if (!material.isNull()) {
        XrDbObjectPointer<XrDbMaterial> check(material, XrDb::kForNotify);
        if (!check) return check.openStatus();
    }
    face->material = material;
    return Xr::eOk;
}

Xr::ErrorStatus XrDbFaceMaterials::setMapper(const XrDbSubentId& id, const XrGiMapper& mapper) {
    Face* face = findWritable(id);
    if (!face) return Xr::eInvalidIndex;
    face->mapper = mapper;
    face->hasMapper = true;
    return Xr::eOk;
}

Xr::ErrorStatus XrDbFaceMaterials::material(const XrDbSubentId& id, const XrDbEntity& owner,
                                            XrDbObjectId& material) const {
    const Face* face = find(id);
    if (!face) return Xr::eInvalidIndex;
    material = face->material.isNull() ? owner.materialId() : face->material;
    return Xr::eOk;
}

Xr::ErrorStatus XrDbFaceMaterials::mapper(const XrDbSubentId& id, const XrDbEntity& owner, XrGiMapper& mapper) const {
    const Face* face = find(id);
    if (!face) return Xr::eInvalidIndex;
    if (face->hasMapper) {
        mapper = face->mapper;
        return Xr::eOk;
    }
    if (const XrGiMapper* own = owner.materialMapper()) {
        mapper = *own;
        return Xr::eOk;
    }
    // Neither the face nor the owner has a mapper; the caller's `mapper` is left untouched.
    return Xr::eKeyNotFound;
}

void XrDbFaceMaterials::clearMaterials() {
    for (Face& face : faces_) face.material = XrDbObjectId();
}

void XrDbFaceMaterials::clearMappers() {
    // Dropping the flag is enough, since mapper() reads the stored value only when it is set.
    for (Face& face : faces_) face.hasMapper = false;
}
