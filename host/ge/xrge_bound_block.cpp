/*
 * Finds the lowest and highest coordinate on each axis in one pass and builds the block from them;
 * with no points the block is left untouched.
 */
#include <algorithm>

#include "ge/XrGeBoundBlock3d.h"

bool createBoundBlock3d(const std::vector<XrGePoint3d>& points, XrGeBoundBlock3d& block) {
    if (points.empty()) return false;
    // Starting from a real point keeps the origin from stretching the box.
    XrGePoint3d lo = points.front(), hi = points.front();
    for (const XrGePoint3d& p : points)
        for (int i = 0; i < 3; ++i) {
            lo[i] = std::min(lo[i], p[i]);
            hi[i] = std::max(hi[i], p[i]);
        }
    block = XrGeBoundBlock3d(lo, {hi.x - lo.x, 0, 0}, {0, hi.y - lo.y, 0}, {0, 0, hi.z - lo.z});
    return true;
}
