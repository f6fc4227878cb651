/*
 * Computes volume or area, centroid, moments of inertia, principal axes and radii of gyration for
 * a closed triangle mesh and for a planar polygon, at unit density. Both functions sum signed
 * pieces that join each triangle or edge to the origin, so the parts outside the shape cancel out.
 * The second moments are then shifted to the centroid and given to a symmetric eigen solver.
 * Results are gathered in a local and copied out last, so a false return leaves props untouched.
 */
#include "xrdb_mass_properties.h"

#include <algorithm>
#include <cmath>

#include "ge/xrge_symmetric_eigen.h"
#include "xrdb_mesh_shapes.h"

bool xrdbMeshMassProps(const XrDbMeshBody& body, XrDbMassProps& props) {
    double volume = 0, first[3] = {}, second[3][3] = {};
    const auto& points = body.vertices();
    for (const XrDbMeshBody::Triangle& t : body.triangles()) {
        const XrGePoint3d &a = points[t.v[0]], &b = points[t.v[1]], &c = points[t.v[2]];
        const XrGeVector3d va = a - XrGePoint3d::kOrigin, vb = b - XrGePoint3d::kOrigin, vc = c - XrGePoint3d::kOrigin;
        // The sign is positive when the triangle runs counterclockwise seen from the side away
        // from the origin, so faces must be wound consistently outward.
        const double d = va.dotProduct(vb.crossProduct(vc));  // six times the signed volume
        volume += d / 6;
        for (int i = 0; i < 3; ++i) {
            // The tetrahedron's centroid is (a + b + c) / 4, the origin being its fourth corner;
            // times the volume d / 6 that gives d / 24.
            const double si = a[i] + b[i] + c[i];
            first[i] += d / 24 * si;
            // Integral of x_i x_j over the tetrahedron. With a, b, c the three unit vectors, d is
            // 1 and the integral of x squared is (1 + 1) / 120 = 1/60.
            for (int j = 0; j < 3; ++j)
                second[i][j] += d / 120 * (a[i] * a[j] + b[i] * b[j] + c[i] * c[j] + si * (a[j] + b[j] + c[j]));
        }
    }
    // Written as a negated comparison so that NaN fails too. A mesh wound inward has a negative
    // volume and is refused.
    if (!(volume > 0) || !std::isfinite(volume)) return false;
    XrDbMassProps r;
    r.volume = volume;
    for (int i = 0; i < 3; ++i) r.centroid[i] = first[i] / volume;
    // These moments and products are about the origin of the coordinates, not the centroid; only
    // the principal values below are central.
    r.momInertia[0] = second[1][1] + second[2][2];
    r.momInertia[1] = second[2][2] + second[0][0];
    r.momInertia[2] = second[0][0] + second[1][1];
    r.prodInertia[0] = second[0][1];
    r.prodInertia[1] = second[1][2];
    r.prodInertia[2] = second[2][0];
    // The inertia tensor about the centroid: trace(C) I - C of the central second moments C.
    double central[3][3], tensor[3][3];
    // Parallel axis theorem: subtracting the volume times the centroid's products moves the second
    // moments to the centroid.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) central[i][j] = second[i][j] - volume * r.centroid[i] * r.centroid[j];
    const double trace = central[0][0] + central[1][1] + central[2][2];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) tensor[i][j] = (i == j ? trace : 0.0) - central[i][j];
    xrgeSymmetricEigen3(tensor, r.prinMoments, r.prinAxes);
    // The clamp keeps a slightly negative rounding result from turning into NaN under the root.
    for (int i = 0; i < 3; ++i) r.radiiGyration[i] = std::sqrt(std::max(0.0, r.momInertia[i] / volume));
    body.extents(r.extentsMin, r.extentsMax);
    props = r;
    return true;
}

