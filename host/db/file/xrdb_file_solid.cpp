// Solids in drawing files: the entity's properties, its material and mapper, the closed body
// with each face's material and mapper.
#include <memory>

#include "db/entities/XrDb3dSolid.h"
#include "xrdb_file_fields.h"
#include "xrdb_file_kinds.h"
#include "xrdb_file_shape.h"

namespace {

void writeSolid(const XrDbObject& obj, XrDbFileWriter& out) {
    const auto& s = static_cast<const XrDb3dSolid&>(obj);
    xrdbWriteEntity(out, s);
    XrDbShapeFiling::writeMaterial(out, s);
    XrDbShapeFiling::writeBody(out, s);
}

XrDbObject* readSolid(XrDbFileReader& in, std::vector<std::uint64_t>& refs) {
    std::unique_ptr<XrDb3dSolid> solid(new XrDb3dSolid);
    if (!xrdbReadEntity(in, *solid) || !XrDbShapeFiling::readMaterial(in, *solid, refs) ||
        !XrDbShapeFiling::readBody(in, *solid, true, refs))
        return nullptr;
    return solid.release();
}

}  // namespace

extern const XrDbFileKind xrdbFileSolidKind = {L"XrDb3dSolid", &XrDb3dSolid::desc, writeSolid, readSolid,
                                               XrDbShapeFiling::link};
