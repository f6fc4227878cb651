// Members that make new entities: copies, mirror images and arrays. Each copy goes into the
// block that holds the original and is answered as its COM object.
//
// An array holds at most kMaxArrayCells entities, the original included (rows x columns x levels
// of a rectangular array, the count of a polar one): a larger one is refused with E_INVALIDARG
// before any copy is made.
#include <cmath>
#include <memory>
#include <numbers>

#include "db/database/XrDbDatabase.h"
#include "entity_access.h"
#include "entity_geometry.h"
#include "hostcom/safearray.h"
#include "hostcom/variant.h"
#include "variant_numbers.h"

using namespace xrax;

namespace {

constexpr long long kMaxArrayCells = 100000;

// Appends a clone of the entity, moved by `xform`, to `owner` (the entity's own block when
// null) and fills `newId`.
HRESULT appendClone(XrAxObjectRef& ref, const XrGeMatrix3d& xform, XrDbObjectId owner, XrDbObjectId& newId) {
    std::unique_ptr<XrDbEntity> clone;
    {
        OpenedObject<XrDbEntity> e(ref, XrDb::kForRead);
        if (!e) return E_FAIL;
        clone.reset(e->clone());
        if (owner.isNull()) owner = e->ownerId();
    }
    // An entity kind without copies, or a held entity that is in no block to copy into.
    if (!clone || owner.isNull()) return E_FAIL;
    if (!xform.isIdentity() && clone->transformBy(xform) != Xr::eOk) return E_FAIL;
    XrAxDocLock lock(owner);
    if (!lockAllowsWrite(lock)) return E_FAIL;
    XrDbObjectPointer<XrDbBlockTableRecord> block(owner, XrDb::kForWrite);
    if (!block) return E_FAIL;
    if (block->appendXrDbEntity(newId, clone.get()) != Xr::eOk) return E_FAIL;
    clone.release();  // the drawing's now
    return S_OK;
}

HRESULT copyAs(XrAxObjectRef& ref, IDispatch* application, const XrGeMatrix3d& xform, XrDbObjectId owner,
               IDispatch** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    return guarded([&]() -> HRESULT {
        XrDbObjectId id;
        HRESULT hr = appendClone(ref, xform, owner, id);
        // A copy whose COM object cannot be made stays in the drawing: it was made all the same.
        return FAILED(hr) ? hr : XrAxGetObjectFromId(id, application, out);
    });
}

// Copies under the transforms xformAt(1) to xformAt(count - 1), answered as an array of VARIANTs
// holding their IDispatch (the form script languages can index).
template <class XformAt>
HRESULT copiesAs(XrAxObjectRef& ref, IDispatch* application, LONG count, XformAt&& xformAt, VARIANT* objects) {
    if (!objects) return E_POINTER;
    return guarded([&]() -> HRESULT {
        hostcom::array_builder array(VT_VARIANT, static_cast<ULONG>(count - 1));
        if (!array.ok()) return E_OUTOFMEMORY;
        for (LONG i = 1; i < count; ++i) {
            hostcom::variant item;
            HRESULT hr = copyAs(ref, application, xformAt(i), XrDbObjectId(), &V_DISPATCH(item.ptr()));
            if (SUCCEEDED(hr)) {
                V_VT(item.ptr()) = VT_DISPATCH;
                hr = array.put(i - 1, item.ptr());  // the array keeps its own reference
            }
            if (FAILED(hr)) return hr;
        }
        VariantClear(objects);
        return array.into(objects);
    });
}

// The mirror plane of a 2D mirror: through the line p1-p2, upright to the XY plane.
bool planMirror(const XrGePoint3d& p1, const XrGePoint3d& p2, XrGeMatrix3d& xform) {
    const XrGeVector3d line = p2 - p1;
    if (XrGeVector3d(line.x, line.y, 0).isZeroLength()) return false;
    xform = XrGeMatrix3d::mirroring(p1, p2, p1 + XrGeVector3d::kZAxis);
    return true;
}

}  // namespace

