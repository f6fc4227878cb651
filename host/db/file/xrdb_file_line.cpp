// Lines in drawing files: the entity's properties, its material and mapper, the two points.
#include <memory>

#include "db/entities/XrDbLine.h"
#include "xrdb_file_fields.h"
#include "xrdb_file_kinds.h"
#include "xrdb_file_shape.h"

namespace {

// Entity properties, material, start and end follow each other untagged, so readLine must keep
// this order.
void writeLine(const XrDbObject& obj, XrDbFileWriter& out) {
    const auto& l = static_cast<const XrDbLine&>(obj);
    xrdbWriteEntity(out, l);
    XrDbShapeFiling::writeMaterial(out, l);
    xrdbWritePoint(out, l.startPoint().x, l.startPoint().y, l.startPoint().z);
    xrdbWritePoint(out, l.endPoint().x, l.endPoint().y, l.endPoint().z);
}

// Handles met while reading the material go into `refs`, to be resolved after all objects exist. A
// failed read or a refused point deletes the line and returns null.
XrDbObject* readLine(XrDbFileReader& in, std::vector<std::uint64_t>& refs) {
    std::unique_ptr<XrDbLine> line(new XrDbLine);
    XrGePoint3d start, end;
    if (!xrdbReadEntity(in, *line) || !XrDbShapeFiling::readMaterial(in, *line, refs) || !xrdbReadPoint(in, start) ||
        !xrdbReadPoint(in, end) || line->setStartPoint(start) != Xr::eOk || line->setEndPoint(end) != Xr::eOk)
        return nullptr;
    return line.release();
}

}  // namespace

// Unlike a light, a line has a link step, which receives the ids resolved from `refs`.
extern const XrDbFileKind xrdbFileLineKind = {L"XrDbLine", &XrDbLine::desc, writeLine, readLine,
                                              XrDbShapeFiling::link};
