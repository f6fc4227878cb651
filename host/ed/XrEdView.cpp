#include "XrEdView.h"

#include <cmath>

#include "XrApDocument.h"
#include "db/units/xrdb_units.h"
#include "ed_boundary.h"
#include "resbuf_values.h"

namespace {

// The X axis the arbitrary-axis rule picks for a Z axis.
XrGeVector3d arbitraryXAxis(const XrGeVector3d& z) {
    constexpr double kNear = 1.0 / 64.0;
    // A Z axis close to world Z would make its cross product with world Z nearly vanish, so world
    // Y is used instead. For z = (0,0,1) the result is (1,0,0); for z = (1,0,0) it is (0,1,0).
    const XrGeVector3d helper =
        std::fabs(z.x) < kNear && std::fabs(z.y) < kNear ? XrGeVector3d::kYAxis : XrGeVector3d::kZAxis;
    return helper.crossProduct(z).normal();
}

XrGeMatrix3d userToWorld() {
    XrApDocument* doc = xrCurDoc();
    return doc ? doc->ucs() : XrGeMatrix3d();
}

bool codeOf(const resbuf* rb, int& code) {
    if (!rb) return false;
    if (rb->restype == RTSHORT) code = rb->resval.rint;
    else if (rb->restype == RTLONG) code = rb->resval.rlong;
    else return false;
    return code >= 0 && code <= 2;
}

XrGeMatrix3d toWorld(int code) {
    switch (code) {
    case 1: return userToWorld();
    case 2: return xredCurrentView().displayToWorld();
    default: return XrGeMatrix3d();
    }
}

// pixelToDisplay divides by the pixel height and displayToWorld normalizes the direction, so
// neither may be zero. A NaN height fails the > 0 test, an infinite one fails isfinite.
bool usable(const XrEdView& v) {
    return !v.direction.isZeroLength() && v.height > 0 && std::isfinite(v.height) && v.pixelWidth > 0 &&
           v.pixelHeight > 0;
}

}  // namespace

XrGeMatrix3d XrEdView::displayToWorld() const {
    const XrGeVector3d z = direction.normal();
    const XrGeVector3d x0 = arbitraryXAxis(z);
    const XrGeVector3d y0 = z.crossProduct(x0);
    const double c = std::cos(twist), s = std::sin(twist);
    // Turns the X axis within the view plane; the cross product then completes a right-handed
    // system. Looking along (0,0,1) with a twist of 90 degrees, X becomes (0,1,0) and Y becomes
    // (-1,0,0).
    const XrGeVector3d x = x0 * c + y0 * s;
    const XrGeVector3d y = z.crossProduct(x);
    return XrGeMatrix3d::alignCoordSys(target, x, y, z);
}

XrGePoint3d XrEdView::pixelToDisplay(int px, int py) const {
    // The height sets one scale for both axes. With the default view it is 100 / 600, so pixel
    // (400,300) maps to (0,0) and pixel (0,0) to about (-66.7, 50).
    const double unitsPerPixel = height / pixelHeight;
    return {centerX + (px - pixelWidth / 2.0) * unitsPerPixel, centerY - (py - pixelHeight / 2.0) * unitsPerPixel, 0};
}

XrEdView xredCurrentView() {
    XrApDocument* doc = xrCurDoc();
    return doc ? doc->view() : XrEdView();
}

bool xredSetCurrentView(const XrEdView& view) {
    XrApDocument* doc = xrCurDoc();
    if (!doc || !usable(view)) return false;
    doc->setView(view);
    return true;
}

bool xredCoordFromPixelToWorld(const POINT& pixel, double point[3]) {
    if (!point) return false;
    const XrGePoint3d p = xredCurrentView().pixelToDisplay(pixel.x, pixel.y);
    point[0] = p.x, point[1] = p.y, point[2] = p.z;
    return true;
}

bool xredCoordFromPixelToWorld(int viewport, const POINT& pixel, double point[3]) {
    return xred::guarded(false, [&] {
        resbuf current{};
        if (!point || xredGetVar(L"CVPORT", &current) != RTNORM) return false;
        const int number = current.restype == RTSHORT ? current.resval.rint
                           : current.restype == RTLONG ? current.resval.rlong
                                                       : -1;
        if (number != viewport) return false;
        const XrEdView view = xredCurrentView();
        if (pixel.x < 0 || pixel.y < 0 || pixel.x > view.pixelWidth || pixel.y > view.pixelHeight) return false;
        const XrGePoint3d p = view.displayToWorld().transform(view.pixelToDisplay(pixel.x, pixel.y));
        point[0] = p.x, point[1] = p.y, point[2] = p.z;
        return true;
    });
}

int xredTrans(const double point[3], const resbuf* from, const resbuf* to, int displacement, double result[3]) {
    int fromCode = 0, toCode = 0;
    if (!point || !result || !codeOf(from, fromCode) || !codeOf(to, toCode)) return RTERROR;
    return xred::guarded(int(RTERROR), [&] {
        // Applied right to left: first from the source system to world, then from world into the
        // target.
        const XrGeMatrix3d m = toWorld(toCode).inverse() * toWorld(fromCode);
        if (displacement) {
            const XrGeVector3d v = m.transform(XrGeVector3d(point[0], point[1], point[2]));
            result[0] = v.x, result[1] = v.y, result[2] = v.z;
        } else {
            const XrGePoint3d p = m.transform(XrGePoint3d(point[0], point[1], point[2]));
            result[0] = p.x, result[1] = p.y, result[2] = p.z;
        }
        return int(RTNORM);
    });
}

bool xredInsunitsToMeters(double& factor) {
    resbuf v{};
    if (xredGetVar(L"INSUNITS", &v) != RTNORM) return false;
    int code = 0;
    bool known = true;
    if (v.restype == RTSHORT) code = v.resval.rint;
    else if (v.restype == RTLONG) code = v.resval.rlong;
    else known = false;
    // A string value is an owned copy and must be freed; the code has already been read out by
    // now.
    xred::releaseValue(v);
    return known && xrdbGetUnitsConversion(code, 6, factor) == Xr::eOk;
}
