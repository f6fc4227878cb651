// Integrals over meshes and polygons (private to XrDb).
#pragma once
#include <vector>

#include "XrDbMassProps.h"
#include "XrDbMeshBody.h"

// By the divergence theorem: each triangle with the origin spans a signed tetrahedron, whose
// volume, first and second moments are exact. False when the body holds no volume.
bool xrdbMeshMassProps(const XrDbMeshBody& body, XrDbMassProps& props);

// A planar polygon in the coordinates of `origin`, `uAxis`, `vAxis` (axes in its plane, not
// parallel; points are resolved along them even when they are not perpendicular or of unit
// length). False for no area or axes that do not span the plane.
bool xrdbPolygonAreaProps(const std::vector<XrGePoint3d>& polygon, const XrGePoint3d& origin,
                          const XrGeVector3d& uAxis, const XrGeVector3d& vAxis, XrDbAreaProps& props);
