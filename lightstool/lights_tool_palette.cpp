#include "lights_tool_palette.h"

#include <string>

#include "VodozEZI.h"
#include "com/hresult.h"
#include "com/owners.h"
#include "common/camera_resources.h"
#include "common/dispids.h"
#include "common/palette_answers.h"
#include "common/palette_light_rows.h"
#include "common/string_ids.h"

namespace lights_tool_palette {
namespace {

namespace D = dispid::lights_tool;
namespace S = strings::camera;

using namespace light_rows;  // map rows and category numbers

const VELO_OPMPROPMAP_ENTRY kPropertyMap[] = {
    row(S::kLightTypeRow, D::kLightType, kGeneral),
    row(S::kLightStatus, D::kStatus, kGeneral),
    row(S::kLightShadows, D::kShadows, kGeneral),
    row(S::kLightHotspot, D::kHotSpot, kGeneral),
    row(S::kLightFalloff, D::kFallOff, kGeneral),
    row(S::kLightIntensity, D::kIntensity, kGeneral),
    row(S::kLightColor, D::kColor, kGeneral),
    row(S::kLightPlotGlyph, D::kPlotGlyph, kGeneral),
    row(S::kLightTypeRow, D::kAttenuationType, kAttenuation, S::kCategoryAttenuation),
    row(S::kLightUseLimits, D::kUseLimits, kAttenuation, S::kCategoryAttenuation),
    row(S::kLightStartLimit, D::kStartLimit, kAttenuation, S::kCategoryAttenuation),
    row(S::kLightEndLimit, D::kEndLimit, kAttenuation, S::kCategoryAttenuation),
    row(S::kLightTypeRow, D::kShadowType, kShadowDetails, S::kCategoryShadowDetails),
    row(S::kLightMapSize, D::kMapSize, kShadowDetails, S::kCategoryShadowDetails),
    row(S::kLightSoftness, D::kSoftness, kShadowDetails, S::kCategoryShadowDetails),
    row(S::kLightLampIntensity, D::kLampIntensity, kPhotometric, 0, &CLSID_IntensityPropertyDialog),
    row(S::kLightResultIntensity, D::kResultIntensity, kPhotometric, S::kCategoryPhotometric),
    row(S::kLightLampColor, D::kLampColor, kPhotometric, 0, &CLSID_LampColorPropertyDialog),
    row(S::kLightResultColor, D::kResultColor, kPhotometric, S::kCategoryPhotometric),
    row(S::kLightWebFile, D::kWebFile, kWeb, 0, &CLSID_WebFilePropertyDialog),
    row(0, D::kWebPreview, kWeb, S::kCategoryWeb),
    row(S::kLightWebRotateX, D::kWebRotateX, kWebRotation, S::kCategoryWebRotation),
    row(S::kLightWebRotateY, D::kWebRotateY, kWebRotation, S::kCategoryWebRotation),
    row(S::kLightWebRotateZ, D::kWebRotateZ, kWebRotation, S::kCategoryWebRotation),
    row(S::kLightHasTarget, D::kHasTarget, kGeometry),
    row(S::kLightShadowSamples, D::kShadowSamples, kShadowDetails),
    row(S::kLightShadowVisible, D::kShadowVisible, kShadowDetails),
    row(S::kLightShadowShape, D::kShadowShape, kShadowDetails),
    row(S::kLightShadowRadius, D::kShadowRadius, kShadowDetails),
    row(S::kLightShadowLength, D::kShadowLength, kShadowDetails),
    row(S::kLightShadowWidth, D::kShadowWidth, kShadowDetails),
    {0, 0, 0, 0, 0, 0, nullptr, 0, 0, nullptr, nullptr, nullptr, nullptr},
};

constexpr auto kDisplayMap = display({D::kLampIntensity, D::kResultIntensity, D::kLampColor, D::kResultColor,
                                      D::kWebFile, D::kWebPreview, 4});

const CATCMDBTN_ENTRY kNoCommandButtons[] = {{-1, 0, 0, 0}};

constexpr palette_text kCategoryNames[] = {
    {kAttenuation, S::kCategoryAttenuation}, {kShadowDetails, S::kCategoryShadowDetails},
    {kPhotometric, S::kCategoryPhotometric}, {kWeb, S::kCategoryWeb},
    {kWebRotation, S::kCategoryWebRotation},
};

// The type rows take the cookie itself; status and shadows answer their texts.
constexpr auto kChoices = light_rows::choices({D::kLightType, D::kStatus, D::kShadows, D::kAttenuationType, D::kShadowType,
                                             D::kMapSize, D::kShadowShape, choice_form::cookie, choice_form::text});

const palette_tables kTables{kPropertyMap, kCategories, kNoCommandButtons, kDisplayMap, kChoices, {}, {}, kCategoryNames};

bool applies(int condition, const lights_tool_settings& s, bool photometric) {
    switch (condition) {
    case light_rows::kDistantOnly: return s.light_type == 1;
    case light_rows::kPhotometricOnly: return photometric;
    case light_rows::kNotDistant: return s.light_type != 1;
    case light_rows::kNotSpot: return s.light_type != 3;
    default: return true;
    }
}

bool in(DISPID id, DISPID first, DISPID last) { return id >= first && id <= last; }

// The DISPIDs a shadow shape hides under area-sampled shadows: radius, length, width.
bool hidden_by_shape(int shape, DISPID id) {
    switch (shape) {
    case 0: return id == D::kShadowRadius || id == D::kShadowWidth;
    case 1: return id == D::kShadowRadius;
    case 2:
    case 4: return id == D::kShadowLength || id == D::kShadowWidth;
    case 3: return id == D::kShadowWidth;
    default: return false;
    }
}

bool shown(const lights_tool_settings& s, bool photometric, DISPID id) {
    if (id == D::kIlluminanceDistance || id >= 1281) return false;
    if (!photometric && in(id, D::kLampIntensity, D::kWebRotateZ)) return false;
    if ((s.light_type == 2 || s.light_type == 10) && (id == D::kHotSpot || id == D::kFallOff)) return false;
    if (s.light_type == 1 && (id == D::kHotSpot || id == D::kFallOff || in(id, D::kPlotGlyph, D::kEndLimit)))
        return false;
    if (!(s.light_type == 10 && photometric) && in(id, D::kWebFile, D::kWebRotateZ)) return false;
    if (s.shadow.type == 2) {
        if (id == D::kMapSize || id == D::kSoftness) return false;
        if (hidden_by_shape(s.shadow.shape, id)) return false;
    } else if (in(id, D::kShadowSamples, D::kShadowRadius) || id == D::kShadowLength || id == D::kShadowWidth) {
        return false;
    }
    return true;
}

bool locked(const lights_tool_settings& s, bool photometric, DISPID id) {
    if (!s.shadow.on && in(id, D::kShadowType, D::kSoftness)) return true;
    if (s.shadow.on && s.shadow.type == 0 && in(id, D::kMapSize, D::kSoftness)) return true;
    if (id == D::kLightType && s.light_type == 1) return true;
    if (photometric && (in(id, D::kAttenuationType, D::kEndLimit) || id == D::kResultIntensity || id == D::kResultColor))
        return true;
    if (!photometric && !s.attenuation.useLimits() && in(id, D::kStartLimit, D::kEndLimit)) return true;
    return false;
}

}  // namespace

const VELO_OPMPROPMAP_ENTRY* property_map() noexcept { return kPropertyMap; }
const PER_PROP_DISP_ENTRY* property_display_map() noexcept { return kDisplayMap.data(); }

HRESULT display_name(DISPID id, BSTR* name) noexcept {
    return com::guard(
        [&] { return palette_answers::display_name(kTables, palette_rules::display_name_source::property_map, id, name); });
}

HRESULT editable(const lights_tool_settings& s, bool photometric, DISPID id, BOOL* editable) noexcept {
    if (editable && locked(s, photometric, id)) *editable = FALSE;
    return S_OK;
}

HRESULT show_property(const lights_tool_settings& s, bool photometric, DISPID id, BOOL* show) noexcept {
    if (!show) return E_POINTER;
    *show = shown(s, photometric, id) ? TRUE : FALSE;
    return S_OK;
}

// Only a row with a page of its own in the map answers.
HRESULT page_of(DISPID id, CLSID* page) noexcept {
    CLSID found = GUID_NULL;
    if (XrOpmMapPropertyToPage(kPropertyMap, id, &found) != S_OK) return E_NOTIMPL;
    if (!page) return E_POINTER;
    *page = found;
    return S_OK;
}

HRESULT category_of(DISPID id, PROPCAT* category) noexcept {
    return XrOpmMapPropertyToCategory(kPropertyMap, id, category);
}

HRESULT category_name(PROPCAT category, BSTR* name) noexcept {
    if (!name) return E_POINTER;
    return com::guard([&] {
        return palette_answers::category_name(kTables, palette_rules::category_name_source::own_list_then_map,
                                              kCategories, category, 0, name);
    });
}

// A category without a parent in the list leaves the output as passed.
HRESULT parent_category(PROPCAT category, PROPCAT* parent) noexcept {
    PROPCAT found = 0;
    if (parent && XrOpmGetParentCategory(kCategories, category, &found) == S_OK) *parent = found;
    return S_OK;
}

HRESULT predefined_strings(const lights_tool_settings& s, bool photometric, DISPID id, CALPOLESTR* strings,
                           CADWORD* cookies) noexcept {
    return com::guard([&]() -> HRESULT {
        camera_resources_scope texts;
        const auto applies_now = [&](int condition) { return applies(condition, s, photometric); };
        return palette_answers::choices(kTables, id, applies_now, strings, cookies);
    });
}

HRESULT predefined_value(DISPID id, DWORD cookie, VARIANT* value) noexcept {
    if (!value) return E_POINTER;
    return com::guard([&]() -> HRESULT {
        camera_resources_scope texts;
        return palette_answers::choice_value(kTables, id, cookie, value);
    });
}

}  // namespace lights_tool_palette
