// The frame a material's mapper is fitted to: for a solid its principal axes of inertia scaled
// to its box, for a region (or a flat surface) its principal axes in its plane scaled to its
// extents, for a sub-d mesh the block of its points, and for anything else the graphics
// services' frame of the entity's extents.
#pragma once
#include "db/entities/XrDbRegion.h"
#include "db/objects/XrDbObject.h"

namespace material_frame {

// E's frame into `frame` (which starts as the identity). Xr::eOk, or the failure; when it fails
// and the graphics services know no frame either, `frame` keeps what was written so far.
Xr::ErrorStatus entityFrame(const XrDbEntity& entity, XrGeMatrix3d& frame);
Xr::ErrorStatus regionFrame(const XrDbRegion& region, XrGeMatrix3d& frame);

// A fresh mapper with a box projection, no tiling, no automatic transform and the entity's frame
// reduced to an origin and unit axes (a degenerate axis rebuilt from the other two).
XrGiMapper fittedMapper(const XrDbEntity& entity);

// Two principal moments count as equal when they differ by at most this share of the largest:
// moments grow with size to the fifth power, so an absolute bound would fail for any drawing
// of ordinary size.
inline constexpr double kMomentTolerance = 1e-6;
bool sameMoment(double a, double b, double largest);

}  // namespace material_frame
