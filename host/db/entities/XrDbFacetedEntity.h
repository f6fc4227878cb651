// What solids, surfaces and sub-d meshes share: a triangle body whose faces are subentities,
// each with a material and a mapper of its own (XrDbFaceMaterials).
#pragma once
#include <utility>
#include <vector>

#include "db/body/XrDbFaceMaterials.h"
#include "db/body/XrDbMeshBody.h"
#include "db/objects/XrDbObject.h"

class XRDB_API XrDbFacetedEntity : public XrDbEntity {
public:
    const XrRxClass* isA() const override;
    static const XrRxClass* desc();

    const XrDbMeshBody& body() const { return body_; }
    int numFaces() const { return faces_.count(); }
    std::vector<XrDbSubentId> faceIds() const { return faces_.faceIds(); }

    // Faces: see XrDbFaceMaterials. Setters need the entity open for write; a mapper's transform
    // must be finite (eInvalidInput).
    Xr::ErrorStatus setSubentMaterial(const XrDbSubentId& face, XrDbObjectId material);
    Xr::ErrorStatus getSubentMaterial(const XrDbSubentId& face, XrDbObjectId& material) const;
    Xr::ErrorStatus setSubentMaterialMapper(const XrDbSubentId& face, const XrGiMapper& mapper);
    Xr::ErrorStatus getSubentMaterialMapper(const XrDbSubentId& face, XrGiMapper& mapper) const;
    // Whether the face has a material or mapper of its own (false for no such face).
    bool hasOwnSubentMaterial(const XrDbSubentId& face) const;
    bool hasOwnSubentMapper(const XrDbSubentId& face) const;

    Xr::ErrorStatus transformBy(const XrGeMatrix3d& xform) override;
    Xr::ErrorStatus getGeomExtents(XrGePoint3d& minPoint, XrGePoint3d& maxPoint) const override;
    // What a copy moved by transformBy(xform) would answer for its extents, without the copy
    // (a zero may come with the other sign).
    Xr::ErrorStatus getTransformedExtents(const XrGeMatrix3d& xform, XrGePoint3d& minPoint, XrGePoint3d& maxPoint) const;

protected:
    friend struct XrDbShapeFiling;
    XrDbFacetedEntity() = default;
    // A new shape: every face starts following the entity. eOutOfMemory, or eInvalidInput for a
    // vertex that is not finite, leaves the old one.
    Xr::ErrorStatus replaceBody(XrDbMeshBody&& body);
    // The same with the body that `make(body)` builds; its false answers eInvalidInput.
    template <class Make>
    Xr::ErrorStatus rebuild(Make make) {
        if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
        XrDbMeshBody body;
        try {
            if (!make(body)) return Xr::eInvalidInput;
        } catch (...) {
            return Xr::eOutOfMemory;
        }
        return replaceBody(std::move(body));
    }
    void clearSubentMaterials() override { faces_.clearMaterials(); }
    void clearSubentMappers() override { faces_.clearMappers(); }
    // Used by the kinds' clone(): null on any failure.
    template <class Kind>
    static XrDbEntity* cloneOf(const Kind& original) {
        try {
            auto* copy = new Kind(original);
            copy->setHighlight(false);
            return copy;
        } catch (...) {
            return nullptr;
        }
    }

private:
    XrDbMeshBody body_;
    XrDbFaceMaterials faces_;
};