HRESULT XrAxCopy(XrAxObjectRef& ref, IDispatch* application, IDispatch** copy, XrDbObjectId ownerId) {
    return copyAs(ref, application, XrGeMatrix3d(), ownerId, copy);
}

HRESULT XrAxMirror(XrAxObjectRef& ref, IDispatch* application, VARIANT point1, VARIANT point2, IDispatch** mirrored) {
    if (!mirrored) return E_POINTER;
    *mirrored = nullptr;
    XrAxPoint3d p1, p2;
    XrGeMatrix3d xform;
    if (FAILED(p1.setFromVariant(point1)) || FAILED(p2.setFromVariant(point2)) || !planMirror(p1, p2, xform))
        return E_INVALIDARG;
    return copyAs(ref, application, xform, XrDbObjectId(), mirrored);
}

HRESULT XrAxMirror3D(XrAxObjectRef& ref, IDispatch* application, VARIANT point1, VARIANT point2, VARIANT point3,
                     IDispatch** mirrored) {
    if (!mirrored) return E_POINTER;
    *mirrored = nullptr;
    XrAxPoint3d p1, p2, p3;
    if (FAILED(p1.setFromVariant(point1)) || FAILED(p2.setFromVariant(point2)) || FAILED(p3.setFromVariant(point3)))
        return E_INVALIDARG;
    if ((p2 - p1).crossProduct(p3 - p1).isZeroLength()) return E_INVALIDARG;  // no plane through them
    return copyAs(ref, application, XrGeMatrix3d::mirroring(p1, p2, p3), XrDbObjectId(), mirrored);
}

// `count` includes the original. A full turn shares the circle out among all of them; a part
// of a turn puts the last copy at its end.
HRESULT XrAxArrayPolar(XrAxObjectRef& ref, IDispatch* application, int count, double angle, VARIANT center,
                       VARIANT* objects) {
    XrAxPoint3d base;
    if (FAILED(base.setFromVariant(center)) || count < 2 || count > kMaxArrayCells || !std::isfinite(angle) ||
        angle == 0.0)
        return E_INVALIDARG;
    const bool fullTurn = std::fabs(std::fabs(angle) - 2 * std::numbers::pi) < 1e-9;
    const double step = angle / (fullTurn ? count : count - 1);
    return copiesAs(ref, application, count, [&](LONG i) { return planRotation(base, step * i); }, objects);
}

// Columns along X, rows along Y, levels along Z; the original is the first cell.
HRESULT XrAxArrayRectangular(XrAxObjectRef& ref, IDispatch* application, int rows, int columns, int levels,
                             double rowSpacing, double columnSpacing, double levelSpacing, VARIANT* objects) {
    if (rows < 1 || columns < 1 || levels < 1) return E_INVALIDARG;
    // Each factor is at most the limit, so the products cannot overflow.
    if (rows > kMaxArrayCells || columns > kMaxArrayCells || levels > kMaxArrayCells) return E_INVALIDARG;
    const long long perLevel = static_cast<long long>(rows) * columns;
    if (perLevel > kMaxArrayCells || perLevel * levels > kMaxArrayCells || perLevel * levels < 2) return E_INVALIDARG;
    for (double spacing : {rowSpacing, columnSpacing, levelSpacing})
        if (!std::isfinite(spacing)) return E_INVALIDARG;
    // Copies would land on the original.
    if ((rows > 1 && rowSpacing == 0) || (columns > 1 && columnSpacing == 0) || (levels > 1 && levelSpacing == 0))
        return E_INVALIDARG;
    // Cell i counts columns fastest, then rows, then levels.
    auto xformAt = [&](LONG i) {
        const LONG c = i % columns, r = (i / columns) % rows, l = i / (static_cast<LONG>(perLevel));
        return XrGeMatrix3d::translation(XrGeVector3d(c * columnSpacing, r * rowSpacing, l * levelSpacing));
    };
    return copiesAs(ref, application, static_cast<LONG>(perLevel * levels), xformAt, objects);
}
