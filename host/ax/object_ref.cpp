#include "XrAxAutomation.h"

namespace {

// An object that went into a database belongs to it from then on.
void dropOwned(XrDbObject*& obj) {
    if (obj && obj->objectId().isNull()) delete obj;
    obj = nullptr;
}

}  // namespace

XrAxObjectRef::~XrAxObjectRef() { reset(); }

void XrAxObjectRef::setObjectId(XrDbObjectId id) {
    dropOwned(obj_);
    id_ = id;
}

void XrAxObjectRef::acquire(XrDbObject*& obj) {
    XrDbObject* taken = obj;
    obj = nullptr;
    if (taken != obj_) dropOwned(obj_);
    obj_ = nullptr;
    id_ = XrDbObjectId();
    if (!taken) return;
    if (taken->objectId().isNull())
        obj_ = taken;
    else
        id_ = taken->objectId();
}

XrDbObject* XrAxObjectRef::release() {
    XrDbObject* held = obj_;
    obj_ = nullptr;
    id_ = XrDbObjectId();
    return held;
}

void XrAxObjectRef::reset() {
    dropOwned(obj_);
    id_ = XrDbObjectId();
}

Xr::ErrorStatus XrAxObjectRef::open(XrDbObject*& obj, XrDb::OpenMode mode) const {
    obj = nullptr;
    if (obj_) {
        // A held object that has since been appended to a drawing is opened like any other.
        if (!obj_->objectId().isNull()) return xrdbOpenObject(obj, obj_->objectId(), mode);
        obj = obj_;
        return Xr::eOk;
    }
    return xrdbOpenObject(obj, id_, mode);
}
