#include "XrDbSubDMesh.h"

#include "db/body/xrdb_mesh_shapes.h"

const XrRxClass* XrDbSubDMesh::desc() {
    static const XrRxClass cls(L"XrDbSubDMesh", XrDbFacetedEntity::desc());
    return &cls;
}
const XrRxClass* XrDbSubDMesh::isA() const { return desc(); }

Xr::ErrorStatus XrDbSubDMesh::setBox(double xLen, double yLen, double zLen) {
    return rebuild([&](XrDbMeshBody& b) { return xrdbBoxBody(xLen, yLen, zLen, b); });
}

Xr::ErrorStatus XrDbSubDMesh::setSubDMesh(const std::vector<XrGePoint3d>& points,
                                          const std::vector<std::vector<int>>& faces) {
    return rebuild([&](XrDbMeshBody& b) {
        if (faces.empty()) return false;
        for (const XrGePoint3d& p : points) b.addVertex(p);
        for (const std::vector<int>& face : faces) {
            if (face.size() < 3) return false;
            for (int index : face)
                if (index < 0 || index >= static_cast<int>(points.size())) return false;
            b.addPolygon(face, b.addFace());
        }
        return true;
    });
}

Xr::ErrorStatus XrDbSubDMesh::getVertices(std::vector<XrGePoint3d>& points) const {
    if (body().isEmpty()) return Xr::eNotApplicable;
    try {
        points = body().vertices();
    } catch (...) {
        return Xr::eOutOfMemory;
    }
    return Xr::eOk;
}

XrDbEntity* XrDbSubDMesh::clone() const { return cloneOf(*this); }
