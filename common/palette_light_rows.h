// What the light wrapper and the lights tool tell the Properties palette alike, for the DISPIDs
// of each: map rows, the light's own categories, the photometric and web rows' display, and the
// drop-downs (type, status, shadows, attenuation, shadow type, shadow-map size, shadow shape).
#pragma once
#include <windows.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "VodozEZI.h"
#include "dispids.h"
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

// The DISPIDs a class gives the light's rows.
struct ids {
    DISPID light_type, status, shadows, hot_spot, fall_off, intensity, color, plot_glyph;
    DISPID attenuation_type, use_limits, start_limit, end_limit, shadow_type, map_size, softness;
    DISPID lamp_intensity, result_intensity, lamp_color, result_color, web_file, web_preview;
    DISPID web_rotate_x, web_rotate_y, web_rotate_z, has_target;
    DISPID shadow_samples, shadow_visible, shadow_shape, shadow_radius, shadow_length, shadow_width;

    constexpr bool operator==(const ids&) const = default;
};

// The DISPIDs of the light's rows, by their property names in a class's table of names (a name
// the table misses does not compile).
template <std::size_t N>
constexpr ids ids_named(const dispid::dispid_name (&names)[N]) {
    const auto id = [&](std::wstring_view name) {
        for (const dispid::dispid_name& n : names)
            if (name == n.name) return n.id;
        throw "a light row's property is not in the table";
    };
    return {
        id(L"LightType"),       id(L"Status"),          id(L"Shadows"),       id(L"HotSpot"),
        id(L"FallOff"),         id(L"Intensity"),       id(L"Color"),         id(L"PlotGlyph"),
        id(L"AttenuationType"), id(L"UseLimits"),       id(L"StartLimit"),    id(L"EndLimit"),
        id(L"ShadowType"),      id(L"MapSize"),         id(L"Softness"),      id(L"LampIntensity"),
        id(L"ResultIntensity"), id(L"LampColor"),       id(L"ResultColor"),   id(L"WebFile"),
        id(L"WebPreview"),      id(L"WebRotateX"),      id(L"WebRotateY"),    id(L"WebRotateZ"),
        id(L"HasTarget"),       id(L"ShadowSamples"),   id(L"ShadowVisible"), id(L"ShadowShape"),
        id(L"ShadowRadius"),    id(L"ShadowLength"),    id(L"ShadowWidth"),
    };
}

// The tables a class puts together from the pieces below, in order.
template <class T, std::size_t... N>
constexpr std::array<T, (N + ...)> join(const std::array<T, N>&... parts) {
    std::array<T, (N + ...)> all{};
    auto at = all.begin();
    ((at = std::copy(parts.begin(), parts.end(), at)), ...);
    return all;
}

// The map's general rows: type to glyph plotting.
constexpr std::array<VELO_OPMPROPMAP_ENTRY, 8> general_rows(const ids& d) {
    namespace S = strings::camera;
    return {{
        row(S::kLightTypeRow, d.light_type, kGeneral),
        row(S::kLightStatus, d.status, kGeneral),
        row(S::kLightShadows, d.shadows, kGeneral),
        row(S::kLightHotspot, d.hot_spot, kGeneral),
        row(S::kLightFalloff, d.fall_off, kGeneral),
        row(S::kLightIntensity, d.intensity, kGeneral),
        row(S::kLightColor, d.color, kGeneral),
        row(S::kLightPlotGlyph, d.plot_glyph, kGeneral),
    }};
}

// The map's attenuation and shadow-map rows.
constexpr std::array<VELO_OPMPROPMAP_ENTRY, 7> attenuation_rows(const ids& d) {
    namespace S = strings::camera;
    return {{
        row(S::kLightTypeRow, d.attenuation_type, kAttenuation, S::kCategoryAttenuation),
        row(S::kLightUseLimits, d.use_limits, kAttenuation, S::kCategoryAttenuation),
        row(S::kLightStartLimit, d.start_limit, kAttenuation, S::kCategoryAttenuation),
        row(S::kLightEndLimit, d.end_limit, kAttenuation, S::kCategoryAttenuation),
        row(S::kLightTypeRow, d.shadow_type, kShadowDetails, S::kCategoryShadowDetails),
        row(S::kLightMapSize, d.map_size, kShadowDetails, S::kCategoryShadowDetails),
        row(S::kLightSoftness, d.softness, kShadowDetails, S::kCategoryShadowDetails),
    }};
}

