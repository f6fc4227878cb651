/*
 * Turns sizes, profiles and paths into triangle meshes whose faces are numbered in the order they
 * are added. The box and the cylinder only work out a base polygon and hand it to the extrusion,
 * which checks it, settles its winding and joins the caps with sides; the other builders make
 * their triangles directly. A builder fills a local body and moves it out at the end, so a refused
 * call leaves the caller's body as it was.
 */
#include "xrdb_mesh_shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// NaN fails the first comparison and infinity the second.
bool isPositive(double v) { return v > 0.0 && std::isfinite(v); }

bool isFinite(const XrGePoint3d& p) { return p.isFinite(); }

// Measured from the first point only, so the true spread can be up to twice this.
double sizeOf(const std::vector<XrGePoint3d>& points) {
    double size = 0;
    for (const XrGePoint3d& p : points) size = std::max(size, p.distanceTo(points.front()));
    return size;
}

}  // namespace

XrGeVector3d xrdbPolygonAreaNormal(const std::vector<XrGePoint3d>& polygon) {
    XrGeVector3d n;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const XrGePoint3d& a = polygon[i];
        const XrGePoint3d& b = polygon[(i + 1) % polygon.size()];
        // The unit square (0,0) (1,0) (1,1) (0,1) gets 2 in z from its third edge and 0 from the
        // others: twice its area, positive because it runs counter-clockwise.
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    return n;
}

