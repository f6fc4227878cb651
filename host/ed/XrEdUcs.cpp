/*
 * Converts points and vectors between world and user coordinates, fetching the current document's
 * matrix on each call and inverting it for the world-to-user direction.
 */
#include "XrApDocument.h"

namespace {

XrGeMatrix3d ucsToWorld() {
    XrApDocument* doc = xrCurDoc();
    return doc ? doc->ucs() : XrGeMatrix3d();
}

// `from` and `to` may be the same array.
int applyTransform(const XrGeMatrix3d& m, const double* from, double* to, bool isVector) {
    if (!from || !to) return RTERROR;
    if (isVector) {
        // The transform finishes in a local before any output is written, which is what lets the
        // arrays coincide.
        XrGeVector3d v = m.transform(XrGeVector3d(from[0], from[1], from[2]));
        to[0] = v.x, to[1] = v.y, to[2] = v.z;
    } else {
        XrGePoint3d p = m.transform(XrGePoint3d(from[0], from[1], from[2]));
        to[0] = p.x, to[1] = p.y, to[2] = p.z;
    }
    return RTNORM;
}

}  // namespace

int xrdbWcs2Ucs(const double* from, double* to, bool isVector) {
    return applyTransform(ucsToWorld().inverse(), from, to, isVector);
}

int xrdbUcs2Wcs(const double* from, double* to, bool isVector) {
    return applyTransform(ucsToWorld(), from, to, isVector);
}
