/*
 * Holds the constant data behind the camera's palette answers: rows with their categories, texts,
 * drop-down choices and X, Y, Z sub-rows, bundled into one object that tables() returns by
 * reference. A second table ties the four clipping texts to record flags; clipping_of searches it
 * by flags, put_Clipping in the wrapper by text.
 */
#include "camera_palette_tables.h"

#include "common/dispids.h"
#include "common/string_ids.h"

namespace camera_palette {
namespace {

namespace C = dispid::camera;
namespace S = strings::camera;

// These numbers tie a row of kPropertyMap to its text in kCategories, so both tables must agree on
// them.
constexpr long kCamera = 1, kClipping = 2;

constexpr VELO_OPMPROPMAP_ENTRY row(DISPID id, long category) {
    return {0, id, category, 0, 0, 0, L"", 0, 0, &GUID_NULL, &GUID_NULL, &IID_IDispatch, L""};
}

// The empty entry closes the list; new rows go before it.
const VELO_OPMPROPMAP_ENTRY kPropertyMap[] = {
    row(C::kName, kCamera),         row(C::kLocation, kCamera),   row(C::kTarget, kCamera),
    row(C::kLensLength, kCamera),   row(C::kFieldOfView, kCamera), row(C::kFrameHeight, kCamera),
    row(C::kFrameWidth, kCamera),   row(C::kRollAngle, kCamera),  row(C::kIsPlotable, kCamera),
    row(C::kFrontPlane, kClipping), row(C::kBackPlane, kClipping), row(C::kClipping, kClipping),
    row(kSpareRow, kCamera),        {},
};

// The camera has no categories, command buttons or property display of the host's kind.
const CATEGORY_ENTRY kNoCategories[] = {{-1, 0, 0, -1, -1}};
const CATCMDBTN_ENTRY kNoCommandButtons[] = {{-1, 0, 0, 0}};
const PER_PROP_DISP_ENTRY kNoPropertyDisplay[] = {{-1, nullptr, nullptr, -1, nullptr, -1, 0x80000008, FALSE, -1, -1}};

// Location and Target have no entry here; their texts are those of the sub-rows in kPoints.
constexpr palette_text kNames[] = {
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

constexpr palette_text kCategories[] = {
    {kCamera, S::kCameraCategoryCamera},
    {kClipping, S::kCameraCategoryClipping},
};

constexpr auto kText = choice_form::text;

// In list order; an unlisted cookie answers the empty text.
constexpr palette_choice kChoices[] = {
    {C::kClipping, 1, S::kClippingOff, 0, kText},
    {C::kClipping, 2, S::kClippingFrontOn, 0, kText},
    {C::kClipping, 3, S::kClippingBackOn, 0, kText},
    {C::kClipping, 4, S::kClippingFrontAndBackOn, 0, kText},
    {kSpareRow, 0, S::kCameraRow13ChoiceNo, 0, kText},
    {kSpareRow, 1, S::kCameraRow13ChoiceYes, 0, kText},
};

// User coordinates here match element_value and set_element_value, which convert from and to world
// coordinates.
constexpr palette_sub_rows kPoints[] = {
    {C::kLocation, S::kCameraLocationX, S::kCameraLocationY, S::kCameraLocationZ, sub_row_coordinates::user},
    {C::kTarget, S::kCameraTargetX, S::kCameraTargetY, S::kCameraTargetZ, sub_row_coordinates::user},
};

const palette_tables kTables{kPropertyMap, kNoCategories, kNoCommandButtons, kNoPropertyDisplay,
                             kChoices,     kPoints,       kNames,            kCategories};

// After the text come front, front at eye and back: choosing the third text writes false, false,
// true to the record.
constexpr clipping_state kStates[] = {
    {S::kClippingOff, false, false, false},
    {S::kClippingFrontOn, true, true, false},
    {S::kClippingBackOn, false, false, true},
    {S::kClippingFrontAndBackOn, true, true, true},
};

}  // namespace

const palette_tables& tables() { return kTables; }

// The entries have static storage, so put_Clipping can keep a pointer to one after its search and
// use it in the later write.
const std::span<const clipping_state> kClippingStates{kStates};

// The at-eye flag takes no part: front on and back off gives the second entry whatever that flag
// is.
const clipping_state* clipping_of(bool front_enabled, bool back_enabled) noexcept {
    for (const auto& s : kClippingStates)
        if (s.front == front_enabled && s.back == back_enabled) return &s;
    // The table covers the four pairs of flags; this keeps the result non-null should an entry be
    // removed.
    return &kClippingStates.front();
}

}  // namespace camera_palette
