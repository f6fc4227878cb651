// Moving, turning and scaling an entity, its extents and its intersections.
#include <cmath>
#include <vector>

#include "entity_access.h"
#include "entity_geometry.h"
#include "hostcom/safearray.h"
#include "variant_numbers.h"

namespace xrax {

// The angle is in radians: XrAxArrayPolar compares its angle with 2 * pi and passes multiples of
// its step. Four items over a full turn give pi/2, pi and 3 * pi/2 for the three copies.
XrGeMatrix3d planRotation(const XrGePoint3d& base, double angle) {
    return XrGeMatrix3d::rotation(angle, XrGeVector3d::kZAxis, base);
}

// The moving, turning and scaling members end here once their arguments have passed, so bad input
// never takes the document lock. A transform the entity itself refuses comes back as E_INVALIDARG
// through setterResult.
HRESULT transformEntity(XrAxObjectRef& ref, const XrGeMatrix3d& xform) {
    return writeEntity(ref, [&](XrDbEntity& e) { return e.transformBy(xform); });
}

}  // namespace xrax

using namespace xrax;

HRESULT XrAxMove(XrAxObjectRef& ref, VARIANT fromPoint, VARIANT toPoint) {
    XrAxPoint3d from, to;
    if (FAILED(from.setFromVariant(fromPoint)) || FAILED(to.setFromVariant(toPoint))) return E_INVALIDARG;
    // Only the difference of the points counts: from (1, 1, 0) to (4, 5, 0) shifts the entity by
    // (3, 4, 0), wherever it lies.
    return transformEntity(ref, XrGeMatrix3d::translation(to - from));
}

HRESULT XrAxRotate(XrAxObjectRef& ref, VARIANT basePoint, double angle) {
    XrAxPoint3d base;
    if (FAILED(base.setFromVariant(basePoint)) || !std::isfinite(angle)) return E_INVALIDARG;
    return transformEntity(ref, planRotation(base, angle));
}

HRESULT XrAxRotate3D(XrAxObjectRef& ref, VARIANT point1, VARIANT point2, double angle) {
    XrAxPoint3d p1, p2;
    if (FAILED(p1.setFromVariant(point1)) || FAILED(p2.setFromVariant(point2)) || !std::isfinite(angle))
        return E_INVALIDARG;
    if ((p2 - p1).isZeroLength()) return E_INVALIDARG;  // two equal points give no axis
    // The axis runs from the first point to the second, so swapping the points turns the entity
    // the other way.
    return transformEntity(ref, XrGeMatrix3d::rotation(angle, p2 - p1, p1));
}

HRESULT XrAxScaleEntity(XrAxObjectRef& ref, VARIANT basePoint, double factor) {
    XrAxPoint3d base;
    // Written as !(factor > 0.0) so that NaN is refused together with zero and negative factors;
    // infinity passes that test and needs isfinite.
    if (FAILED(base.setFromVariant(basePoint)) || !(factor > 0.0) || !std::isfinite(factor)) return E_INVALIDARG;
    return transformEntity(ref, XrGeMatrix3d::scaling(factor, base));
}

// A 4x4 array m(row, col) of numbers; the last row must be 0 0 0 1 (an affine transform).
HRESULT XrAxTransformBy(XrAxObjectRef& ref, VARIANT matrix) {
    return guarded([&]() -> HRESULT {
        std::vector<double> m;
        if (!readNumberArray(matrix, 2, 4, m)) return E_INVALIDARG;
        XrGeMatrix3d xform;
        // The numbers lie with the first index running fastest, so m(row, col) is at row + 4 *
        // col. The X shift m(0, 3), for one, is read from position 12.
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col) xform.entry[row][col] = m[row + 4 * col];
        // The comparison is exact: even a tiny rounding error in the last row is refused, before
        // the entity is opened.
        for (int col = 0; col < 4; ++col)
            if (xform.entry[3][col] != (col == 3 ? 1.0 : 0.0)) return E_INVALIDARG;
        return transformEntity(ref, xform);
    });
}

HRESULT XrAxGetBoundingBox(XrAxObjectRef& ref, VARIANT* minPoint, VARIANT* maxPoint) {
    if (!minPoint || !maxPoint) return E_POINTER;
    return readEntity(ref, [&](const XrDbEntity& e) -> HRESULT {
        XrGePoint3d lo, hi;
        // An entity that cannot give its extents answers E_FAIL, and neither output is written.
        if (e.getGeomExtents(lo, hi) != Xr::eOk) return E_FAIL;
        HRESULT hr = XrAxPoint3d(lo).toVariant(minPoint);
        if (SUCCEEDED(hr)) hr = XrAxPoint3d(hi).toVariant(maxPoint);
        return hr;
    });
}

// Lights, the only entities of this host, have no curves: there is never an intersection.
HRESULT XrAxIntersectWith(XrAxObjectRef& ref, IDispatch*, int, VARIANT* points) {
    if (!points) return E_POINTER;
    return readEntity(ref, [&](const XrDbEntity&) -> HRESULT {
        hostcom::array_builder none(VT_R8, 0);
        if (!none.ok()) return E_OUTOFMEMORY;
        // The empty array is made first, so running out of memory leaves the caller's VARIANT as
        // it was. Clearing it then frees its old content before the array replaces it.
        VariantClear(points);
        return none.into(points);
    });
}
