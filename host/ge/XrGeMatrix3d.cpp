/*
 * Builds and combines affine transforms. Rotation, scaling and mirroring each work out a 3x3
 * linear part and pass it to one helper that adds the translation keeping a chosen point fixed.
 * The builders start from the identity matrix, which supplies the bottom row 0 0 0 1; inversion
 * and the transforming of points rely on that row without reading it. Degenerate input, such as a
 * zero axis or a singular matrix, yields identity instead of an error.
 */
#include <cmath>

#include "ge/XrGeGeometry.h"

namespace {

// Scaling by 2 about (1, 0, 0) gives an x translation of 1 - 2 = -1, so x = 1 stays at 1 and x = 3
// goes to 5.
XrGeMatrix3d linearWithFixedPoint(const double m[3][3], const XrGePoint3d& fixed) {
    // p' = M (p - c) + c, so the translation is c - M c.
    XrGeMatrix3d r;
    for (int i = 0; i < 3; ++i) {
        double mc = 0;
        for (int j = 0; j < 3; ++j) {
            r.entry[i][j] = m[i][j];
            mc += m[i][j] * fixed[j];
        }
        r.entry[i][3] = fixed[i] - mc;
    }
    return r;
}

}  // namespace

XrGeMatrix3d::XrGeMatrix3d() {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) entry[i][j] = i == j ? 1.0 : 0.0;
}

XrGeMatrix3d XrGeMatrix3d::translation(const XrGeVector3d& v) {
    XrGeMatrix3d r;
    for (int i = 0; i < 3; ++i) r.entry[i][3] = v[i];
    return r;
}

XrGeMatrix3d XrGeMatrix3d::rotation(double angle, const XrGeVector3d& axis, const XrGePoint3d& center) {
    // A zero axis has no direction to turn about, and the formula below holds only for a unit
    // axis.
    if (axis.isZeroLength()) return XrGeMatrix3d();
    const XrGeVector3d u = axis.normal();
    const double c = std::cos(angle), s = std::sin(angle), t = 1.0 - c;
    // Rodrigues' formula: counter-clockwise seen from the tip of the axis.
    const double m[3][3] = {
        {t * u.x * u.x + c, t * u.x * u.y - s * u.z, t * u.x * u.z + s * u.y},
        {t * u.x * u.y + s * u.z, t * u.y * u.y + c, t * u.y * u.z - s * u.x},
        {t * u.x * u.z - s * u.y, t * u.y * u.z + s * u.x, t * u.z * u.z + c},
    };
    return linearWithFixedPoint(m, center);
}

XrGeMatrix3d XrGeMatrix3d::scaling(double factor, const XrGePoint3d& center) {
    const double m[3][3] = {{factor, 0, 0}, {0, factor, 0}, {0, 0, factor}};
    return linearWithFixedPoint(m, center);
}

XrGeMatrix3d XrGeMatrix3d::mirroring(const XrGePoint3d& p1, const XrGePoint3d& p2, const XrGePoint3d& p3) {
    // The length of this product is twice the triangle's area, so the test below also rejects very
    // small triangles: two perpendicular sides of 1e-7 give 1e-14, under the default 1e-12.
    const XrGeVector3d n = (p2 - p1).crossProduct(p3 - p1);
    if (n.isZeroLength()) return XrGeMatrix3d();  // no plane through three collinear points
    const XrGeVector3d u = n.normal();
    double m[3][3];
    // Subtracts twice the component along the unit normal. For the XY plane u is (0, 0, 1), and
    // the result is the diagonal 1, 1, -1.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m[i][j] = (i == j ? 1.0 : 0.0) - 2.0 * u[i] * u[j];
    return linearWithFixedPoint(m, p1);
}

// The axes are copied as given, neither normalised nor checked for right angles, so their lengths
// become scale factors.
XrGeMatrix3d XrGeMatrix3d::alignCoordSys(const XrGePoint3d& origin, const XrGeVector3d& xAxis,
                                         const XrGeVector3d& yAxis, const XrGeVector3d& zAxis) {
    XrGeMatrix3d r;
    for (int i = 0; i < 3; ++i) {
        r.entry[i][0] = xAxis[i];
        r.entry[i][1] = yAxis[i];
        r.entry[i][2] = zAxis[i];
        r.entry[i][3] = origin[i];
    }
    return r;
}

