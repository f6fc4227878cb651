// Host bound blocks: a base point and three edge vectors (a box, possibly flat).
#pragma once
#include <vector>

#include "XrGeGeometry.h"

class XrGeBoundBlock3d {
public:
    XrGeBoundBlock3d() = default;
    XrGeBoundBlock3d(const XrGePoint3d& base, const XrGeVector3d& dir1, const XrGeVector3d& dir2,
                     const XrGeVector3d& dir3)
        : base_(base), dir1_(dir1), dir2_(dir2), dir3_(dir3) {}
    void get(XrGePoint3d& base, XrGeVector3d& dir1, XrGeVector3d& dir2, XrGeVector3d& dir3) const {
        base = base_;
        dir1 = dir1_;
        dir2 = dir2_;
        dir3 = dir3_;
    }

private:
    XrGePoint3d base_;
    XrGeVector3d dir1_, dir2_, dir3_;
};

// The world-axis-aligned block around the points: the lowest corner and the sizes along X, Y
// and Z. False for no points.
XRDB_API bool createBoundBlock3d(const std::vector<XrGePoint3d>& points, XrGeBoundBlock3d& block);
