// The material and mapper each face of an entity keeps of its own. A face without one follows
// the entity's. Entities with faces (solids, surfaces, sub-d meshes) hold one of these.
#pragma once
#include <vector>

#include "db/entities/XrDbSubentId.h"
#include "db/objects/XrDbObject.h"

class XRDB_API XrDbFaceMaterials {
public:
    struct Face {
        XrDbObjectId material;  // null: the entity's
        bool hasMapper = false;
        XrGiMapper mapper;
    };

    void reset(int faceCount) { faces_.assign(static_cast<std::size_t>(faceCount), Face()); }  // throws
    int count() const { return static_cast<int>(faces_.size()); }
    // The face of that id, or null when the id names no face of the entity.
    const Face* find(const XrDbSubentId& id) const;
    std::vector<XrDbSubentId> faceIds() const;

    // A null material makes the face follow the entity; anything else must be a material
    // (eWrongObjectType). eInvalidIndex for an id that names no face.
    Xr::ErrorStatus setMaterial(const XrDbSubentId& id, XrDbObjectId material);
    Xr::ErrorStatus setMapper(const XrDbSubentId& id, const XrGiMapper& mapper);
    // The face's own, else the entity's; eInvalidIndex, or eKeyNotFound for no mapper at all.
    Xr::ErrorStatus material(const XrDbSubentId& id, const XrDbEntity& owner, XrDbObjectId& material) const;
    Xr::ErrorStatus mapper(const XrDbSubentId& id, const XrDbEntity& owner, XrGiMapper& mapper) const;
    void clearMaterials();
    void clearMappers();

private:
    Face* findWritable(const XrDbSubentId& id) { return const_cast<Face*>(find(id)); }
    std::vector<Face> faces_;
};
