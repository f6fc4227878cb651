/*
 * Files what shaped entities have in common: the entity's material and mapper, point lists, and
 * mesh bodies with a material and mapper per face. Loading takes two steps. The readers set
 * geometry and mappers at once but only push material handles into `refs`; `link` later receives
 * the matching ids and puts them on the entity and its faces. Nothing in the stream marks a field,
 * so each writer and its reader must keep the same order.
 */
#include "xrdb_file_shape.h"

#include "db/entities/XrDbSurface.h"
#include "db/materials/XrDbMaterial.h"
#include "xrdb_file_fields.h"
#include "xrdb_file_gi.h"

namespace {

// A null id is filed as 0, so the handle field is present in every case.
std::uint64_t handleOf(XrDbObjectId id) { return id.isNull() ? 0 : id.handle(); }

// The class must match exactly: an object of a class derived from the material class is refused.
// The object is closed before the answer is returned.
bool isMaterial(XrDbObjectId id) {
    XrDbObject* obj = nullptr;
    if (xrdbOpenObject(obj, id, XrDb::kForNotify, true) != Xr::eOk) return false;
    const bool fits = obj->isA() == XrDbMaterial::desc();
    obj->close();
    return fits;
}

}  // namespace

void XrDbShapeFiling::writeMaterial(XrDbFileWriter& out, const XrDbEntity& e) {
    out.u64(handleOf(e.materialId_));
    out.boolean(e.materialMapper() != nullptr);
    if (e.materialMapper()) xrdbWriteMapper(out, *e.materialMapper());
}

bool XrDbShapeFiling::readMaterial(XrDbFileReader& in, XrDbEntity& e, std::vector<std::uint64_t>& refs) {
    std::uint64_t material;
    bool hasMapper;
    if (!in.u64(material) || !in.boolean(hasMapper)) return false;
    // Pushed even when 0, and before the mapper is read, since `link` tells handles apart by
    // position and expects the entity's first.
    refs.push_back(material);
    if (!hasMapper) return true;
    XrGiMapper mapper;
    return xrdbReadMapper(in, mapper) && e.setMaterialMapper(mapper, false) == Xr::eOk;
}

void XrDbShapeFiling::writePoints(XrDbFileWriter& out, const std::vector<XrGePoint3d>& points) {
    out.u32(static_cast<std::uint32_t>(points.size()));
    for (const XrGePoint3d& p : points) xrdbWritePoint(out, p.x, p.y, p.z);
}

bool XrDbShapeFiling::readPoints(XrDbFileReader& in, std::vector<XrGePoint3d>& points) {
    std::uint32_t count;
    // A point takes 24 bytes, three doubles. With 48 bytes left a count of 2 passes and 3 is
    // refused, so a damaged count cannot make the resize below ask for huge memory.
    if (!in.u32(count) || count > in.left() / 24) return false;
    points.resize(count);
    for (XrGePoint3d& p : points)
        if (!xrdbReadPoint(in, p)) return false;
    return true;
}

void XrDbShapeFiling::writeBody(XrDbFileWriter& out, const XrDbFacetedEntity& e) {
    const XrDbMeshBody& body = e.body();
    writePoints(out, body.vertices());
    out.u32(static_cast<std::uint32_t>(body.faceCount()));
    out.u32(static_cast<std::uint32_t>(body.triangles().size()));
    for (const XrDbMeshBody::Triangle& t : body.triangles()) {
        for (int v : t.v) out.u32(static_cast<std::uint32_t>(v));
        out.u32(static_cast<std::uint32_t>(t.face));
    }
    // No count precedes these records: there is one per face in `faceIds()` order, and the reader
    // walks the same list on the rebuilt body.
    for (const XrDbSubentId& face : e.faceIds()) {
        XrDbObjectId material;
        XrGiMapper mapper;
        if (e.hasOwnSubentMaterial(face)) e.getSubentMaterial(face, material);
        out.u64(handleOf(material));
        const bool own = e.hasOwnSubentMapper(face);
        out.boolean(own);
        if (own && e.getSubentMaterialMapper(face, mapper) == Xr::eOk) xrdbWriteMapper(out, mapper);
    }
}

bool XrDbShapeFiling::readBody(XrDbFileReader& in, XrDbFacetedEntity& e, bool closed,
                               std::vector<std::uint64_t>& refs) {
    XrDbMeshBody body;
    std::vector<XrGePoint3d> points;
    std::uint32_t faces, triangles;
    // A triangle takes 16 bytes, four u32. The face count has no bytes of its own to measure
    // against, so the triangle count bounds it: 64 bytes left allow 4 triangles and so at most 4
    // faces.
    if (!readPoints(in, points) || !in.u32(faces) || !in.u32(triangles) || triangles > in.left() / 16 ||
        faces > triangles)
        return false;
    for (const XrGePoint3d& p : points) body.addVertex(p);
    for (std::uint32_t f = 0; f < faces; ++f) body.addFace();
    for (std::uint32_t i = 0; i < triangles; ++i) {
        std::uint32_t v[3], face;
        // Indices are compared while unsigned; after the cast to int a value such as 0xFFFFFFFF
        // would be negative.
        if (!in.u32(v[0]) || !in.u32(v[1]) || !in.u32(v[2]) || !in.u32(face) || face >= faces) return false;
        for (std::uint32_t k : v)
            if (k >= points.size()) return false;
        body.addTriangle(static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(face));
    }
    if (closed && !body.isEmpty() && !body.isClosed()) return false;  // empty: not modelled yet
    // The body goes in before the loop below, because `faceIds()` must list the new faces for the
    // mappers to land on them.
    if (e.replaceBody(std::move(body)) != Xr::eOk) return false;
    for (const XrDbSubentId& face : e.faceIds()) {
        std::uint64_t material;
        bool hasMapper;
        if (!in.u64(material) || !in.boolean(hasMapper)) return false;
        refs.push_back(material);
        XrGiMapper mapper;
        if (hasMapper && (!xrdbReadMapper(in, mapper) || e.setSubentMaterialMapper(face, mapper) != Xr::eOk))
            return false;
    }
    return true;
}

Xr::ErrorStatus XrDbShapeFiling::link(XrDbObject& obj, const std::vector<XrDbObjectId>& ids) {
    auto& e = static_cast<XrDbEntity&>(obj);
    auto* faced = xrrxCast<XrDbFacetedEntity>(&obj);
    // One id for the entity and one per face: a body with 6 faces needs 7, an entity that is not
    // faceted exactly 1.
    if (ids.size() != 1 + static_cast<std::size_t>(faced ? faced->numFaces() : 0)) return Xr::eFileContents;
    if (!ids[0].isNull() && !isMaterial(ids[0])) return Xr::eFileContents;
    // The name was read with the entity's fields; the id now stands beside it as it did.
    e.materialId_ = ids[0];
    // `ids[i]` belongs to face i, counted from 1, because `ids[0]` is the entity's own.
    if (faced)
        for (std::size_t i = 1; i < ids.size(); ++i)
            if (faced->faces_.setMaterial(XrDbSubentId(XrDb::kFaceSubentType, static_cast<std::int64_t>(i)), ids[i]) !=
                Xr::eOk)
                return Xr::eFileContents;
    return Xr::eOk;
}

const std::vector<XrGePoint3d>& XrDbShapeFiling::boundaryOf(const XrDbSurface& s) { return s.boundary_; }

// Takes the points over without checking them; the surface reader tests flatness and face count
// first.
void XrDbShapeFiling::setBoundary(XrDbSurface& s, std::vector<XrGePoint3d>&& boundary) { s.boundary_ = std::move(boundary); }
