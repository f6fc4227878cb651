// The shape of the host's mesh-based entities: points and triangles, each triangle on one face
// of the entity (faces are numbered from 0 here; their subentity indices start at 1).
// A solid's body is closed and its triangles wind counter-clockwise seen from outside.
#pragma once
#include <vector>

#include "ge/XrGeGeometry.h"
#include "db/xrdb_api.h"

class XRDB_API XrDbMeshBody {
public:
    struct Triangle {
        int v[3];
        int face;
    };

    const std::vector<XrGePoint3d>& vertices() const { return vertices_; }
    const std::vector<Triangle>& triangles() const { return triangles_; }
    int faceCount() const { return faceCount_; }
    bool isEmpty() const { return triangles_.empty(); }

    // Building (throw std::bad_alloc). A polygon is split into a fan from its first point:
    // the fan's triangles may overlap on a concave polygon, but their signed areas still sum
    // to the polygon's, so that areas, volumes and moments integrate exactly.
    int addVertex(const XrGePoint3d& p);
    int addFace() { return faceCount_++; }
    void addTriangle(int a, int b, int c, int face);
    void addPolygon(const std::vector<int>& loop, int face);

    // Moves every point; a mirroring transform turns the triangles over so that they still
    // face outward.
    void transformBy(const XrGeMatrix3d& xform);
    bool extents(XrGePoint3d& minPoint, XrGePoint3d& maxPoint) const;  // false when empty
    // The extents the body would have after transformBy(xform), without moving it (the same
    // values, though a zero may come with the other sign).
    bool extents(const XrGeMatrix3d& xform, XrGePoint3d& minPoint, XrGePoint3d& maxPoint) const;
    // Every edge is used once in each direction.
    bool isClosed() const;

private:
    std::vector<XrGePoint3d> vertices_;
    std::vector<Triangle> triangles_;
    std::vector<bool> used_;  // by a triangle, one a point
    std::size_t unused_ = 0;
    int faceCount_ = 0;
};
