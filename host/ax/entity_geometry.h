// Transforms given as automation arguments, shared by the geometry and the copy members.
#pragma once
#include "XrAxAutomation.h"

namespace xrax {

// Rotation about the world Z axis through `base` (the plan view the 2D members work in).
XrGeMatrix3d planRotation(const XrGePoint3d& base, double angle);
// Applies `xform` to the entity the reference names (a write).
HRESULT transformEntity(XrAxObjectRef& ref, const XrGeMatrix3d& xform);

}  // namespace xrax
