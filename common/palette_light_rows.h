// What the light wrapper and the lights tool tell the Properties palette alike, for the DISPIDs
// of each: map rows, the light's own categories, the photometric and web rows' display, and the
// drop-downs (type, status, shadows, attenuation, shadow type, shadow-map size, shadow shape).
#pragma once
#include <windows.h>

#include <array>
#include <cstddef>

#include "opm/XrOpmTables.h"
#include "palette_tables.h"
#include "string_ids.h"

namespace light_rows {

constexpr long kGeneral = kOpmCategoryGeneral, kGeometry = kOpmCategoryGeometry;
constexpr long kAttenuation = 1, kShadowDetails = 2, kPhotometric = 3, kWeb = 4, kWebRotation = 5;

// A row of the property map: its name, category and page (a pop-up dialog class).
constexpr VELO_OPMPROPMAP_ENTRY row(UINT name, DISPID id, long category, UINT categoryName = 0,
                                    const CLSID* page = &GUID_NULL) {
    constexpr DWORD kRowFlags = 0x10000;
    return {name, id, category, categoryName, 0, 0, L"", kRowFlags, 0, &GUID_NULL, page, &IID_IDispatch, L""};
}

// The photometric, web and web-rotation categories stand under the host's general category.
inline constexpr CATEGORY_ENTRY kCategories[] = {
    {kPhotometric, strings::camera::kCategoryPhotometric, 0, kGeneral, 0},
    {kWeb, strings::camera::kCategoryWeb, 0, kGeneral, 0},
    {kWebRotation, strings::camera::kCategoryWebRotation, 0, kGeneral, 0},
    {-1, 0, 0, -1, -1},
};

struct display_rows {
    DISPID lamp_intensity, result_intensity, lamp_color, result_color, web_file, web_preview;
    long preview_height;  // rows of the web preview
};

// The property-display map of the photometric and web rows, with its end record.
constexpr std::array<PER_PROP_DISP_ENTRY, 7> display(const display_rows& r) {
    constexpr auto entry = [](DISPID id, const wchar_t* control, BOOL fullView, long height, long weight) {
        return PER_PROP_DISP_ENTRY{id, control, nullptr, -1, nullptr, -1, 0x80000008, fullView, height, weight};
    };
    return {{
        entry(r.lamp_intensity, L"XrPEXCtl.XrPePropertyEditorLightIntensity.17", FALSE, 1, 1),
        entry(r.result_intensity, nullptr, FALSE, 1, 2),
        entry(r.lamp_color, L"XrPEXCtl.XrPePropertyEditorLightLampColor.17", FALSE, 1, 3),
        entry(r.result_color, nullptr, FALSE, 1, 4),
        entry(r.web_file, L"XrPEXCtl.XrPePropertyEditorEditButton.16", FALSE, 1, 5),
        entry(r.web_preview, L"XrPEXCtl.XrPePropertyEditorLightWebPreview.17", TRUE, r.preview_height, 6),
        entry(-1, nullptr, FALSE, -1, -1),
    }};
}

// Conditions of the choices (0: always); the class answers them from its light.
enum condition : int {
    kDistantOnly = 1,  // the light is distant
    kPhotometricOnly,  // the drawing is photometric
    kNotDistant,       // the light is not distant
    kNotSpot,          // the light is not a spot light (whose shadows take only the rectangle and the disk)
};

struct choice_rows {
    DISPID light_type, status, shadows, attenuation_type, shadow_type, map_size, shadow_shape;
    choice_form named;   // how a type, attenuation or shadow-type cookie becomes the row's value
    choice_form on_off;  // the same for status and shadows
};

inline constexpr std::size_t kChoiceCount = 26;

constexpr std::array<palette_choice, kChoiceCount> choices(const choice_rows& r) {
    namespace S = strings::camera;
    constexpr auto number = choice_form::number, shape = choice_form::text_or_fail;
    return {{
        {r.light_type, 3, S::kLightTypeSpot, 0, r.named},
        {r.light_type, 2, S::kLightTypePoint, 0, r.named},
        {r.light_type, 1, S::kLightTypeDistant, kDistantOnly, r.named},
        {r.light_type, 10, S::kLightTypeWeb, kPhotometricOnly, r.named},
        {r.status, 1, S::kChoiceOn, 0, r.on_off},
        {r.status, 0, S::kChoiceOff, 0, r.on_off},
        {r.shadows, 1, S::kChoiceOn, 0, r.on_off},
        {r.shadows, 0, S::kChoiceOff, 0, r.on_off},
        {r.attenuation_type, 1, S::kAttenuationInverseLinear, 0, r.named},
        {r.attenuation_type, 2, S::kAttenuationInverseSquare, 0, r.named},
        {r.attenuation_type, 0, S::kAttenuationNone, 0, r.named},
        {r.shadow_type, 1, S::kShadowTypeSoftMapped, 0, r.named},
        {r.shadow_type, 0, S::kShadowTypeSharp, 0, r.named},
        {r.shadow_type, 2, S::kShadowTypeSoftSampled, kNotDistant, r.named},
        {r.map_size, 64, 0, 0, number},
        {r.map_size, 128, 0, 0, number},
        {r.map_size, 256, 0, 0, number},
        {r.map_size, 512, 0, 0, number},
        {r.map_size, 1024, 0, 0, number},
        {r.map_size, 2048, 0, 0, number},
        {r.map_size, 4096, 0, 0, number},
        {r.shadow_shape, 0, S::kShadowShapeLinear, kNotSpot, shape},
        {r.shadow_shape, 1, S::kShadowShapeRectangle, 0, shape},
        {r.shadow_shape, 2, S::kShadowShapeDisk, 0, shape},
        {r.shadow_shape, 3, S::kShadowShapeCylinder, kNotSpot, shape},
        {r.shadow_shape, 4, S::kShadowShapeSphere, kNotSpot, shape},
    }};
}

}  // namespace light_rows
