// Sub-d meshes in drawing files: the entity's properties, its material and mapper, the body
// with each face's material and mapper.
#include <memory>

#include "db/entities/XrDbSubDMesh.h"
#include "xrdb_file_fields.h"
#include "xrdb_file_kinds.h"
#include "xrdb_file_shape.h"

namespace {

void writeSubDMesh(const XrDbObject& obj, XrDbFileWriter& out) {
    const auto& m = static_cast<const XrDbSubDMesh&>(obj);
    xrdbWriteEntity(out, m);
    XrDbShapeFiling::writeMaterial(out, m);
    XrDbShapeFiling::writeBody(out, m);
}

XrDbObject* readSubDMesh(XrDbFileReader& in, std::vector<std::uint64_t>& refs) {
    std::unique_ptr<XrDbSubDMesh> mesh(new XrDbSubDMesh);
    if (!xrdbReadEntity(in, *mesh) || !XrDbShapeFiling::readMaterial(in, *mesh, refs) ||
        !XrDbShapeFiling::readBody(in, *mesh, false, refs))
        return nullptr;
    return mesh.release();
}

}  // namespace

extern const XrDbFileKind xrdbFileSubDMeshKind = {L"XrDbSubDMesh", &XrDbSubDMesh::desc, writeSubDMesh, readSubDMesh,
                                                  XrDbShapeFiling::link};
