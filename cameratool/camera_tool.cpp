#include "camera_tool.h"

#include "camera_command.h"
#include "camera_palette_catalog.h"
#include "camera_tool_palette.h"
#include "com/owners.h"
#include "common/camera_properties.h"
#include "common/dispids.h"
#include "common/string_ids.h"
#include "db/cameras/XrDbCamera.h"
#include "db/objects/XrDbObject.h"
#include "tools/drag_record.h"
#include "tools/dragged_drawing.h"
#include "selected_camera.h"
#include "tc/XrTcManager.h"

namespace {

HRESULT text_out(const std::wstring& text, BSTR* out) {
    if (!out) return E_POINTER;
    *out = com::make_bstr(text).release();
    return S_OK;
}
const wchar_t* text_in(BSTR value) noexcept { return value ? value : L""; }

namespace cam = camera_properties;

}  // namespace

CXrCameraToolPalette::CXrCameraToolPalette() : palette_part_(this) {}
CXrCameraToolPalette::~CXrCameraToolPalette() = default;

STDMETHODIMP CXrCameraToolPalette::get_LensLength(BSTR* value) noexcept {
    return com::guard([&] { return text_out(camera_tool_props::lens_length(settings_), value); });
}
// The text puts ignore a text that gives no value the tool can keep (the answer stays S_OK).
STDMETHODIMP CXrCameraToolPalette::put_LensLength(BSTR value) noexcept {
    return com::guard([&] { return camera_tool_props::put_lens_length(settings_, text_in(value)), S_OK; });
}
STDMETHODIMP CXrCameraToolPalette::get_FieldOfView(BSTR* value) noexcept {
    return com::guard([&] { return text_out(camera_tool_props::field_of_view(settings_), value); });
}
STDMETHODIMP CXrCameraToolPalette::put_FieldOfView(BSTR value) noexcept {
    return com::guard([&] { return camera_tool_props::put_field_of_view(settings_, text_in(value)), S_OK; });
}
STDMETHODIMP CXrCameraToolPalette::get_RollAngle(BSTR* value) noexcept {
    return com::guard([&] { return text_out(camera_tool_props::roll_angle(settings_), value); });
}
STDMETHODIMP CXrCameraToolPalette::put_RollAngle(BSTR value) noexcept {
    return com::guard([&] { return camera_tool_props::put_roll_angle(settings_, text_in(value)), S_OK; });
}
// The members the camera property table serves, by DISPID.
#define XR_ROW(Name, Type, get, put)                                                                        \
    STDMETHODIMP CXrCameraToolPalette::get_##Name(Type* v) noexcept {                                      \
        return com::guard([&] {                                                                            \
            return cam::get(tool_camera_store(settings_), cam::row_of(cam::side::tool, dispid::camera_tool::k##Name), v); \
        });                                                                                                \
    }                                                                                                      \
    STDMETHODIMP CXrCameraToolPalette::put_##Name(Type v) noexcept {                                       \
        return com::guard([&] {                                                                            \
            return cam::put(tool_camera_store(settings_), cam::row_of(cam::side::tool, dispid::camera_tool::k##Name), v); \
        });                                                                                                \
    }
XR_ROW(IsPlotable, VARIANT_BOOL, get_flag, put_flag)
XR_ROW(FrontPlane, double, get_real, put_real)
XR_ROW(BackPlane, double, get_real, put_real)
XR_ROW(DiffProp, double, get_real, put_real)
#undef XR_ROW

STDMETHODIMP CXrCameraToolPalette::get_Clipping(BSTR* value) noexcept {
    return com::guard([&] { return text_out(camera_tool_props::clipping(settings_), value); });
}
STDMETHODIMP CXrCameraToolPalette::put_Clipping(BSTR value) noexcept {
    return com::guard([&] { return camera_tool_props::put_clipping(settings_, text_in(value)), S_OK; });
}
STDMETHODIMP CXrCameraToolPalette::CreateToolPalette(BSTR, BSTR) noexcept {
    return com::guard([&]() -> HRESULT {
        // E_FAIL when the catalog or its palette could not be made; the catalogs are reloaded anyway.
        return create_camera_tool_palette();
    });
}

HRESULT CXrCameraToolPalette::run_command() { return run_camera_command(settings_); }

HRESULT CXrCameraToolPalette::refresh_tool() { return selected_camera::read(settings_); }

HRESULT CXrCameraToolPalette::accept_drop(IDataObject* data, DWORD, POINT, DWORD* accept) {
    if (accept) *accept = drag_record::offers(data, static_cast<CLIPFORMAT>(clip_format_)) && selected_camera::is_camera();
    return S_OK;
}

HRESULT CXrCameraToolPalette::drop_data(IDataObject* data, DWORD, POINT point, DWORD* effect, REFGUID,
                                        REFGUID paletteId, VARIANT*) {
    drop_index_ = drop_index_at(point, drop_index_);
    XrDbObjectId id;
    if (!selected_camera::last_selected(id)) return E_FAIL;
    if (FAILED(selected_camera::read(settings_))) return E_FAIL;
    // Held open to the end, as the item is made for this camera; closed on every path.
    XrDbObjectPointer<XrDbCamera> camera(id, XrDb::kForRead);
    if (!camera) return E_FAIL;
    if (effect) *effect = 1;
    // Only whether the dragged drawing reads: the values come from the selection.
    if (!dragged_drawing::read(data, static_cast<CLIPFORMAT>(clip_format_))) return E_FAIL;
    XrTcManager* manager = XrTcGetManager();
    XrTcCatalogItem* palette = manager ? manager->FindItem(paletteId) : nullptr;
    if (!palette) return E_FAIL;
    camera_resources_scope texts;
    const std::wstring name = camera_resources_scope::text(strings::camera::kCameraToolItemName).str();
    XrTcTool* item = create_dropped_tool_item(palette, name.c_str(), L"RCDATA_32_CAMERA_TOOL", L"Camera Tool");
    if (!item) return E_FAIL;
    item->SetName(name.c_str());
    return S_OK;
}

HRESULT CXrCameraToolPalette::tool_display_name(DISPID id, BSTR* name) {
    return camera_tool_palette::display_name(id, name);
}
HRESULT CXrCameraToolPalette::tool_show_property(DISPID id, BOOL* show) {
    return camera_tool_palette::show_property(id, show);
}
HRESULT CXrCameraToolPalette::tool_category_of(DISPID id, PROPCAT* category) {
    return camera_tool_palette::category_of(id, category);
}
HRESULT CXrCameraToolPalette::tool_category_name(PROPCAT category, BSTR* name) {
    return camera_tool_palette::category_name(category, name);
}
HRESULT CXrCameraToolPalette::tool_predefined_strings(DISPID id, CALPOLESTR* strings, CADWORD* cookies) {
    return camera_tool_palette::predefined_strings(id, strings, cookies);
}
HRESULT CXrCameraToolPalette::tool_predefined_value(DISPID id, DWORD cookie, VARIANT* value) {
    return camera_tool_palette::predefined_value(id, cookie, value);
}
