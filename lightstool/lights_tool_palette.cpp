/*
 * Answers a property palette's questions about a lights tool: which rows exist, which are shown or
 * locked, and their names, categories and choices. Constant tables built from the light_rows
 * helpers describe the rows, and palette_answers or the XrOpm functions look them up. What depends
 * on the tool is decided by shown, locked and applies from the settings and the photometric flag
 * passed in. The module keeps no state and changes no settings.
 */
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

constexpr ids kIds = ids_named(dispid::lights_tool::kNames);

// The empty entry at the end closes the map. It must stay last, since property_map hands out a
// bare pointer without a length.
constexpr auto kPropertyMap = join(general_rows(kIds), attenuation_rows(kIds), photometric_rows(kIds),
                                   std::array{VELO_OPMPROPMAP_ENTRY{}});

constexpr auto kDisplayMap = display(kIds, 4);

const CATCMDBTN_ENTRY kNoCommandButtons[] = {{-1, 0, 0, 0}};

constexpr palette_text kCategoryNames[] = {
    {kAttenuation, S::kCategoryAttenuation}, {kShadowDetails, S::kCategoryShadowDetails},
    {kPhotometric, S::kCategoryPhotometric}, {kWeb, S::kCategoryWeb},
    {kWebRotation, S::kCategoryWebRotation},
};

// The type rows take the cookie itself; status and shadows answer their texts.
constexpr auto kChoices = choices(kIds, choice_form::cookie, choice_form::text);

const palette_tables kTables{kPropertyMap.data(), kCategories, kNoCommandButtons, kDisplayMap, kChoices, {}, {}, kCategoryNames};

// Tells whether a choice with this condition is offered at the moment; an unknown condition counts
// as unconditional.
bool applies(int condition, const lights_tool_settings& s, bool photometric) {
    switch (condition) {
    case light_rows::kDistantOnly: return s.light_type == 1;
    case light_rows::kPhotometricOnly: return photometric;
    case light_rows::kNotDistant: return s.light_type != 1;
    case light_rows::kNotSpot: return s.light_type != 3;
    default: return true;
    }
}

// Both ends are included, so the callers rely on the DISPIDs of a group being numbered without
// strangers in between.
bool in(DISPID id, DISPID first, DISPID last) { return id >= first && id <= last; }

// The DISPIDs a shadow shape hides under area-sampled shadows: radius, length, width.
bool hidden_by_shape(int shape, DISPID id) {
    // Mirrors kShapeSizes in lights_tool_area_shadow.cpp: a shape hides exactly the sizes its
    // element does not carry. Shape 3, for example, stores radius and length and hides the width.
    // A new shape needs an entry in both.
    switch (shape) {
    case 0: return id == D::kShadowRadius || id == D::kShadowWidth;
    case 1: return id == D::kShadowRadius;
    case 2:
    case 4: return id == D::kShadowLength || id == D::kShadowWidth;
    case 3: return id == D::kShadowWidth;
    default: return false;
    }
}

// Each rule can only hide a row, and a row that none of them hides is shown. With shadow type 2
// and shape 2, map size, softness, length and width go, while samples and radius stay.
bool shown(const lights_tool_settings& s, bool photometric, DISPID id) {
    if (id == D::kIlluminanceDistance || id >= 1281) return false;
    if (!photometric && in(id, D::kLampIntensity, D::kWebRotateZ)) return false;
    if ((s.light_type == 2 || s.light_type == 10) && (id == D::kHotSpot || id == D::kFallOff)) return false;
    if (s.light_type == 1 && (id == D::kHotSpot || id == D::kFallOff || in(id, D::kPlotGlyph, D::kEndLimit)))
        return false;
    // The web rows need both type 10 and a photometric drawing.
    if (!(s.light_type == 10 && photometric) && in(id, D::kWebFile, D::kWebRotateZ)) return false;
    if (s.shadow.type == 2) {
        if (id == D::kMapSize || id == D::kSoftness) return false;
        if (hidden_by_shape(s.shadow.shape, id)) return false;
    } else if (in(id, D::kShadowSamples, D::kShadowRadius) || id == D::kShadowLength || id == D::kShadowWidth) {
        return false;
    }
    return true;
}

// Locked rows can still be visible: shown decides about hiding, this only about editing.
bool locked(const lights_tool_settings& s, bool photometric, DISPID id) {
    // With shadows off, the rows from shadow type to softness are locked; the switch itself is not
    // in the range, so they can be turned on again.
    if (!s.shadow.on && in(id, D::kShadowType, D::kSoftness)) return true;
    if (s.shadow.on && s.shadow.type == 0 && in(id, D::kMapSize, D::kSoftness)) return true;
    // The type of a distant light cannot be changed in the palette.
    if (id == D::kLightType && s.light_type == 1) return true;
    if (photometric && (in(id, D::kAttenuationType, D::kEndLimit) || id == D::kResultIntensity || id == D::kResultColor))
        return true;
    // Start and end limit open up only when the attenuation uses limits. In a photometric drawing
    // the rule above has already locked them.
    if (!photometric && !s.attenuation.useLimits() && in(id, D::kStartLimit, D::kEndLimit)) return true;
    return false;
}

}  // namespace

const VELO_OPMPROPMAP_ENTRY* property_map() noexcept { return kPropertyMap.data(); }
const PER_PROP_DISP_ENTRY* property_display_map() noexcept { return kDisplayMap.data(); }

HRESULT display_name(DISPID id, BSTR* name) noexcept {
    return com::guard(
        [&] { return palette_answers::display_name(kTables, palette_rules::display_name_source::property_map, id, name); });
}

HRESULT editable(const lights_tool_settings& s, bool photometric, DISPID id, BOOL* editable) noexcept {
    // Writes only FALSE and never TRUE, so for an unlocked row the caller's own value stands. A
    // null pointer is accepted.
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
    // Looked up into a local, so the caller's page is untouched unless one is found. A row without
    // a page answers E_NOTIMPL even when page is null.
    CLSID found = GUID_NULL;
    if (XrOpmMapPropertyToPage(kPropertyMap.data(), id, &found) != S_OK) return E_NOTIMPL;
    if (!page) return E_POINTER;
    *page = found;
    return S_OK;
}

HRESULT category_of(DISPID id, PROPCAT* category) noexcept {
    return XrOpmMapPropertyToCategory(kPropertyMap.data(), id, category);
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
    // The result is S_OK either way, so a caller has to set parent beforehand to recognise a
    // category without one.
    PROPCAT found = 0;
    if (parent && XrOpmGetParentCategory(kCategories, category, &found) == S_OK) *parent = found;
    return S_OK;
}

HRESULT predefined_strings(const lights_tool_settings& s, bool photometric, DISPID id, CALPOLESTR* strings,
                           CADWORD* cookies) noexcept {
    return com::guard([&]() -> HRESULT {
        camera_resources_scope texts;
        // Binds the current settings and photometric flag, so the table lookup can test a
        // condition without knowing about lights.
        const auto applies_now = [&](int condition) { return applies(condition, s, photometric); };
        return palette_answers::choices(kTables, id, applies_now, strings, cookies);
    });
}

HRESULT predefined_value(DISPID id, DWORD cookie, VARIANT* value) noexcept {
    if (!value) return E_POINTER;
    return com::guard([&]() -> HRESULT {
        // Needed here as well as in predefined_strings, because some choices answer with their
        // text and not with the cookie.
        camera_resources_scope texts;
        return palette_answers::choice_value(kTables, id, cookie, value);
    });
}

}  // namespace lights_tool_palette
