#include "XrDbLine.h"

#include <algorithm>

const XrRxClass* XrDbLine::desc() {
    static const XrRxClass cls(L"XrDbLine", XrDbEntity::desc());
    return &cls;
}
const XrRxClass* XrDbLine::isA() const { return desc(); }

Xr::ErrorStatus XrDbLine::setStartPoint(const XrGePoint3d& p) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    if (!p.isFinite()) return Xr::eInvalidInput;
    start_ = p;
    return Xr::eOk;
}

Xr::ErrorStatus XrDbLine::setEndPoint(const XrGePoint3d& p) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    if (!p.isFinite()) return Xr::eInvalidInput;
    end_ = p;
    return Xr::eOk;
}

Xr::ErrorStatus XrDbLine::transformBy(const XrGeMatrix3d& xform) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    start_ = xform.transform(start_);
    end_ = xform.transform(end_);
    return Xr::eOk;
}

Xr::ErrorStatus XrDbLine::getGeomExtents(XrGePoint3d& minPoint, XrGePoint3d& maxPoint) const {
    for (int i = 0; i < 3; ++i) {
        minPoint[i] = std::min(start_[i], end_[i]);
        maxPoint[i] = std::max(start_[i], end_[i]);
    }
    return Xr::eOk;
}

XrDbEntity* XrDbLine::clone() const {
    try {
        auto* copy = new XrDbLine(*this);
        copy->setHighlight(false);
        return copy;
    } catch (...) {
        return nullptr;
    }
}