bool xrdbIsPlanarPolygon(const std::vector<XrGePoint3d>& polygon) {
    if (polygon.size() < 3 || !std::all_of(polygon.begin(), polygon.end(), isFinite)) return false;
    const XrGeVector3d n = xrdbPolygonAreaNormal(polygon);
    const double size = sizeOf(polygon);
    // Written as a negated comparison so that a NaN length is refused too; coincident points fail
    // as 0 > 0.
    if (!(n.length() > XrGeContext::gTol.equalPoint() * size)) return false;
    const XrGeVector3d unit = n.normal();
    // Rounding grows with the coordinates, not only with the polygon's own size.
    double reach = std::max(1.0, size);
    for (const XrGePoint3d& p : polygon) reach = std::max({reach, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
    const double tol = XrGeContext::gTol.equalPoint() * reach;
    for (const XrGePoint3d& p : polygon)
        if (std::fabs((p - polygon.front()).dotProduct(unit)) > tol) return false;
    return true;
}

bool xrdbExtrusionBody(const std::vector<XrGePoint3d>& profile, const XrGeVector3d& direction, bool sidesOneFace,
                       XrDbMeshBody& body) {
    if (!xrdbIsPlanarPolygon(profile) || !std::isfinite(direction.length())) return false;
    const XrGeVector3d n = xrdbPolygonAreaNormal(profile);
    // The signed height between the caps: zero when the sweep stays in the plane, negative when
    // the profile winds clockwise about it.
    const double along = n.normal().dotProduct(direction);
    if (std::fabs(along) <= XrGeContext::gTol.equalPoint()) return false;
    // Wind the profile counter-clockwise about the sweep so that the sides face outward.
    std::vector<XrGePoint3d> loop = profile;
    if (along < 0) std::reverse(loop.begin(), loop.end());
    const int count = static_cast<int>(loop.size());
    XrDbMeshBody made;
    std::vector<int> bottom, top;
    for (const XrGePoint3d& p : loop) bottom.push_back(made.addVertex(p));
    for (const XrGePoint3d& p : loop) top.push_back(made.addVertex(p + direction));
    const int bottomFace = made.addFace(), topFace = made.addFace();
    // The near cap must face against the sweep, so it takes the loop backwards while the far cap
    // keeps it.
    std::vector<int> reversed(bottom.rbegin(), bottom.rend());
    made.addPolygon(reversed, bottomFace);
    made.addPolygon(top, topFace);
    const int sideFace = sidesOneFace ? made.addFace() : -1;
    for (int i = 0; i < count; ++i) {
        const int j = (i + 1) % count;
        const int face = sidesOneFace ? sideFace : made.addFace();
        // Both triangles share the diagonal from bottom[i] to top[j] in opposite directions, and
        // their outer edges run against those of the caps, which is what isClosed() asks for.
        made.addTriangle(bottom[i], bottom[j], top[j], face);
        made.addTriangle(bottom[i], top[j], top[i], face);
    }
    body = std::move(made);
    return true;
}

bool xrdbBoxBody(double dx, double dy, double dz, XrDbMeshBody& body) {
    if (!isPositive(dx) || !isPositive(dy) || !isPositive(dz)) return false;
    const double x = dx / 2, y = dy / 2, z = dz / 2;
    // The base lies at -dz/2 and already winds counter-clockwise about +Z, so the side faces come
    // out in the order -y, +x, +y, -x.
    return xrdbExtrusionBody({{-x, -y, -z}, {x, -y, -z}, {x, y, -z}, {-x, y, -z}}, {0, 0, dz}, false, body);
}

bool xrdbCylinderBody(double height, double radius, int segments, XrDbMeshBody& body) {
    if (!isPositive(height) || !isPositive(radius) || segments < 3) return false;
    std::vector<XrGePoint3d> circle;
    for (int i = 0; i < segments; ++i) {
        const double a = 2 * std::numbers::pi * i / segments;
        // The corners lie on the circle, so the flats are nearer the axis: with 4 segments and
        // radius 1, about 0.707 away.
        circle.emplace_back(radius * std::cos(a), radius * std::sin(a), -height / 2);
    }
    return xrdbExtrusionBody(circle, {0, 0, height}, true, body);
}

bool xrdbSphereBody(double radius, int segments, int rings, XrDbMeshBody& body) {
    if (!isPositive(radius) || segments < 3 || rings < 2) return false;
    XrDbMeshBody made;
    const int face = made.addFace();
    const int south = made.addVertex({0, 0, -radius});
    // Only the circles between the poles; at least two rings means at least one circle, so front()
    // and back() below are valid.
    std::vector<std::vector<int>> ring(rings - 1);
    for (int r = 1; r < rings; ++r) {
        // The latitude: 4 rings give circles at -45, 0 and 45 degrees.
        const double polar = std::numbers::pi * r / rings - std::numbers::pi / 2;
        for (int s = 0; s < segments; ++s) {
            const double a = 2 * std::numbers::pi * s / segments;
            ring[r - 1].push_back(made.addVertex(
                {radius * std::cos(polar) * std::cos(a), radius * std::cos(polar) * std::sin(a), radius * std::sin(polar)}));
        }
    }
    const int north = made.addVertex({0, 0, radius});
    for (int s = 0; s < segments; ++s) {
        const int t = (s + 1) % segments;
        // The order of s and t is the reverse of the north fan's, so that both face outward.
        made.addTriangle(south, ring.front()[t], ring.front()[s], face);
        // Joins neighbouring circles; with 2 rings there is nothing to join and the two fans meet
        // at the equator.
        for (int r = 0; r + 1 < rings - 1; ++r) {
            made.addTriangle(ring[r][s], ring[r][t], ring[r + 1][t], face);
            made.addTriangle(ring[r][s], ring[r + 1][t], ring[r + 1][s], face);
        }
        made.addTriangle(ring.back()[s], ring.back()[t], north, face);
    }
    body = std::move(made);
    return true;
}

bool xrdbSweptSurfaceBody(const std::vector<XrGePoint3d>& path, bool closed, const XrGeVector3d& direction,
                          XrDbMeshBody& body) {
    if (path.size() < 2 || !std::all_of(path.begin(), path.end(), isFinite) || !(direction.length() > 0) ||
        !std::isfinite(direction.length()))
        return false;
    XrDbMeshBody made;
    std::vector<int> bottom, top;
    for (const XrGePoint3d& p : path) bottom.push_back(made.addVertex(p));
    for (const XrGePoint3d& p : path) top.push_back(made.addVertex(p + direction));
    // Four points give three segments when open and four when closed.
    const std::size_t segments = closed ? path.size() : path.size() - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        // A repeated point gives a zero cross product as well, so a closed path whose last point
        // repeats its first is refused.
        const std::size_t j = (i + 1) % path.size();
        // A segment along the sweep makes no surface.
        if ((path[j] - path[i]).crossProduct(direction).length() <= XrGeContext::gTol.equalPoint()) return false;
        const int face = made.addFace();
        made.addTriangle(bottom[i], bottom[j], top[j], face);
        made.addTriangle(bottom[i], top[j], top[i], face);
    }
    body = std::move(made);
    return true;
}

bool xrdbPlanarBody(const std::vector<XrGePoint3d>& polygon, XrDbMeshBody& body) {
    if (!xrdbIsPlanarPolygon(polygon)) return false;
    XrDbMeshBody made;
    std::vector<int> loop;
    for (const XrGePoint3d& p : polygon) loop.push_back(made.addVertex(p));
    // The polygon's own winding is kept, so the face looks to the side from which it runs
    // counter-clockwise.
    made.addPolygon(loop, made.addFace());
    body = std::move(made);
    return true;
}
