#include "camera_tool_palette.h"

#include <string>

#include "com/hresult.h"
#include "com/owners.h"
#include "common/camera_resources.h"
#include "common/dispids.h"
#include "common/palette_lists.h"
#include "common/string_ids.h"

namespace camera_tool_palette {

namespace {

namespace D = dispid::camera_tool;
namespace S = strings::camera;

struct id_text {
    long id;
    unsigned text_id;
};

constexpr id_text kDisplayNames[] = {
    {D::kLensLength, S::kCameraLensLength}, {D::kFieldOfView, S::kCameraFieldOfView},
    {D::kRollAngle, S::kCameraRollAngle},   {D::kIsPlotable, S::kCameraPlottable},
    {D::kFrontPlane, S::kCameraFrontPlane}, {D::kBackPlane, S::kCameraBackPlane},
    {D::kClipping, S::kCameraCategoryClipping},
};

constexpr PROPCAT kCameraCategory = 0, kClippingCategory = 1;
constexpr id_text kCategoryNames[] = {
    {kCameraCategory, S::kCameraCategoryCamera},
    {kClippingCategory, S::kCameraCategoryClipping},
};

struct clipping_value {
    DWORD cookie;
    unsigned text_id;        // what the list shows
    const wchar_t* english;  // what the property takes
};
constexpr clipping_value kClippingValues[] = {
    {1, S::kClippingOff, L"Off"},
    {2, S::kClippingFrontOn, L"Front on"},
    {3, S::kClippingBackOn, L"Back on"},
    {4, S::kClippingFrontAndBackOn, L"Front and back on"},
};

template <size_t N>
const id_text* find(const id_text (&table)[N], long id) {
    for (const id_text& row : table)
        if (row.id == id) return &row;
    return nullptr;
}

HRESULT resource_bstr(unsigned text_id, BSTR* out) {
    camera_resources_scope texts;
    *out = com::make_bstr(camera_resources_scope::text(text_id).str()).release();
    return S_OK;
}

}  // namespace

HRESULT display_name(DISPID id, BSTR* name) noexcept {
    const id_text* row = find(kDisplayNames, id);
    if (!row) return E_NOTIMPL;
    if (!name) return E_POINTER;
    *name = nullptr;
    return com::guard([&] { return resource_bstr(row->text_id, name); });
}

HRESULT show_property(DISPID id, BOOL* show) noexcept {
    if (id != D::kDiffProp) return S_OK;
    if (!show) return E_POINTER;
    *show = FALSE;
    return S_OK;
}

HRESULT category_of(DISPID id, PROPCAT* category) noexcept {
    if (!category) return E_POINTER;
    *category = id >= D::kFrontPlane ? kClippingCategory : kCameraCategory;
    return S_OK;
}

HRESULT category_name(PROPCAT category, BSTR* name) noexcept {
    if (!name) return E_POINTER;
    *name = nullptr;
    const id_text* row = find(kCategoryNames, category);
    if (!row) return S_OK;
    return com::guard([&] { return resource_bstr(row->text_id, name); });
}

HRESULT predefined_strings(DISPID id, CALPOLESTR* strings, CADWORD* cookies) noexcept {
    if (id != D::kClipping) return S_FALSE;
    return com::guard([&] {
        camera_resources_scope texts;
        palette_list list;
        for (const clipping_value& v : kClippingValues)
            list.emplace_back(camera_resources_scope::text(v.text_id).str(), v.cookie);
        return hand_out_list(list, strings, cookies);
    });
}

HRESULT predefined_value(DISPID id, DWORD cookie, VARIANT* value) noexcept {
    if (id != D::kClipping) return S_FALSE;
    if (!value) return E_POINTER;
    return com::guard([&] {
        for (const clipping_value& v : kClippingValues)
            if (v.cookie == cookie) return text_value(v.english, value);
        return text_value(L"", value);
    });
}

}  // namespace camera_tool_palette
