// The camera's twelve properties, all read from and written to its view record; the record's
// own setters or the host's camera operations, which keep the camera's geometry consistent.
#include <cmath>
#include <string>

#include "camera_access.h"
#include "camera_palette_tables.h"
#include "common/camera_resources.h"
#include "common/dispids.h"
#include "common/real_values.h"
#include "com/owners.h"
#include "db/cameras/XrDbImpCamera.h"

namespace {

using namespace dispid::camera;

// A read answers its value only from an opened record: every other answer leaves it empty.
template <class T>
T* cleared(T* value) noexcept {
    // Null passes through untouched, so one test of the result in the caller covers the missing
    // pointer, and past that test the output is already cleared.
    if (value) *value = T{};
    return value;
}
// Chosen over the template for a VARIANT. VariantInit marks it VT_EMPTY without freeing earlier
// contents, which suits an output argument that may arrive uninitialised.
VARIANT* cleared(VARIANT* value) noexcept {
    if (value) VariantInit(value);
    return value;
}

// The position is derived from the target and the view direction: target (10, 0, 0) with direction
// (0, -5, 2) gives (10, -5, 2).
XrGePoint3d location_of(const XrDbViewTableRecord& record) { return record.target() + record.viewDirection(); }

// The lens, frame and field of view that `value` of property `id` would give the record, each a
// length the geometry can use: a lens of 1e308 would leave a frame of 1e-305 and no angle.
HRESULT checked_frame(const XrDbViewTableRecord& record, DISPID id, double value) {
    const double film = XrDbImpCamera::kFilmWidth;
    const double distance = record.viewDirection().length();
    const double aspect = record.width() / record.height();
    double lens = record.lensLength(), width = record.width();
    switch (id) {
    case kFieldOfView: lens = film / (2.0 * std::tan(value / 2.0)); width = distance * film / lens; break;
    case kLensLength: lens = value; width = distance * film / lens; break;
    case kFrameWidth: width = value; lens = distance * film / width; break;
    case kFrameHeight: width = value * aspect; lens = distance * film / width; break;
    default: return S_OK;
    }
    const double fov = 2.0 * std::atan(film / (2.0 * lens));
    RETURN_IF_FAILED(real_values::checked(lens, fov));
    RETURN_IF_FAILED(real_values::checked_length(lens, fov));
    // A record without a frame to keep (no distance, no ratio) gets none from the lens.
    if (!(distance > 0 && aspect > 0 && std::isfinite(distance) && std::isfinite(aspect))) return S_OK;
    const double height = width / aspect;
    RETURN_IF_FAILED(real_values::checked(width, height));
    return real_values::checked_length(width, height);
}

}  // namespace

namespace cam = camera_properties;

namespace camera_access {

// The host's operation that sets a real of the record and keeps the camera's geometry with it.
static Xr::ErrorStatus (*operation_of(DISPID id))(XrDbViewTableRecord*, double) {
    switch (id) {
    case kLensLength: return &XrDbImpCamera::SetLens;
    case kFieldOfView: return &XrDbImpCamera::SetFOV;
    case kFrameHeight: return &XrDbImpCamera::SetHeight;
    case kFrameWidth: return &XrDbImpCamera::SetWidth;
    case kFrontPlane: return &XrDbImpCamera::SetFrontClip;
    case kBackPlane: return &XrDbImpCamera::SetBackClip;
    default: return nullptr;
    }
}

HRESULT view_store::read_real(const cam::row& r, double& value) {
    return read([&](const XrDbViewTableRecord& record) -> HRESULT {
        switch (r.id) {
        case kLensLength: value = record.lensLength(); return S_OK;
        // The angle the 36 mm film sees through the lens.
        case kFieldOfView: value = 2.0 * std::atan(XrDbImpCamera::kFilmWidth / (2.0 * record.lensLength())); return S_OK;
        case kFrameHeight: value = record.height(); return S_OK;
        case kFrameWidth: value = record.width(); return S_OK;
        case kRollAngle: value = record.viewTwist(); return S_OK;
        case kFrontPlane: value = record.frontClipDistance(); return S_OK;
        case kBackPlane: value = record.backClipDistance(); return S_OK;
        default: return E_UNEXPECTED;
        }
    });
}

// A refused value changes nothing and notifies nobody. The host operation's own answer is not
// looked at: it leaves the record as it was when it refuses.
HRESULT view_store::write_real(const cam::row& r, double value) {
    return write(r.id, [&](XrDbViewTableRecord& record) -> HRESULT {
        if (cam::does(r, cam::kWrapperIgnoresNotPositive, kSide) && !(value > 0)) return S_FALSE;
        if (cam::does(r, cam::kWrapperChecksFrame, kSide)) RETURN_IF_FAILED(checked_frame(record, r.id, value));
        if (cam::does(r, cam::kWrapperHostOperation, kSide)) {
            operation_of(r.id)(&record, value);
            return S_OK;
        }
        return record.setViewTwist(value) == Xr::eOk ? S_OK : E_FAIL;
    });
}

HRESULT view_store::read_flag(const cam::row&, bool& on) {
    return read([&](const XrDbViewTableRecord& record) { return on = record.isCameraPlottable(), S_OK; });
}

HRESULT view_store::write_flag(const cam::row& r, bool on) {
    return write(r.id, [&](XrDbViewTableRecord& record) {
        return record.setIsCameraPlottable(on) == Xr::eOk ? S_OK : E_FAIL;
    });
}

}  // namespace camera_access

