// Regions in drawing files: the entity's properties, its material and mapper, the boundary.
#include <memory>

#include "db/entities/XrDbRegion.h"
#include "xrdb_file_fields.h"
#include "xrdb_file_kinds.h"
#include "xrdb_file_shape.h"

namespace {

void writeRegion(const XrDbObject& obj, XrDbFileWriter& out) {
    const auto& r = static_cast<const XrDbRegion&>(obj);
    xrdbWriteEntity(out, r);
    XrDbShapeFiling::writeMaterial(out, r);
    XrDbShapeFiling::writePoints(out, r.vertices());
}

XrDbObject* readRegion(XrDbFileReader& in, std::vector<std::uint64_t>& refs) {
    std::unique_ptr<XrDbRegion> region(new XrDbRegion);
    std::vector<XrGePoint3d> points;
    // A region without a boundary is one made and not yet given a shape.
    if (!xrdbReadEntity(in, *region) || !XrDbShapeFiling::readMaterial(in, *region, refs) ||
        !XrDbShapeFiling::readPoints(in, points) ||
        (!points.empty() && region->createFromPolygon(points) != Xr::eOk))
        return nullptr;
    return region.release();
}

}  // namespace

extern const XrDbFileKind xrdbFileRegionKind = {L"XrDbRegion", &XrDbRegion::desc, writeRegion, readRegion,
                                                XrDbShapeFiling::link};