bool xrdbPolygonAreaProps(const std::vector<XrGePoint3d>& polygon, const XrGePoint3d& origin,
                          const XrGeVector3d& uAxis, const XrGeVector3d& vAxis, XrDbAreaProps& props) {
    if (polygon.size() < 3) return false;
    const XrGeVector3d n = xrdbPolygonAreaNormal(polygon).normal();
    const XrGeVector3d span = uAxis.crossProduct(vAxis);
    // The tolerance is scaled by the axis lengths, so long and short axes are judged alike, and an
    // axis of length zero fails as well. The sine of the angle to the polygon's normal ignores
    // which side the normals point to.
    if (span.length() <= XrGeContext::gTol.equalVector() * uAxis.length() * vAxis.length() ||
        span.normal().crossProduct(n).length() > 1e-9)
        return false;  // the axes are parallel or leave the polygon's plane
    // (p - o) = u U + v V, solved through the Gram matrix of the axes.
    const double uu = uAxis.dotProduct(uAxis), uv = uAxis.dotProduct(vAxis), vv = vAxis.dotProduct(vAxis);
    // Equals the squared length of the axes' cross product, so the parallel test above keeps it
    // from being zero.
    const double det = uu * vv - uv * uv;
    std::vector<XrGePoint2d> p;
    for (const XrGePoint3d& q : polygon) {
        const XrGeVector3d d = q - origin;
        const double du = d.dotProduct(uAxis), dv = d.dotProduct(vAxis);
        p.emplace_back((vv * du - uv * dv) / det, (uu * dv - uv * du) / det);
    }
    XrDbAreaProps r;
    double a = 0, cx = 0, cy = 0, ixx = 0, iyy = 0, ixy = 0;
    r.extentsLow = r.extentsHigh = p.front();
    for (std::size_t i = 0; i < p.size(); ++i) {
        const XrGePoint2d &s = p[i], &t = p[(i + 1) % p.size()];
        // Twice the signed area of the triangle from the origin to s and t. Over the unit square
        // the two edges away from the origin add 1/12 and 3/12 to ixx, giving 1/3.
        const double cross = s.x * t.y - t.x * s.y;
        a += cross / 2;
        cx += (s.x + t.x) * cross / 6;
        cy += (s.y + t.y) * cross / 6;
        ixx += (s.y * s.y + s.y * t.y + t.y * t.y) * cross / 12;
        iyy += (s.x * s.x + s.x * t.x + t.x * t.x) * cross / 12;
        ixy += (s.x * t.y + 2 * s.x * s.y + 2 * t.x * t.y + t.x * s.y) * cross / 24;
        // Measured on the points in space, so it is a true length even when the axes are not of
        // unit length, unlike the sums in u and v.
        r.perimeter += polygon[i].distanceTo(polygon[(i + 1) % polygon.size()]);
        r.extentsLow = {std::min(r.extentsLow.x, s.x), std::min(r.extentsLow.y, s.y)};
        r.extentsHigh = {std::max(r.extentsHigh.x, s.x), std::max(r.extentsHigh.y, s.y)};
    }
    // Clockwise order flips the sign of every sum, so all are negated together.
    if (a < 0) {  // a clockwise loop
        a = -a, cx = -cx, cy = -cy, ixx = -ixx, iyy = -iyy, ixy = -ixy;
    }
    // Points on one line enclose no area and are refused here, before the divisions by a.
    if (!(a > 0) || !std::isfinite(a)) return false;
    r.area = a;
    r.centroid = {cx / a, cy / a};
    r.momInertia[0] = ixx;
    r.momInertia[1] = iyy;
    r.prodInertia = ixy;
    // About the centroid, a direction d has the moment d^T J d with J = [[Ixx, -Ixy], [-Ixy, Iyy]].
    const double jxx = ixx - a * r.centroid.y * r.centroid.y, jyy = iyy - a * r.centroid.x * r.centroid.x;
    const double jxy = ixy - a * r.centroid.x * r.centroid.y;
    double axes[2][2];
    xrgeSymmetricEigen2(jxx, -jxy, jyy, r.prinMoments, axes);
    r.prinAxes[0] = {axes[0][0], axes[0][1]};
    r.prinAxes[1] = {axes[1][0], axes[1][1]};
    r.radiiGyration[0] = std::sqrt(std::max(0.0, ixx / a));
    r.radiiGyration[1] = std::sqrt(std::max(0.0, iyy / a));
    props = r;
    return true;
}