// The map's photometric, web, target and area-shadow rows.
constexpr std::array<VELO_OPMPROPMAP_ENTRY, 16> photometric_rows(const ids& d) {
    namespace S = strings::camera;
    return {{
        row(S::kLightLampIntensity, d.lamp_intensity, kPhotometric, 0, &CLSID_IntensityPropertyDialog),
        row(S::kLightResultIntensity, d.result_intensity, kPhotometric, S::kCategoryPhotometric),
        row(S::kLightLampColor, d.lamp_color, kPhotometric, 0, &CLSID_LampColorPropertyDialog),
        row(S::kLightResultColor, d.result_color, kPhotometric, S::kCategoryPhotometric),
        row(S::kLightWebFile, d.web_file, kWeb, 0, &CLSID_WebFilePropertyDialog),
        row(0, d.web_preview, kWeb, S::kCategoryWeb),
        row(S::kLightWebRotateX, d.web_rotate_x, kWebRotation, S::kCategoryWebRotation),
        row(S::kLightWebRotateY, d.web_rotate_y, kWebRotation, S::kCategoryWebRotation),
        row(S::kLightWebRotateZ, d.web_rotate_z, kWebRotation, S::kCategoryWebRotation),
        row(S::kLightHasTarget, d.has_target, kGeometry),
        row(S::kLightShadowSamples, d.shadow_samples, kShadowDetails),
        row(S::kLightShadowVisible, d.shadow_visible, kShadowDetails),
        row(S::kLightShadowShape, d.shadow_shape, kShadowDetails),
        row(S::kLightShadowRadius, d.shadow_radius, kShadowDetails),
        row(S::kLightShadowLength, d.shadow_length, kShadowDetails),
        row(S::kLightShadowWidth, d.shadow_width, kShadowDetails),
    }};
}

// The photometric, web and web-rotation categories stand under the host's general category.
inline constexpr CATEGORY_ENTRY kCategories[] = {
    {kPhotometric, strings::camera::kCategoryPhotometric, 0, kGeneral, 0},
    {kWeb, strings::camera::kCategoryWeb, 0, kGeneral, 0},
    {kWebRotation, strings::camera::kCategoryWebRotation, 0, kGeneral, 0},
    {-1, 0, 0, -1, -1},
};

// The property-display map of the photometric and web rows, with its end record; the web preview
// is `preview_height` rows high.
constexpr std::array<PER_PROP_DISP_ENTRY, 7> display(const ids& r, long preview_height) {
    constexpr auto entry = [](DISPID id, const wchar_t* control, BOOL fullView, long height, long weight) {
        return PER_PROP_DISP_ENTRY{id, control, nullptr, -1, nullptr, -1, 0x80000008, fullView, height, weight};
    };
    return {{
        entry(r.lamp_intensity, L"XrPEXCtl.XrPePropertyEditorLightIntensity.17", FALSE, 1, 1),
        entry(r.result_intensity, nullptr, FALSE, 1, 2),
        entry(r.lamp_color, L"XrPEXCtl.XrPePropertyEditorLightLampColor.17", FALSE, 1, 3),
        entry(r.result_color, nullptr, FALSE, 1, 4),
        entry(r.web_file, L"XrPEXCtl.XrPePropertyEditorEditButton.16", FALSE, 1, 5),
        entry(r.web_preview, L"XrPEXCtl.XrPePropertyEditorLightWebPreview.17", TRUE, preview_height, 6),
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


inline constexpr std::size_t kChoiceCount = 26;

// `named`: how a type, attenuation or shadow-type cookie becomes the row's value; `on_off`: the
// same for status and shadows.
constexpr std::array<palette_choice, kChoiceCount> choices(const ids& r, choice_form named, choice_form on_off) {
    namespace S = strings::camera;
    constexpr auto number = choice_form::number, shape = choice_form::text_or_fail;
    return {{
        {r.light_type, 3, S::kLightTypeSpot, 0, named},
        {r.light_type, 2, S::kLightTypePoint, 0, named},
        {r.light_type, 1, S::kLightTypeDistant, kDistantOnly, named},
        {r.light_type, 10, S::kLightTypeWeb, kPhotometricOnly, named},
        {r.status, 1, S::kChoiceOn, 0, on_off},
        {r.status, 0, S::kChoiceOff, 0, on_off},
        {r.shadows, 1, S::kChoiceOn, 0, on_off},
        {r.shadows, 0, S::kChoiceOff, 0, on_off},
        {r.attenuation_type, 1, S::kAttenuationInverseLinear, 0, named},
        {r.attenuation_type, 2, S::kAttenuationInverseSquare, 0, named},
        {r.attenuation_type, 0, S::kAttenuationNone, 0, named},
        {r.shadow_type, 1, S::kShadowTypeSoftMapped, 0, named},
        {r.shadow_type, 0, S::kShadowTypeSharp, 0, named},
        {r.shadow_type, 2, S::kShadowTypeSoftSampled, kNotDistant, named},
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
