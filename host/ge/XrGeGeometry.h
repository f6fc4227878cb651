// Host geometry: points, vectors, 4x4 matrices and the global tolerance.
#pragma once
#include <cmath>

#include "db/xrdb_api.h"

class XrGeVector3d;

// Equality tolerance of points and vectors. The host keeps one global value (XrGeContext).
class XrGeTol {
public:
    // A lone double converts implicitly and sets just the point tolerance: passing 1e-6 to a
    // vector test still compares against 1e-12.
    constexpr XrGeTol(double pointTol = 1e-10, double vectorTol = 1e-12) : point_(pointTol), vector_(vectorTol) {}
    constexpr double equalPoint() const { return point_; }
    constexpr double equalVector() const { return vector_; }
    void setEqualPoint(double v) { point_ = v; }
    void setEqualVector(double v) { vector_ = v; }

private:
    double point_;
    double vector_;
};

struct XRDB_API XrGeContext {
    // The comparisons below take this as a default argument, read afresh at each call, so changing
    // it alters later calls that pass no tolerance.
    static XrGeTol gTol;  // the host's global tolerance
};

class XrGeVector3d {
public:
    double x = 0, y = 0, z = 0;
    constexpr XrGeVector3d() = default;
    constexpr XrGeVector3d(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
    double length() const { return std::sqrt(x * x + y * y + z * z); }
    bool isFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }
    bool isZeroLength(const XrGeTol& tol = XrGeContext::gTol) const { return length() <= tol.equalVector(); }
    XrGeVector3d operator+(const XrGeVector3d& o) const { return {x + o.x, y + o.y, z + o.z}; }
    XrGeVector3d operator-(const XrGeVector3d& o) const { return {x - o.x, y - o.y, z - o.z}; }
    XrGeVector3d operator*(double s) const { return {x * s, y * s, z * s}; }
    double dotProduct(const XrGeVector3d& o) const { return x * o.x + y * o.y + z * o.z; }
    XrGeVector3d crossProduct(const XrGeVector3d& o) const {
        return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
    }
    XrGeVector3d normal() const {
        double l = length();
        return l > 0 ? XrGeVector3d(x / l, y / l, z / l) : *this;
    }
    bool isEqualTo(const XrGeVector3d& o, const XrGeTol& tol = XrGeContext::gTol) const {
        return (*this - o).length() <= tol.equalVector();
    }
    double operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
    double& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
    static const XrGeVector3d kXAxis, kYAxis, kZAxis;
};
// These constants are defined after the class because it is still incomplete inside its own body;
// inline lets several source files include the header.
inline constexpr XrGeVector3d XrGeVector3d::kXAxis{1, 0, 0};
inline constexpr XrGeVector3d XrGeVector3d::kYAxis{0, 1, 0};
inline constexpr XrGeVector3d XrGeVector3d::kZAxis{0, 0, 1};

class XrGePoint3d {
public:
    double x = 0, y = 0, z = 0;
    constexpr XrGePoint3d() = default;
    constexpr XrGePoint3d(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
    XrGePoint3d operator+(const XrGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
    XrGePoint3d operator-(const XrGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
    XrGeVector3d operator-(const XrGePoint3d& p) const { return {x - p.x, y - p.y, z - p.z}; }
    double distanceTo(const XrGePoint3d& p) const { return (*this - p).length(); }
    bool isFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }
    bool isEqualTo(const XrGePoint3d& p, const XrGeTol& tol = XrGeContext::gTol) const {
        return distanceTo(p) <= tol.equalPoint();
    }
    double operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
    double& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
    static const XrGePoint3d kOrigin;
};
inline constexpr XrGePoint3d XrGePoint3d::kOrigin{0, 0, 0};

// Row-major 4x4 transform; points are columns (p' = M p).
class XRDB_API XrGeMatrix3d {
public:
    double entry[4][4];
    XrGeMatrix3d();  // identity
    static XrGeMatrix3d translation(const XrGeVector3d& v);
    static XrGeMatrix3d rotation(double angle, const XrGeVector3d& axis, const XrGePoint3d& center);
    static XrGeMatrix3d scaling(double factor, const XrGePoint3d& center);
    static XrGeMatrix3d mirroring(const XrGePoint3d& p1, const XrGePoint3d& p2, const XrGePoint3d& p3);
    // The coordinate system with this origin and axes, as a transform from it to world.
    static XrGeMatrix3d alignCoordSys(const XrGePoint3d& origin, const XrGeVector3d& xAxis, const XrGeVector3d& yAxis,
                                      const XrGeVector3d& zAxis);
    XrGeMatrix3d operator*(const XrGeMatrix3d& o) const;
    XrGeMatrix3d inverse() const;  // of an affine transform
    XrGeMatrix3d& setToIdentity();
    // The same as alignCoordSys, in place; getCoordSystem reads the columns back.
    XrGeMatrix3d& setCoordSystem(const XrGePoint3d& origin, const XrGeVector3d& xAxis, const XrGeVector3d& yAxis,
                                 const XrGeVector3d& zAxis);
    void getCoordSystem(XrGePoint3d& origin, XrGeVector3d& xAxis, XrGeVector3d& yAxis, XrGeVector3d& zAxis) const;
    XrGeMatrix3d& setTranslation(const XrGeVector3d& v);  // the linear part stays
    XrGeMatrix3d& preMultBy(const XrGeMatrix3d& left);    // this := left * this
    XrGeMatrix3d& postMultBy(const XrGeMatrix3d& right);  // this := this * right
    double det() const;                                   // of the linear part
    bool isIdentity() const;
    bool isFinite() const {
        for (const auto& row : entry)
            for (double e : row)
                if (!std::isfinite(e)) return false;
        return true;
    }
    XrGePoint3d transform(const XrGePoint3d& p) const;
    XrGeVector3d transform(const XrGeVector3d& v) const;  // no translation
};
