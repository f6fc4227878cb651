// What the modelled kinds (lines, regions, solids, surfaces, sub-d meshes) keep in drawing
// files beside the entity's common fields (private to XrDb):
//   material  handle of the material set by id (0: it goes by its name); bool has a mapper,
//             then the mapper
//   body      u32 point count, the points; u32 face count; u32 triangle count, each three u32
//             point indices and a u32 face; per face a handle of its own material (0: none),
//             bool has its own mapper, then the mapper
// The handles go into `refs` in that order: the entity's, then each face's.
#pragma once
#include <cstdint>
#include <vector>

#include "db/entities/XrDbFacetedEntity.h"
#include "xrdb_file_format.h"

class XrDbSurface;

struct XrDbShapeFiling {
    static void writeMaterial(XrDbFileWriter& out, const XrDbEntity& e);
    static bool readMaterial(XrDbFileReader& in, XrDbEntity& e, std::vector<std::uint64_t>& refs);
    // A solid's body must be closed or empty (`closed`), or the file is refused.
    static void writeBody(XrDbFileWriter& out, const XrDbFacetedEntity& e);
    static bool readBody(XrDbFileReader& in, XrDbFacetedEntity& e, bool closed, std::vector<std::uint64_t>& refs);
    // The link of every modelled kind: each handle must name a material.
    static Xr::ErrorStatus link(XrDbObject& obj, const std::vector<XrDbObjectId>& ids);

    static void writePoints(XrDbFileWriter& out, const std::vector<XrGePoint3d>& points);
    static bool readPoints(XrDbFileReader& in, std::vector<XrGePoint3d>& points);
    static const std::vector<XrGePoint3d>& boundaryOf(const XrDbSurface& s);
    static void setBoundary(XrDbSurface& s, std::vector<XrGePoint3d>&& boundary);
};
