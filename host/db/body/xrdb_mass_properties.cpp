#include "xrdb_mass_properties.h"

#include <algorithm>
#include <cmath>

#include "ge/xrge_symmetric_eigen.h"
#include "xrdb_mesh_shapes.h"

namespace {

// Principal moments that differ by rounding alone are made equal: the shapes here that have
// two equal moments (round ones) have them exactly, and callers compare them with a fixed
// tolerance, which rounding at a large size would exceed.
void equaliseRoundedMoments(double moments[3]) {
    const double scale = std::max({std::fabs(moments[0]), std::fabs(moments[1]), std::fabs(moments[2])});
    const double tol = 1e-11 * scale;
    auto same = [&](int i, int j) { return std::fabs(moments[i] - moments[j]) <= tol; };
    if (same(0, 2)) {  // ascending: the outer two close means all three are
        moments[0] = moments[1] = moments[2] = (moments[0] + moments[1] + moments[2]) / 3;
        return;
    }
    for (int i = 0; i < 2; ++i)
        if (same(i, i + 1)) moments[i] = moments[i + 1] = (moments[i] + moments[i + 1]) / 2;
}

}  // namespace

bool xrdbMeshMassProps(const XrDbMeshBody& body, XrDbMassProps& props) {
    XrDbMassProps r;
    if (!body.extents(r.extentsMin, r.extentsMax)) return false;
    // Integrated about the middle of the extents, not the world origin: far from it the
    // tetrahedra's terms would be huge and cancel, taking every digit of a small solid.
    XrGePoint3d ref;
    for (int i = 0; i < 3; ++i) ref[i] = (r.extentsMin[i] + r.extentsMax[i]) / 2;
    double volume = 0, first[3] = {}, second[3][3] = {};
    const auto& points = body.vertices();
    for (const XrDbMeshBody::Triangle& t : body.triangles()) {
        const XrGeVector3d a = points[t.v[0]] - ref, b = points[t.v[1]] - ref, c = points[t.v[2]] - ref;
        const double d = a.dotProduct(b.crossProduct(c));  // six times the signed volume
        volume += d / 6;
        for (int i = 0; i < 3; ++i) {
            const double si = a[i] + b[i] + c[i];
            first[i] += d / 24 * si;
            for (int j = 0; j < 3; ++j)
                second[i][j] += d / 120 * (a[i] * a[j] + b[i] * b[j] + c[i] * c[j] + si * (a[j] + b[j] + c[j]));
        }
    }
    if (!(volume > 0) || !std::isfinite(volume)) return false;
    r.volume = volume;
    double offset[3];  // of the centroid from the reference point
    for (int i = 0; i < 3; ++i) {
        offset[i] = first[i] / volume;
        r.centroid[i] = ref[i] + offset[i];
    }
    // The central second moments C, and from them the world ones by parallel axes.
    double central[3][3], world[3][3], tensor[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            central[i][j] = second[i][j] - volume * offset[i] * offset[j];
            world[i][j] = central[i][j] + volume * r.centroid[i] * r.centroid[j];
        }
    r.momInertia[0] = world[1][1] + world[2][2];
    r.momInertia[1] = world[2][2] + world[0][0];
    r.momInertia[2] = world[0][0] + world[1][1];
    r.prodInertia[0] = world[0][1];
    r.prodInertia[1] = world[1][2];
    r.prodInertia[2] = world[2][0];
    // The inertia tensor about the centroid: trace(C) I - C.
    const double trace = central[0][0] + central[1][1] + central[2][2];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) tensor[i][j] = (i == j ? trace : 0.0) - central[i][j];
    xrgeSymmetricEigen3(tensor, r.prinMoments, r.prinAxes);
    equaliseRoundedMoments(r.prinMoments);
    for (int i = 0; i < 3; ++i) r.radiiGyration[i] = std::sqrt(std::max(0.0, r.momInertia[i] / volume));
    props = r;
    return true;
}

