// The bodies the host's modelling commands make (private to XrDb). Each answers false for
// sizes that make no body (not positive, not finite, a flat or degenerate profile) and
// throws std::bad_alloc.
#pragma once
#include <vector>

#include "XrDbMeshBody.h"

// Centred on the origin, edges along the axes; faces: bottom, top, then the four sides.
bool xrdbBoxBody(double dx, double dy, double dz, XrDbMeshBody& body);
// Centred on the origin, axis along Z, the round side a regular polygon of `segments` sides;
// faces: bottom, top, side.
bool xrdbCylinderBody(double height, double radius, int segments, XrDbMeshBody& body);
// Centred on the origin, `segments` around and `rings` from pole to pole; one face.
bool xrdbSphereBody(double radius, int segments, int rings, XrDbMeshBody& body);
// A planar polygon swept along `direction` (not in its plane); faces: the profile's cap, the
// far cap, then one per profile edge. `sidesOneFace` makes all sides a single face.
bool xrdbExtrusionBody(const std::vector<XrGePoint3d>& profile, const XrGeVector3d& direction, bool sidesOneFace,
                       XrDbMeshBody& body);
// An open or closed polyline swept along `direction`: one face per segment (a closed one
// gets its closing segment too).
bool xrdbSweptSurfaceBody(const std::vector<XrGePoint3d>& path, bool closed, const XrGeVector3d& direction,
                          XrDbMeshBody& body);
// A planar polygon as one face.
bool xrdbPlanarBody(const std::vector<XrGePoint3d>& polygon, XrDbMeshBody& body);

// The normal of a polygon by Newell's method: its length is twice the area.
XrGeVector3d xrdbPolygonAreaNormal(const std::vector<XrGePoint3d>& polygon);
// At least three points, finite, all within the equal-point tolerance (scaled by the size and
// the distance from the origin) of their plane, with an area.
bool xrdbIsPlanarPolygon(const std::vector<XrGePoint3d>& polygon);
