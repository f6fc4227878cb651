// The camera wrapper's answers to the Properties palette over camera_palette_tables: names,
// categories, the clipping choices, which rows the projection shows, and the X, Y, Z sub-rows
// of Location and Target in the current user coordinate system.
#include <string>

#include "camera_access.h"
#include "camera_palette_tables.h"
#include "com/com_module.h"
#include "com/owners.h"
#include "common/camera_resources.h"
#include "common/dispids.h"
#include "common/palette_lists.h"
#include "common/real_values.h"
#include "db/cameras/XrDbImpCamera.h"
#include "ed/XrApDocument.h"
#include "opm/XrOpmTables.h"

namespace {

using namespace dispid::camera;
using camera_palette::kPropertyMap;

std::wstring text(unsigned id) { return camera_resources_scope::text(id).str(); }

HRESULT new_text(unsigned id, BSTR* out) {
    if (!out) return E_POINTER;
    camera_resources_scope texts;
    *out = com::make_bstr(text(id)).release();
    return S_OK;
}

XrGePoint3d point_of(const XrDbViewTableRecord& record, DISPID id) {
    return id == kLocation ? record.target() + record.viewDirection() : record.target();
}

}  // namespace

STDMETHODIMP CXrCameraWrapper::MapPropertyToCategory(DISPID id, PROPCAT* category) noexcept {
    return XrOpmMapPropertyToCategory(kPropertyMap, id, category);
}

STDMETHODIMP CXrCameraWrapper::GetCategoryName(PROPCAT category, LCID lcid, BSTR* name) noexcept {
    return com::guard([&]() -> HRESULT {
        if (const auto* row = camera_palette::find(camera_palette::kCategoryNames, category)) return new_text(row->text_id, name);
        com::com_module* module = com::com_module::current();
        return XrOpmGetCategoryName(module ? module->instance() : nullptr, kPropertyMap, category, lcid, name);
    });
}

STDMETHODIMP CXrCameraWrapper::GetDisplayString(DISPID id, BSTR* text) noexcept {
    return XrOpmGetDisplayString(kPropertyMap, id, text);
}

STDMETHODIMP CXrCameraWrapper::MapPropertyToPage(DISPID id, CLSID* page) noexcept {
    return XrOpmMapPropertyToPage(kPropertyMap, id, page);
}

STDMETHODIMP CXrCameraWrapper::GetPredefinedStrings(DISPID id, CALPOLESTR* strings, CADWORD* cookies) noexcept {
    return com::guard([&]() -> HRESULT {
        camera_resources_scope texts;
        palette_list list;
        for (const auto& c : camera_palette::kChoices)
            if (c.id == id) list.emplace_back(text(c.text_id), c.cookie);
        if (list.empty()) return XrOpmGetPredefinedStrings(camera_resource_library(), kPropertyMap, id, strings, cookies);
        return hand_out_list(list, strings, cookies);
    });
}

// A listed row answers the text of its cookie, or the empty text for a cookie it does not list.
STDMETHODIMP CXrCameraWrapper::GetPredefinedValue(DISPID id, DWORD cookie, VARIANT* value) noexcept {
    if (!value) return E_POINTER;
    return com::guard([&]() -> HRESULT {
        bool listed = false;
        camera_resources_scope texts;
        for (const auto& c : camera_palette::kChoices) {
            if (c.id != id) continue;
            listed = true;
            if (c.cookie == cookie) return text_value(text(c.text_id), value);
        }
        if (!listed) return XrOpmGetPredefinedValue(kPropertyMap, id, cookie, value);
        return text_value(L"", value);
    });
}

STDMETHODIMP CXrCameraWrapper::GetDisplayName(DISPID id, BSTR* name) noexcept {
    return com::guard([&]() -> HRESULT {
        const auto* row = camera_palette::find(camera_palette::kDisplayNames, id);
        return row ? new_text(row->text_id, name) : E_NOTIMPL;
    });
}

STDMETHODIMP CXrCameraWrapper::Editable(DISPID id, BOOL* editable) noexcept {
    return XrOpmEditable(kPropertyMap, id, editable);
}

// A perspective camera is framed by its lens, a parallel one by its frame height and width.
STDMETHODIMP CXrCameraWrapper::ShowProperty(DISPID id, BOOL* show) noexcept {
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

// The sub-rows read under the document lock, as a write would.
STDMETHODIMP CXrCameraWrapper::GetElementValue(DISPID id, DWORD cookie, VARIANT* value) noexcept {
    if (!value) return E_POINTER;
    if (!camera_palette::sub_rows_of(id)) return S_OK;
    if (cookie > 2) return E_INVALIDARG;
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

STDMETHODIMP CXrCameraWrapper::SetElementValue(DISPID id, DWORD cookie, VARIANT value) noexcept {
    if (!camera_palette::sub_rows_of(id)) return S_OK;
    if (cookie > 2) return E_INVALIDARG;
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

STDMETHODIMP CXrCameraWrapper::GetElementStrings(DISPID id, CALPOLESTR* strings, CADWORD* cookies) noexcept {
    if (!strings || !cookies) return E_POINTER;
    const auto* rows = camera_palette::sub_rows_of(id);
    if (!rows) return S_OK;  // no sub-rows: the caller's lists stay as they are
    return com::guard([&]() -> HRESULT {
        camera_resources_scope texts;
        return hand_out_list({{text(rows->x), 0}, {text(rows->y), 1}, {text(rows->z), 2}}, strings, cookies);
    });
}

STDMETHODIMP CXrCameraWrapper::GetElementGrouping(DISPID, short* grouping) noexcept {
    return grouping ? E_NOTIMPL : E_POINTER;
}

STDMETHODIMP CXrCameraWrapper::GetGroupCount(DISPID, long* count) noexcept { return count ? E_NOTIMPL : E_POINTER; }

// The filter offers the lens and the frame rows whatever the projection.
STDMETHODIMP CXrCameraWrapper::AllowPropertyFiltering(DISPID id, int, BOOL* allow) noexcept {
    if (!allow) return E_POINTER;
    if (id >= kLensLength && id <= kFrameWidth) return *allow = TRUE, S_OK;
    return ShowProperty(id, allow);
}