bool xrdbPolygonAreaProps(const std::vector<XrGePoint3d>& polygon, const XrGePoint3d& origin,
                          const XrGeVector3d& uAxis, const XrGeVector3d& vAxis, XrDbAreaProps& props) {
    if (polygon.size() < 3) return false;
    const XrGeVector3d n = xrdbPolygonAreaNormal(polygon).normal();
    const XrGeVector3d span = uAxis.crossProduct(vAxis);
    if (span.length() <= XrGeContext::gTol.equalVector() * uAxis.length() * vAxis.length() ||
        span.normal().crossProduct(n).length() > 1e-9)
        return false;  // the axes are parallel or leave the polygon's plane
    // (p - o) = u U + v V, solved through the Gram matrix of the axes.
    const double uu = uAxis.dotProduct(uAxis), uv = uAxis.dotProduct(vAxis), vv = vAxis.dotProduct(vAxis);
    const double det = uu * vv - uv * uv;
    std::vector<XrGePoint2d> p;
    for (const XrGePoint3d& q : polygon) {
        const XrGeVector3d d = q - origin;
        const double du = d.dotProduct(uAxis), dv = d.dotProduct(vAxis);
        p.emplace_back((vv * du - uv * dv) / det, (uu * dv - uv * du) / det);
    }
    XrDbAreaProps r;
    // Integrated about the first point (see xrdbMeshMassProps), then carried to the origin.
    const XrGePoint2d base = p.front();
    double a = 0, cx = 0, cy = 0, ixx = 0, iyy = 0, ixy = 0;
    r.extentsLow = r.extentsHigh = base;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const XrGeVector2d s = p[i] - base, t = p[(i + 1) % p.size()] - base;
        const double cross = s.x * t.y - t.x * s.y;
        a += cross / 2;
        cx += (s.x + t.x) * cross / 6;
        cy += (s.y + t.y) * cross / 6;
        ixx += (s.y * s.y + s.y * t.y + t.y * t.y) * cross / 12;
        iyy += (s.x * s.x + s.x * t.x + t.x * t.x) * cross / 12;
        ixy += (s.x * t.y + 2 * s.x * s.y + 2 * t.x * t.y + t.x * s.y) * cross / 24;
        r.perimeter += polygon[i].distanceTo(polygon[(i + 1) % polygon.size()]);
        r.extentsLow = {std::min(r.extentsLow.x, p[i].x), std::min(r.extentsLow.y, p[i].y)};
        r.extentsHigh = {std::max(r.extentsHigh.x, p[i].x), std::max(r.extentsHigh.y, p[i].y)};
    }
    if (a < 0) {  // a clockwise loop
        a = -a, cx = -cx, cy = -cy, ixx = -ixx, iyy = -iyy, ixy = -ixy;
    }
    if (!(a > 0) || !std::isfinite(a)) return false;
    r.area = a;
    const double dx = cx / a, dy = cy / a;  // the centroid from the first point
    r.centroid = {base.x + dx, base.y + dy};
    // About the centroid, a direction d has the moment d^T J d with J = [[Ixx, -Ixy], [-Ixy, Iyy]].
    const double jxx = ixx - a * dy * dy, jyy = iyy - a * dx * dx, jxy = ixy - a * dx * dy;
    r.momInertia[0] = jxx + a * r.centroid.y * r.centroid.y;
    r.momInertia[1] = jyy + a * r.centroid.x * r.centroid.x;
    r.prodInertia = jxy + a * r.centroid.x * r.centroid.y;
    double axes[2][2];
    xrgeSymmetricEigen2(jxx, -jxy, jyy, r.prinMoments, axes);
    r.prinAxes[0] = {axes[0][0], axes[0][1]};
    r.prinAxes[1] = {axes[1][0], axes[1][1]};
    r.radiiGyration[0] = std::sqrt(std::max(0.0, r.momInertia[0] / a));
    r.radiiGyration[1] = std::sqrt(std::max(0.0, r.momInertia[1] / a));
    props = r;
    return true;
}
