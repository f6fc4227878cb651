// Opening what an object reference names for the length of one call, closed on every path.
#pragma once
#include "XrAxAutomation.h"

namespace xrax {

template <class T>
class OpenedObject {
public:
    OpenedObject(const XrAxObjectRef& ref, XrDb::OpenMode mode) {
        XrDbObject* any = nullptr;
        status_ = ref.open(any, mode);
        if (status_ != Xr::eOk) return;
        obj_ = xrrxCast<T>(any);
        if (!obj_) {
            any->close();
            status_ = Xr::eWrongObjectType;
        }
    }
    ~OpenedObject() {
        if (obj_) obj_->close();
    }
    OpenedObject(const OpenedObject&) = delete;
    OpenedObject& operator=(const OpenedObject&) = delete;

    explicit operator bool() const { return obj_ != nullptr; }
    T* operator->() const { return obj_; }
    T& operator*() const { return *obj_; }
    Xr::ErrorStatus status() const { return status_; }
    // Closes now (before the caller works on what the object has become).
    void close() {
        if (obj_) obj_->close();
        obj_ = nullptr;
    }

private:
    T* obj_ = nullptr;
    Xr::ErrorStatus status_ = Xr::eNullObjectId;
};

}  // namespace xrax
