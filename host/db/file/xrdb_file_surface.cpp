// Surfaces in drawing files: the entity's properties, its material and mapper, the body with
// each face's material and mapper, then the boundary of a flat surface (no points otherwise).
#include <memory>
#include <utility>

#include "db/entities/XrDbSurface.h"
#include "xrdb_file_fields.h"
#include "xrdb_file_kinds.h"
#include "xrdb_file_shape.h"
#include "db/body/xrdb_mesh_shapes.h"

namespace {

void writeSurface(const XrDbObject& obj, XrDbFileWriter& out) {
    const auto& s = static_cast<const XrDbSurface&>(obj);
    xrdbWriteEntity(out, s);
    XrDbShapeFiling::writeMaterial(out, s);
    XrDbShapeFiling::writeBody(out, s);
    XrDbShapeFiling::writePoints(out, XrDbShapeFiling::boundaryOf(s));
}

XrDbObject* readSurface(XrDbFileReader& in, std::vector<std::uint64_t>& refs) {
    std::unique_ptr<XrDbSurface> surface(new XrDbSurface);
    std::vector<XrGePoint3d> boundary;
    if (!xrdbReadEntity(in, *surface) || !XrDbShapeFiling::readMaterial(in, *surface, refs) ||
        !XrDbShapeFiling::readBody(in, *surface, false, refs) || !XrDbShapeFiling::readPoints(in, boundary) ||
        (!boundary.empty() && (!xrdbIsPlanarPolygon(boundary) || surface->numFaces() != 1)))
        return nullptr;
    XrDbShapeFiling::setBoundary(*surface, std::move(boundary));
    return surface.release();
}

}  // namespace

extern const XrDbFileKind xrdbFileSurfaceKind = {L"XrDbSurface", &XrDbSurface::desc, writeSurface, readSurface,
                                                 XrDbShapeFiling::link};