HRESULT CXrCameraWrapper::read_point(bool location, VARIANT* value) {
    if (!cleared(value)) return E_POINTER;
    return read_view([&](const XrDbViewTableRecord& record) {
        return XrAxPoint3d(location ? location_of(record) : record.target()).toVariant(value);
    });
}

// `id` does double duty: it selects the operation and is the property handed to write_view for the
// notification. Any id other than kLocation moves the target.
HRESULT CXrCameraWrapper::write_point(DISPID id, const VARIANT& value) {
    // put_Location and put_Target are noexcept, so an exception leaving this function would
    // terminate the process; the conversion and the write both run inside com::guard.
    return com::guard([&]() -> HRESULT {
        XrAxPoint3d point;
        RETURN_IF_FAILED(real_values::point_of(value, point));
        return write_view(id, [&](XrDbViewTableRecord& record) {
            if (id == kLocation) XrDbImpCamera::SetPosition(&record, point);
            else XrDbImpCamera::SetTarget(&record, point);
            return S_OK;
        });
    });
}

STDMETHODIMP CXrCameraWrapper::get_Name(BSTR* value) noexcept {
    return com::guard([&]() -> HRESULT {
        if (!cleared(value)) return E_POINTER;
        return read_view([&](const XrDbViewTableRecord& record) {
            *value = com::make_bstr(record.getName()).release();
            return S_OK;
        });
    });
}

STDMETHODIMP CXrCameraWrapper::put_Name(BSTR value) noexcept {
    return com::guard([&]() -> HRESULT {
        // The copy provides the terminated string that c_str() passes on; a view alone does not
        // promise a terminator.
        const std::wstring name(com::bstr_view(value));
        return write_view(kName, [&](XrDbViewTableRecord& record) {
            return record.setName(name.c_str()) == Xr::eOk ? S_OK : E_FAIL;
        });
    });
}

STDMETHODIMP CXrCameraWrapper::get_Location(VARIANT* value) noexcept { return com::guard([&] { return read_point(true, value); }); }
STDMETHODIMP CXrCameraWrapper::put_Location(VARIANT value) noexcept { return com::guard([&] { return write_point(kLocation, value); }); }
STDMETHODIMP CXrCameraWrapper::get_Target(VARIANT* value) noexcept { return com::guard([&] { return read_point(false, value); }); }
STDMETHODIMP CXrCameraWrapper::put_Target(VARIANT value) noexcept { return com::guard([&] { return write_point(kTarget, value); }); }

XR_CAMERA_ROW(LensLength, VELOUNITLESS, get_real, put_real)
XR_CAMERA_ROW(FieldOfView, VELOANGLE, get_real, put_real)
XR_CAMERA_ROW(FrameHeight, double, get_real, put_real)
XR_CAMERA_ROW(FrameWidth, double, get_real, put_real)
XR_CAMERA_ROW(RollAngle, VELOANGLE, get_real, put_real)
XR_CAMERA_ROW(IsPlotable, VARIANT_BOOL, get_flag, put_flag)
XR_CAMERA_ROW(FrontPlane, double, get_real, put_real)
XR_CAMERA_ROW(BackPlane, double, get_real, put_real)

STDMETHODIMP CXrCameraWrapper::get_Clipping(BSTR* value) noexcept {
    return com::guard([&]() -> HRESULT {
        if (!cleared(value)) return E_POINTER;
        return read_view([&](const XrDbViewTableRecord& record) -> HRESULT {
            const camera_palette::clipping_state* state =
                camera_palette::clipping_of(record.frontClipEnabled(), record.backClipEnabled());
            camera_resources_scope texts;
            *value = com::make_bstr(camera_resources_scope::text(state->text_id).str()).release();
            return S_OK;
        });
    });
}

// The text must be one of the four as the camera library has them, letter case included.
STDMETHODIMP CXrCameraWrapper::put_Clipping(BSTR value) noexcept {
    return com::guard([&]() -> HRESULT {
        const std::wstring_view given = com::bstr_view(value);
        const camera_palette::clipping_state* state = nullptr;
        {
            // The inner block ends the resource scope before the record is opened for writing.
            // `state` stays valid after it because it points into a static table, not at the
            // loaded text.
            camera_resources_scope texts;
            for (const auto& s : camera_palette::kClippingStates)
                if (camera_resources_scope::text(s.text_id).str() == given) {
                    state = &s;
                    break;
                }
        }
        // An unknown text fails here, before write_view is reached, so nothing is changed or
        // notified.
        RETURN_HR_IF(E_FAIL, !state);
        return write_view(kClipping, [&](XrDbViewTableRecord& record) {
            // All three flags are written each time, so nothing of the former state remains:
            // front-on stores true, true, false, and off also clears the at-eye flag.
            record.setFrontClipEnabled(state->front);
            record.setFrontClipAtEye(state->front_at_eye);
            record.setBackClipEnabled(state->back);
            return S_OK;
        });
    });
}
