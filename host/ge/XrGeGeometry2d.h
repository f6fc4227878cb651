// Host geometry in a plane: points and vectors of two coordinates.
#pragma once
#include <cmath>

// Plain coordinates with no tolerance tests, unlike the 3D vector.
class XrGeVector2d {
public:
    double x = 0, y = 0;
    constexpr XrGeVector2d() = default;
    constexpr XrGeVector2d(double x_, double y_) : x(x_), y(y_) {}
    double length() const { return std::sqrt(x * x + y * y); }
    double dotProduct(const XrGeVector2d& o) const { return x * o.x + y * o.y; }
};

// Points only subtract here: (5, 7) - (2, 3) is the vector (3, 4), of length 5.
class XrGePoint2d {
public:
    double x = 0, y = 0;
    constexpr XrGePoint2d() = default;
    constexpr XrGePoint2d(double x_, double y_) : x(x_), y(y_) {}
    XrGeVector2d operator-(const XrGePoint2d& p) const { return {x - p.x, y - p.y}; }
};