XrGeMatrix3d XrGeMatrix3d::operator*(const XrGeMatrix3d& o) const {
    // The result is gathered in a separate matrix, so an operand may also be the target, as in
    // preMultBy and postMultBy.
    XrGeMatrix3d r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double sum = 0;
            for (int k = 0; k < 4; ++k) sum += entry[i][k] * o.entry[k][j];
            r.entry[i][j] = sum;
        }
    return r;
}

XrGeMatrix3d XrGeMatrix3d::inverse() const {
    const auto& a = entry;
    // Cofactors of the linear part; its inverse is their transpose over the determinant.
    double cof[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // Taking the next two indices cyclically builds the cofactor's sign in: for i = 0, j =
            // 1 the formula is a12 * a20 - a10 * a22, already negated.
            const int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            cof[i][j] = a[i1][j1] * a[i2][j2] - a[i1][j2] * a[i2][j1];
        }
    const double det = a[0][0] * cof[0][0] + a[0][1] * cof[0][1] + a[0][2] * cof[0][2];
    // A singular transform has no inverse; identity keeps callers' points where they are.
    if (std::fabs(det) < 1e-300) return XrGeMatrix3d();
    XrGeMatrix3d r;
    // The swapped indices of cof make the transpose.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r.entry[i][j] = cof[j][i] / det;
    // Solving p' = A p + t for p gives a translation of minus the inverse of A times t. It needs
    // the inverted linear part, so this loop comes second.
    for (int i = 0; i < 3; ++i) {
        double t = 0;
        for (int j = 0; j < 3; ++j) t += r.entry[i][j] * a[j][3];
        r.entry[i][3] = -t;
    }
    return r;
}

// Compares all sixteen entries, bottom row included, with a fixed 1e-12; the global tolerance has
// no effect.
bool XrGeMatrix3d::isIdentity() const {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (std::fabs(entry[i][j] - (i == j ? 1.0 : 0.0)) > 1e-12) return false;
    return true;
}

// Leaves the bottom row out and does no perspective division, so it suits affine transforms only.
XrGePoint3d XrGeMatrix3d::transform(const XrGePoint3d& p) const {
    XrGePoint3d r;
    for (int i = 0; i < 3; ++i) r[i] = entry[i][0] * p.x + entry[i][1] * p.y + entry[i][2] * p.z + entry[i][3];
    return r;
}

XrGeVector3d XrGeMatrix3d::transform(const XrGeVector3d& v) const {
    XrGeVector3d r;
    for (int i = 0; i < 3; ++i) r[i] = entry[i][0] * v.x + entry[i][1] * v.y + entry[i][2] * v.z;
    return r;
}

XrGeMatrix3d& XrGeMatrix3d::setToIdentity() { return *this = XrGeMatrix3d(); }

XrGeMatrix3d& XrGeMatrix3d::setCoordSystem(const XrGePoint3d& origin, const XrGeVector3d& xAxis,
                                           const XrGeVector3d& yAxis, const XrGeVector3d& zAxis) {
    return *this = alignCoordSys(origin, xAxis, yAxis, zAxis);
}

void XrGeMatrix3d::getCoordSystem(XrGePoint3d& origin, XrGeVector3d& xAxis, XrGeVector3d& yAxis,
                                  XrGeVector3d& zAxis) const {
    for (int i = 0; i < 3; ++i) {
        xAxis[i] = entry[i][0];
        yAxis[i] = entry[i][1];
        zAxis[i] = entry[i][2];
        origin[i] = entry[i][3];
    }
}

XrGeMatrix3d& XrGeMatrix3d::setTranslation(const XrGeVector3d& v) {
    for (int i = 0; i < 3; ++i) entry[i][3] = v[i];
    return *this;
}

XrGeMatrix3d& XrGeMatrix3d::preMultBy(const XrGeMatrix3d& left) { return *this = left * *this; }

XrGeMatrix3d& XrGeMatrix3d::postMultBy(const XrGeMatrix3d& right) { return *this = *this * right; }

// Expands along the first row, as inverse() does.
double XrGeMatrix3d::det() const {
    const auto& a = entry;
    return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
           a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
}
