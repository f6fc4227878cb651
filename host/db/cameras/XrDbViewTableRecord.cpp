#include "XrDbViewTableRecord.h"

#include <cmath>

#include "XrDbViewTable.h"
#include "db/names/xrdb_names.h"
#include "db/objects/xrdb_assign.h"

namespace {
bool isPositive(double v) { return v > 0.0 && std::isfinite(v); }
}  // namespace

XrDbViewTableRecord::XrDbViewTableRecord() = default;

const XrRxClass* XrDbViewTableRecord::desc() {
    static const XrRxClass cls(L"XrDbViewTableRecord", XrDbObject::desc());
    return &cls;
}
const XrRxClass* XrDbViewTableRecord::isA() const { return desc(); }

Xr::ErrorStatus XrDbViewTableRecord::setName(const wchar_t* name) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    if (Xr::ErrorStatus es = xrdbCheckName(name); es != Xr::eOk) return es;
    // Opened for notify: the table may be open for write by whoever opened this record.
    XrDbObject* owner = nullptr;
    if (!ownerId().isNull() && xrdbOpenObject(owner, ownerId(), XrDb::kForNotify) == Xr::eOk) {
        auto* table = xrrxCast<XrDbViewTable>(owner);
        const bool free = !table || table->nameIsFree(name, objectId());
        owner->close();
        if (!free) return Xr::eDuplicateRecordName;
    }
    return xrdbAssign(name_, name);
}

Xr::ErrorStatus XrDbViewTableRecord::setTarget(const XrGePoint3d& target) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    if (!target.isFinite()) return Xr::eInvalidInput;
    target_ = target;
    return Xr::eOk;
}

Xr::ErrorStatus XrDbViewTableRecord::setViewDirection(const XrGeVector3d& direction) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    if (!std::isfinite(direction.length()) || direction.isZeroLength()) return Xr::eInvalidInput;
    direction_ = direction;
    return Xr::eOk;
}

Xr::ErrorStatus XrDbViewTableRecord::setLensLength(double length) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    if (!isPositive(length)) return Xr::eInvalidInput;
    lensLength_ = length;
    return Xr::eOk;
}

Xr::ErrorStatus XrDbViewTableRecord::setHeight(double height) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    if (!isPositive(height)) return Xr::eInvalidInput;
    height_ = height;
    return Xr::eOk;
}

Xr::ErrorStatus XrDbViewTableRecord::setWidth(double width) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    if (!isPositive(width)) return Xr::eInvalidInput;
    width_ = width;
    return Xr::eOk;
}

Xr::ErrorStatus XrDbViewTableRecord::setViewTwist(double twist) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    if (!std::isfinite(twist)) return Xr::eInvalidInput;
    twist_ = twist;
    return Xr::eOk;
}

Xr::ErrorStatus XrDbViewTableRecord::setIsCameraPlottable(bool plottable) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    plottable_ = plottable;
    return Xr::eOk;
}

Xr::ErrorStatus XrDbViewTableRecord::setFrontClipDistance(double distance) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    if (!std::isfinite(distance)) return Xr::eInvalidInput;
    frontClip_ = distance;
    return Xr::eOk;
}

Xr::ErrorStatus XrDbViewTableRecord::setBackClipDistance(double distance) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    if (!std::isfinite(distance)) return Xr::eInvalidInput;
    backClip_ = distance;
    return Xr::eOk;
}

Xr::ErrorStatus XrDbViewTableRecord::setFrontClipEnabled(bool on) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    frontClipOn_ = on;
    return Xr::eOk;
}

Xr::ErrorStatus XrDbViewTableRecord::setBackClipEnabled(bool on) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    backClipOn_ = on;
    return Xr::eOk;
}

Xr::ErrorStatus XrDbViewTableRecord::setFrontClipAtEye(bool atEye) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    frontClipAtEye_ = atEye;
    return Xr::eOk;
}

Xr::ErrorStatus XrDbViewTableRecord::setPerspectiveEnabled(bool on) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    perspective_ = on;
    return Xr::eOk;
}

Xr::ErrorStatus XrDbViewTableRecord::copyViewFrom(const XrDbViewTableRecord& o) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    target_ = o.target_;
    direction_ = o.direction_;
    lensLength_ = o.lensLength_;
    height_ = o.height_;
    width_ = o.width_;
    twist_ = o.twist_;
    plottable_ = o.plottable_;
    frontClip_ = o.frontClip_;
    backClip_ = o.backClip_;
    frontClipOn_ = o.frontClipOn_;
    backClipOn_ = o.backClipOn_;
    frontClipAtEye_ = o.frontClipAtEye_;
    perspective_ = o.perspective_;
    return Xr::eOk;
}
