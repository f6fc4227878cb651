// The camera wrapper's rules for the Properties palette: which rows the projection shows, the
// filter, and the values of the X, Y, Z sub-rows of Location and Target in the current user
// coordinate system. Names, categories, choices and sub-rows are camera_palette_tables.
#include "camera_access.h"
#include "camera_palette_tables.h"
#include "common/dispids.h"
#include "common/real_values.h"
#include "db/cameras/XrDbImpCamera.h"
#include "ed/XrApDocument.h"

namespace {

using namespace dispid::camera;

// The record stores the target and the vector from the target to the camera, so the location is
// their sum: target (1, 2, 0) with direction (0, 0, 5) gives (1, 2, 5). Any id other than
// kLocation answers the target, so callers first check the id with sub_rows_of.
XrGePoint3d point_of(const XrDbViewTableRecord& record, DISPID id) {
    return id == kLocation ? record.target() + record.viewDirection() : record.target();
}

}  // namespace

const palette_tables& CXrCameraWrapper::palette() { return camera_palette::tables(); }

// A perspective camera is framed by its lens, a parallel one by its frame height and width.
HRESULT CXrCameraWrapper::visibility_steps(DISPID id, BOOL* show) {
    if (!show) return E_POINTER;
    if (id >= dispid::host::kLayer) return *show = FALSE, S_OK;
    bool perspective = false;
    HRESULT hr = read_view([&](const XrDbViewTableRecord& record) { return perspective = record.perspectiveEnabled(), S_OK; });
    if (hr == E_ACCESSDENIED) return hr;
    if (FAILED(hr)) return S_OK;  // no record: the caller's flag stands
    if (perspective ? (id == kFrameHeight || id == kFrameWidth) : (id == kLensLength || id == kFieldOfView))
        *show = FALSE;
    return S_OK;
}

// The filter offers the lens and the frame rows whatever the projection.
HRESULT CXrCameraWrapper::filtering_steps(DISPID id, BOOL* allow) {
    if (id >= kLensLength && id <= kFrameWidth) return *allow = TRUE, S_OK;
    return visibility_steps(id, allow);
}

// The sub-rows read under the document lock, as a write would.
HRESULT CXrCameraWrapper::element_value(DISPID id, DWORD cookie, VARIANT* value) noexcept {
    return com::guard([&]() -> HRESULT {
        XrAxDocLock lock(bound_id());
        RETURN_HR_IF(E_ACCESSDENIED, !lock_allows_change(lock));
        double coords[3] = {};
        RETURN_IF_FAILED(read_view([&](const XrDbViewTableRecord& record) {
            const XrGePoint3d p = point_of(record, id);
            coords[0] = p.x, coords[1] = p.y, coords[2] = p.z;
            return S_OK;
        }));
        xrdbWcs2Ucs(coords, coords, true);
        VariantClear(value);
        V_VT(value) = VT_R8;
        V_R8(value) = coords[cookie];
        return S_OK;
    });
}

HRESULT CXrCameraWrapper::set_element_value(DISPID id, DWORD cookie, const VARIANT& value) noexcept {
    if (V_VT(&value) != VT_R8) return DISP_E_TYPEMISMATCH;
    RETURN_IF_FAILED(real_values::checked(V_R8(&value)));
    return write_view(id, [&](XrDbViewTableRecord& record) {
        const XrGePoint3d p = point_of(record, id);
        double coords[3] = {p.x, p.y, p.z};
        xrdbWcs2Ucs(coords, coords, true);
        coords[cookie] = V_R8(&value);
        xrdbUcs2Wcs(coords, coords, true);
        const XrGePoint3d moved(coords[0], coords[1], coords[2]);
        if (id == kLocation) XrDbImpCamera::SetPosition(&record, moved);
        else XrDbImpCamera::SetTarget(&record, moved);
        return S_OK;
    });
}
