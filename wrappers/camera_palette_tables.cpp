/*
 * Constant tables that tie dispatch ids and category numbers to string-resource ids, with small
 * linear searches over them. The arrays stay private to this translation unit and are reached
 * through the exported spans and the property map. Texts are held as ids, so whoever reads a row
 * has to load the string itself.
 */
#include "camera_palette_tables.h"

#include "common/dispids.h"
#include "common/string_ids.h"

namespace camera_palette {
namespace {

namespace C = dispid::camera;
namespace S = strings::camera;

constexpr long kCamera = 1, kClipping = 2;

constexpr VELO_OPMPROPMAP_ENTRY row(DISPID id, long category) {
    return {0, id, category, 0, 0, 0, L"", 0, 0, &GUID_NULL, &GUID_NULL, &IID_IDispatch, L""};
}


// Location and Target have no row here, so find() answers null for them; their texts are the
// per-axis ones in kPoints.
constexpr text_row kNames[] = {
    {C::kName, S::kCameraName},
    {C::kLensLength, S::kCameraLensLength},
    {C::kFieldOfView, S::kCameraFieldOfView},
    {C::kFrameHeight, S::kCameraFrameHeight},
    {C::kFrameWidth, S::kCameraFrameWidth},
    {C::kRollAngle, S::kCameraRollAngle},
    {C::kIsPlotable, S::kCameraPlottable},
    {C::kFrontPlane, S::kCameraFrontPlane},
    {C::kBackPlane, S::kCameraBackPlane},
    {C::kClipping, S::kCameraCategoryClipping},
    {kSpareRow, S::kCameraRow13Name},
    {dispid::host::kObjectName, S::kCameraCategoryCamera},
};

constexpr text_row kCategories[] = {
    {kCamera, S::kCameraCategoryCamera},
    {kClipping, S::kCameraCategoryClipping},
};

// The clipping cookies run from 1 in the order of kStates: cookie 3 carries the same text id as
// kStates[2]. put_Clipping accepts only texts listed in kStates, so a choice added here needs a
// state there too.
constexpr choice kChoiceRows[] = {
    {C::kClipping, 1, S::kClippingOff},
    {C::kClipping, 2, S::kClippingFrontOn},
    {C::kClipping, 3, S::kClippingBackOn},
    {C::kClipping, 4, S::kClippingFrontAndBackOn},
    {kSpareRow, 0, S::kCameraRow13ChoiceNo},
    {kSpareRow, 1, S::kCameraRow13ChoiceYes},
};

constexpr sub_rows kPoints[] = {
    {C::kLocation, S::kCameraLocationX, S::kCameraLocationY, S::kCameraLocationZ},
    {C::kTarget, S::kCameraTargetX, S::kCameraTargetY, S::kCameraTargetZ},
};

// Each front/back pair occurs exactly once, so clipping_of() finds a row for every combination of
// the two flags.
constexpr clipping_state kStates[] = {
    {S::kClippingOff, false, false, false},
    {S::kClippingFrontOn, true, true, false},
    {S::kClippingBackOn, false, false, true},
    {S::kClippingFrontAndBackOn, true, true, true},
};

}  // namespace

const VELO_OPMPROPMAP_ENTRY kPropertyMap[] = {
    row(C::kName, kCamera),         row(C::kLocation, kCamera),   row(C::kTarget, kCamera),
    row(C::kLensLength, kCamera),   row(C::kFieldOfView, kCamera), row(C::kFrameHeight, kCamera),
    row(C::kFrameWidth, kCamera),   row(C::kRollAngle, kCamera),  row(C::kIsPlotable, kCamera),
    row(C::kFrontPlane, kClipping), row(C::kBackPlane, kClipping), row(C::kClipping, kClipping),
    row(kSpareRow, kCamera),        {},
};
const std::span<const text_row> kDisplayNames{kNames};
const std::span<const text_row> kCategoryNames{kCategories};
const std::span<const choice> kChoices{kChoiceRows};
const std::span<const sub_rows> kSubRows{kPoints};
const std::span<const clipping_state> kClippingStates{kStates};

// Answers a pointer into the static table, or null when no row has the id. For kCategoryNames the
// id is the category number.
const text_row* find(std::span<const text_row> rows, DISPID id) noexcept {
    for (const auto& r : rows)
        if (r.id == id) return &r;
    return nullptr;
}

const sub_rows* sub_rows_of(DISPID id) noexcept {
    for (const auto& r : kSubRows)
        if (r.id == id) return &r;
    return nullptr;
}

// The at-eye flag takes no part in the match: (true, false) gives the second row whatever the
// record holds for it.
const clipping_state* clipping_of(bool front_enabled, bool back_enabled) noexcept {
    for (const auto& s : kClippingStates)
        if (s.front == front_enabled && s.back == back_enabled) return &s;
    return &kClippingStates.front();
}

}  // namespace camera_palette
