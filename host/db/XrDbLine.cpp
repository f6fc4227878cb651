/*
 * Gives the line entity its setters, transform, extents and copy, and adds a reader and writer for
 * its record in drawing files. Changes to the end points go through a write check first, so a
 * refused call leaves the geometry as it was. The record has no field names here, so the writer
 * and the reader must keep the same order.
 */
#include "XrDbLine.h"

#include <algorithm>
#include <memory>

#include "xrdb_file_fields.h"
#include "xrdb_file_kinds.h"

const XrRxClass* XrDbLine::desc() {
    // Built on the first call and shared from then on; asking for the parent's descriptor here
    // makes sure the parent exists first.
    static const XrRxClass cls(L"XrDbLine", XrDbEntity::desc());
    return &cls;
}
const XrRxClass* XrDbLine::isA() const { return desc(); }

Xr::ErrorStatus XrDbLine::setStartPoint(const XrGePoint3d& point) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    start_ = point;
    return Xr::eOk;
}

Xr::ErrorStatus XrDbLine::setEndPoint(const XrGePoint3d& point) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    end_ = point;
    return Xr::eOk;
}

Xr::ErrorStatus XrDbLine::transformBy(const XrGeMatrix3d& xform) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    start_ = xform.transform(start_);
    end_ = xform.transform(end_);
    return Xr::eOk;
}

Xr::ErrorStatus XrDbLine::getGeomExtents(XrGePoint3d& minPoint, XrGePoint3d& maxPoint) const {
    // Taken per coordinate because a line may run in either direction: (5,0,0) to (2,3,0) gives
    // (2,0,0) and (5,3,0).
    minPoint = XrGePoint3d(std::min(start_.x, end_.x), std::min(start_.y, end_.y), std::min(start_.z, end_.z));
    maxPoint = XrGePoint3d(std::max(start_.x, end_.x), std::max(start_.y, end_.y), std::max(start_.z, end_.z));
    return Xr::eOk;
}

XrDbEntity* XrDbLine::clone() const {
    try {
        auto* copy = new XrDbLine(start_, end_);
        copy->copyEntityFrom(*this);
        copy->setHighlight(false);
        return copy;
    } catch (...) {
        return nullptr;
    }
}

// In drawing files: the entity's properties, then the two points.
namespace {

void writeLine(const XrDbObject& obj, XrDbFileWriter& out) {
    // An unchecked cast: this function must be paired only with line objects, as the table entry
    // below does.
    const auto& line = static_cast<const XrDbLine&>(obj);
    xrdbWriteEntity(out, line);
    xrdbWritePoint(out, line.startPoint().x, line.startPoint().y, line.startPoint().z);
    xrdbWritePoint(out, line.endPoint().x, line.endPoint().y, line.endPoint().z);
}

XrDbObject* readLine(XrDbFileReader& in, std::vector<std::uint64_t>&) {
    // Owned here until release, so a record that breaks off halfway frees the line.
    std::unique_ptr<XrDbLine> line(new XrDbLine);
    XrGePoint3d start, end;
    if (!xrdbReadEntity(in, *line) || !xrdbReadPoint(in, start) || !xrdbReadPoint(in, end)) return nullptr;
    line->setStartPoint(start);
    line->setEndPoint(end);
    return line.release();
}

}  // namespace

// A const at namespace scope is local to its file by default; extern makes this entry visible to
// others.
extern const XrDbFileKind xrdbFileLineKind = {L"XrDbLine", &XrDbLine::desc, writeLine, readLine, nullptr};
