/*
 * Builds and measures a triangle mesh by index. Points go in first and triangles then refer to
 * them, while a flag for each point and a count of unused ones let the extents pass over points
 * that no triangle touches. Moving the points changes neither the flags nor whether the mesh is
 * closed.
 */
#include "XrDbMeshBody.h"

#include <algorithm>
#include <map>
#include <utility>

int XrDbMeshBody::addVertex(const XrGePoint3d& p) {
    // The flag goes in before the point, so if the second push throws there is still a flag for
    // each point.
    used_.push_back(false);
    vertices_.push_back(p);
    ++unused_;
    return static_cast<int>(vertices_.size()) - 1;
}

void XrDbMeshBody::addTriangle(int a, int b, int c, int face) {
    triangles_.push_back({{a, b, c}, face});
    for (int k : {a, b, c})
        if (!used_[k]) {
            used_[k] = true;
            --unused_;
        }
}

void XrDbMeshBody::addPolygon(const std::vector<int>& loop, int face) {
    // A loop of five gives 0 1 2, 0 2 3 and 0 3 4; fewer than three points give nothing.
    for (std::size_t i = 1; i + 1 < loop.size(); ++i) addTriangle(loop[0], loop[i], loop[i + 1], face);
}

void XrDbMeshBody::transformBy(const XrGeMatrix3d& xform) {
    for (XrGePoint3d& p : vertices_) p = xform.transform(p);
    if (xform.det() < 0)
        for (Triangle& t : triangles_) std::swap(t.v[1], t.v[2]);
}

bool XrDbMeshBody::extents(XrGePoint3d& minPoint, XrGePoint3d& maxPoint) const {
    if (triangles_.empty()) return false;
    minPoint = maxPoint = vertices_[triangles_.front().v[0]];
    for (const Triangle& t : triangles_)
        for (int k : t.v)
            for (int i = 0; i < 3; ++i) {
                minPoint[i] = std::min(minPoint[i], vertices_[k][i]);
                maxPoint[i] = std::max(maxPoint[i], vertices_[k][i]);
            }
    return true;
}

bool XrDbMeshBody::extents(const XrGeMatrix3d& xform, XrGePoint3d& minPoint, XrGePoint3d& maxPoint) const {
    if (triangles_.empty()) return false;
    // Started where extents() starts, over the points the triangles use: a minimum or maximum
    // folded in another order is the same value (a zero's sign aside), and a point that is not
    // a number changes neither unless it starts them.
    minPoint = maxPoint = xform.transform(vertices_[triangles_.front().v[0]]);
    for (std::size_t k = 0; k < vertices_.size(); ++k) {
        // Each used point is transformed once, however many triangles share it: 8 times for a box,
        // not 36.
        if (unused_ > 0 && !used_[k]) continue;
        const XrGePoint3d p = xform.transform(vertices_[k]);
        for (int i = 0; i < 3; ++i) {
            minPoint[i] = std::min(minPoint[i], p[i]);
            maxPoint[i] = std::max(maxPoint[i], p[i]);
        }
    }
    return true;
}

bool XrDbMeshBody::isClosed() const {
    if (triangles_.empty()) return false;
    std::map<std::pair<int, int>, int> uses;  // directed edge -> count
    for (const Triangle& t : triangles_)
        for (int k = 0; k < 3; ++k) ++uses[{t.v[k], t.v[(k + 1) % 3]}];
    // Counts are compared, so an edge shared by four triangles passes when two run each way.
    for (const auto& [edge, count] : uses) {
        auto back = uses.find({edge.second, edge.first});
        if (back == uses.end() || back->second != count) return false;
    }
    return true;
}
