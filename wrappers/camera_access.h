// Read and write access of the camera wrapper (see CXrCameraWrapper::read_view).
#pragma once
#include "ax/XrAxAutomation.h"
#include "com/hresult.h"
#include "common/camera_properties.h"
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

// A camera's properties as the property table reads and writes them, on its view record.
class view_store {
public:
    static constexpr camera_properties::side kSide = camera_properties::side::wrapper;
    explicit view_store(CXrCameraWrapper& wrapper) noexcept : wrapper_(wrapper) {}

    HRESULT read_real(const camera_properties::row& r, double& value);
    HRESULT write_real(const camera_properties::row& r, double value);
    HRESULT read_flag(const camera_properties::row& r, bool& on);
    HRESULT write_flag(const camera_properties::row& r, bool on);

    template <class F>
    HRESULT read(F&& work) {
        return com::guard([&]() -> HRESULT {
            open_camera camera(wrapper_.object_ref());
            RETURN_HR_IF(E_ACCESSDENIED, !camera.get());
            XrDbObjectPointer<XrDbViewTableRecord> record(camera.get()->view(), XrDb::kForRead);
            RETURN_HR_IF(E_FAIL, !record);
            return work(static_cast<const XrDbViewTableRecord&>(*record.get()));
        });
    }

    template <class F>
    HRESULT write(DISPID id, F&& work) {
        HRESULT hr = com::guard([&]() -> HRESULT {
            XrAxDocLock lock(wrapper_.bound_id());
            RETURN_HR_IF(E_ACCESSDENIED, !lock_allows_change(lock));
            open_camera camera(wrapper_.object_ref());
            RETURN_HR_IF(E_ACCESSDENIED, !camera.get());
            XrDbObjectPointer<XrDbViewTableRecord> record(camera.get()->view(), XrDb::kForWrite);
            RETURN_HR_IF(E_FAIL, !record);
            return work(*record.get());
        });
        // The drawing reports changes of the view record, which has no wrapper, and a held camera
        // none at all: the wrapper tells its sinks itself, after the lock is released.
        if (hr == S_OK) wrapper_.notify_changed(id);
        return hr == S_FALSE ? S_OK : hr;
    }

private:
    CXrCameraWrapper& wrapper_;
};

}  // namespace camera_access

// A get and a put of the camera wrapper that one of the table engine's pairs serves, by DISPID.
#define XR_CAMERA_ROW(Name, Type, get, put)                                                                      \
    STDMETHODIMP CXrCameraWrapper::get_##Name(Type* v) noexcept {                                                \
        return com::guard([&] {                                                                                  \
            return camera_properties::get(camera_access::view_store(*this),                                      \
                                          camera_properties::row_of(camera_properties::side::wrapper, dispid::camera::k##Name), v); \
        });                                                                                                      \
    }                                                                                                            \
    STDMETHODIMP CXrCameraWrapper::put_##Name(Type v) noexcept {                                                 \
        return com::guard([&] {                                                                                  \
            return camera_properties::put(camera_access::view_store(*this),                                      \
                                          camera_properties::row_of(camera_properties::side::wrapper, dispid::camera::k##Name), v); \
        });                                                                                                      \
    }

template <class F>
HRESULT CXrCameraWrapper::read_view(F&& work) {
    return camera_access::view_store(*this).read(std::forward<F>(work));
}

template <class F>
HRESULT CXrCameraWrapper::write_view(DISPID id, F&& work) {
    return camera_access::view_store(*this).write(id, std::forward<F>(work));
}
