#include "camera_tool_palette.h"

#include "com/hresult.h"
#include "common/camera_resources.h"
#include "common/dispids.h"
#include "common/palette_answers.h"
#include "common/string_ids.h"

namespace camera_tool_palette {

namespace {

namespace D = dispid::camera_tool;
namespace S = strings::camera;

constexpr palette_text kDisplayNames[] = {
    {D::kLensLength, S::kCameraLensLength}, {D::kFieldOfView, S::kCameraFieldOfView},
    {D::kRollAngle, S::kCameraRollAngle},   {D::kIsPlotable, S::kCameraPlottable},
    {D::kFrontPlane, S::kCameraFrontPlane}, {D::kBackPlane, S::kCameraBackPlane},
    {D::kClipping, S::kCameraCategoryClipping},
};

constexpr PROPCAT kCameraCategory = 0, kClippingCategory = 1;
constexpr palette_text kCategoryNames[] = {
    {kCameraCategory, S::kCameraCategoryCamera},
    {kClippingCategory, S::kCameraCategoryClipping},
};

// The list shows the camera texts; the property takes the English ones.
constexpr palette_choice kChoices[] = {
    {D::kClipping, 1, S::kClippingOff, 0, choice_form::own_value, L"Off"},
    {D::kClipping, 2, S::kClippingFrontOn, 0, choice_form::own_value, L"Front on"},
    {D::kClipping, 3, S::kClippingBackOn, 0, choice_form::own_value, L"Back on"},
    {D::kClipping, 4, S::kClippingFrontAndBackOn, 0, choice_form::own_value, L"Front and back on"},
};

// The tool's property map is empty: every other row is the map's default.
const VELO_OPMPROPMAP_ENTRY kNoPropertyMap[] = {{}};
const CATEGORY_ENTRY kNoCategories[] = {{-1, 0, 0, -1, -1}};
const CATCMDBTN_ENTRY kNoCommandButtons[] = {{-1, 0, 0, 0}};
const PER_PROP_DISP_ENTRY kNoPropertyDisplay[] = {{-1, nullptr, nullptr, -1, nullptr, -1, 0x80000008, FALSE, 0, 0}};

const palette_tables kTables{kNoPropertyMap, kNoCategories, kNoCommandButtons, kNoPropertyDisplay,
                             kChoices,       {},            kDisplayNames,     kCategoryNames};

}  // namespace

HRESULT display_name(DISPID id, BSTR* name) noexcept {
    return com::guard(
        [&] { return palette_answers::display_name(kTables, palette_rules::display_name_source::own_list, id, name); });
}

HRESULT show_property(DISPID id, BOOL* show) noexcept {
    if (id != D::kDiffProp) return S_OK;
    if (!show) return E_POINTER;
    *show = FALSE;
    return S_OK;
}

// Every row from the front plane on is a clipping row, the others camera rows.
HRESULT category_of(DISPID id, PROPCAT* category) noexcept {
    if (!category) return E_POINTER;
    *category = id >= D::kFrontPlane ? kClippingCategory : kCameraCategory;
    return S_OK;
}

HRESULT category_name(PROPCAT category, BSTR* name) noexcept {
    return com::guard([&] {
        return palette_answers::category_name(kTables, palette_rules::category_name_source::own_list, kNoCategories,
                                              category, 0, name);
    });
}

HRESULT predefined_strings(DISPID id, CALPOLESTR* strings, CADWORD* cookies) noexcept {
    return com::guard([&] {
        camera_resources_scope texts;
        return palette_answers::choices(kTables, id, [](int) { return true; }, strings, cookies);
    });
}

HRESULT predefined_value(DISPID id, DWORD cookie, VARIANT* value) noexcept {
    return com::guard([&] { return palette_answers::choice_value(kTables, id, cookie, value); });
}

}  // namespace camera_tool_palette
