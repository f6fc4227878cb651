// Read and write access of the camera wrapper (see CXrCameraWrapper::read_view).
#pragma once
#include "ax/XrAxAutomation.h"
#include "com/hresult.h"
#include "camera_wrapper.h"
#include "db/cameras/XrDbViewTableRecord.h"

namespace camera_access {

// The bound camera, open for read while it lives: a database camera by its id, a held one as
// itself (its close is then a no-op).
class open_camera {
public:
    explicit open_camera(const XrAxObjectRef& ref) {
        XrDbObject* obj = nullptr;
        if (ref.open(obj, XrDb::kForRead) != Xr::eOk || !obj) return;
        obj_ = obj;
        camera_ = xrrxCast<XrDbCamera>(obj);
    }
    ~open_camera() {
        if (obj_) obj_->close();
    }
    open_camera(const open_camera&) = delete;
    open_camera& operator=(const open_camera&) = delete;
    XrDbCamera* get() const noexcept { return camera_; }

private:
    XrDbObject* obj_ = nullptr;
    XrDbCamera* camera_ = nullptr;
};

}  // namespace camera_access

template <class F>
HRESULT CXrCameraWrapper::read_view(F&& work) {
    return com::guard([&]() -> HRESULT {
        camera_access::open_camera camera(object_ref());
        RETURN_HR_IF(E_ACCESSDENIED, !camera.get());
        XrDbObjectPointer<XrDbViewTableRecord> record(camera.get()->view(), XrDb::kForRead);
        RETURN_HR_IF(E_FAIL, !record);
        return work(static_cast<const XrDbViewTableRecord&>(*record.get()));
    });
}

template <class F>
HRESULT CXrCameraWrapper::write_view(DISPID id, F&& work) {
    HRESULT hr = com::guard([&]() -> HRESULT {
        XrAxDocLock lock(bound_id());
        RETURN_HR_IF(E_ACCESSDENIED, !lock_allows_change(lock));
        camera_access::open_camera camera(object_ref());
        RETURN_HR_IF(E_ACCESSDENIED, !camera.get());
        XrDbObjectPointer<XrDbViewTableRecord> record(camera.get()->view(), XrDb::kForWrite);
        RETURN_HR_IF(E_FAIL, !record);
        return work(*record.get());
    });
    // The drawing reports changes of the view record, which has no wrapper, and a held camera
    // none at all: the wrapper tells its sinks itself, after the lock is released.
    if (hr == S_OK) notify_changed(id);
    return hr == S_FALSE ? S_OK : hr;
}
