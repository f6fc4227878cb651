#include "lights_tool_palette.h"

#include <string>

#include "VodozEZI.h"
#include "com/hresult.h"
#include "com/owners.h"
#include "common/camera_resources.h"
#include "common/dispids.h"
#include "common/palette_lists.h"
#include "lighting/shadow_shapes.h"
#include "common/string_ids.h"

namespace lights_tool_palette {
namespace {

namespace D = dispid::lights_tool;
namespace S = strings::camera;

constexpr DWORD kRowFlags = 0x10000;
constexpr long kGeneral = kOpmCategoryGeneral, kGeometry = kOpmCategoryGeometry;
constexpr long kAttenuation = 1, kShadowDetails = 2, kPhotometric = 3, kWeb = 4, kWebRotation = 5;

constexpr VELO_OPMPROPMAP_ENTRY row(UINT name, DISPID id, long category, UINT categoryName = 0,
                                    const CLSID* page = &GUID_NULL) {
    return {name, id, category, categoryName, 0, 0, L"", kRowFlags, 0, &GUID_NULL, page, &IID_IDispatch, L""};
}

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

constexpr PER_PROP_DISP_ENTRY display(DISPID id, const wchar_t* control, BOOL fullView, long height, long weight) {
    return {id, control, nullptr, -1, nullptr, -1, 0x80000008, fullView, height, weight};
}

const PER_PROP_DISP_ENTRY kDisplayMap[] = {
    display(D::kLampIntensity, L"XrPEXCtl.XrPePropertyEditorLightIntensity.17", FALSE, 1, 1),
    display(D::kResultIntensity, nullptr, FALSE, 1, 2),
    display(D::kLampColor, L"XrPEXCtl.XrPePropertyEditorLightLampColor.17", FALSE, 1, 3),
    display(D::kResultColor, nullptr, FALSE, 1, 4),
    display(D::kWebFile, L"XrPEXCtl.XrPePropertyEditorEditButton.16", FALSE, 1, 5),
    display(D::kWebPreview, L"XrPEXCtl.XrPePropertyEditorLightWebPreview.17", TRUE, 4, 6),
    display(-1, nullptr, FALSE, 0, 0),
};

struct category_text {
    PROPCAT category;
    unsigned text_id;
};
constexpr category_text kCategoryNames[] = {
    {kAttenuation, S::kCategoryAttenuation}, {kShadowDetails, S::kCategoryShadowDetails},
    {kPhotometric, S::kCategoryPhotometric}, {kWeb, S::kCategoryWeb},
    {kWebRotation, S::kCategoryWebRotation},
};

struct page_row {
    DISPID id;
    const CLSID* page;
};
const page_row kPages[] = {
    {D::kWebFile, &CLSID_WebFilePropertyDialog},
    {D::kLampIntensity, &CLSID_IntensityPropertyDialog},
    {D::kLampColor, &CLSID_LampColorPropertyDialog},
};

// When a drop-down entry applies.
enum class when { always, distant, photometric, not_distant };

struct choice {
    DISPID id;
    DWORD cookie;
    unsigned text_id;
    when condition;
};
constexpr choice kChoices[] = {
    {D::kLightType, 3, S::kLightTypeSpot, when::always},
    {D::kLightType, 2, S::kLightTypePoint, when::always},
    {D::kLightType, 1, S::kLightTypeDistant, when::distant},
    {D::kLightType, 10, S::kLightTypeWeb, when::photometric},
    {D::kStatus, 1, S::kChoiceOn, when::always},
    {D::kStatus, 0, S::kChoiceOff, when::always},
    {D::kShadows, 1, S::kChoiceOn, when::always},
    {D::kShadows, 0, S::kChoiceOff, when::always},
    {D::kAttenuationType, 1, S::kAttenuationInverseLinear, when::always},
    {D::kAttenuationType, 2, S::kAttenuationInverseSquare, when::always},
    {D::kAttenuationType, 0, S::kAttenuationNone, when::always},
    {D::kShadowType, 1, S::kShadowTypeSoftMapped, when::always},
    {D::kShadowType, 0, S::kShadowTypeSharp, when::always},
    {D::kShadowType, 2, S::kShadowTypeSoftSampled, when::not_distant},
};
constexpr DWORD kMapSizes[] = {64, 128, 256, 512, 1024, 2048, 4096};

bool applies(when condition, const lights_tool_settings& s, bool photometric) {
    switch (condition) {
    case when::distant: return s.light_type == 1;
    case when::photometric: return photometric;
    case when::not_distant: return s.light_type != 1;
    default: return true;
    }
}

bool in(DISPID id, DISPID first, DISPID last) { return id >= first && id <= last; }

HRESULT resource_bstr(unsigned text_id, BSTR* out) {
    camera_resources_scope texts;
    *out = com::make_bstr(camera_resources_scope::text(text_id).str()).release();
    return S_OK;
}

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
const PER_PROP_DISP_ENTRY* property_display_map() noexcept { return kDisplayMap; }

HRESULT display_name(DISPID id, BSTR* name) noexcept {
    return com::guard([&] {
        camera_resources_scope texts;
        return XrOpmGetDisplayName(camera_resource_library(), kPropertyMap, id, name);
    });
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

HRESULT page_of(DISPID id, CLSID* page) noexcept {
    for (const page_row& r : kPages)
        if (r.id == id) {
            if (!page) return E_POINTER;
            *page = *r.page;
            return S_OK;
        }
    return E_NOTIMPL;
}

HRESULT category_of(DISPID id, PROPCAT* category) noexcept {
    return XrOpmMapPropertyToCategory(kPropertyMap, id, category);
}

HRESULT category_name(PROPCAT category, BSTR* name) noexcept {
    if (!name) return E_POINTER;
    return com::guard([&]() -> HRESULT {
        for (const category_text& c : kCategoryNames)
            if (c.category == category) return resource_bstr(c.text_id, name);
        camera_resources_scope texts;
        return XrOpmGetCategoryName(camera_resource_library(), kPropertyMap, category, 0, name);
    });
}

HRESULT parent_category(PROPCAT category, PROPCAT* parent) noexcept {
    if (parent && (category == kPhotometric || category == kWeb || category == kWebRotation)) *parent = kGeneral;
    return S_OK;
}

HRESULT predefined_strings(const lights_tool_settings& s, bool photometric, DISPID id, CALPOLESTR* strings,
                           CADWORD* cookies) noexcept {
    return com::guard([&]() -> HRESULT {
        palette_list list;
        if (id == D::kMapSize) {
            for (DWORD size : kMapSizes) list.emplace_back(std::to_wstring(size), size);
        } else if (id == D::kShadowShape) {
            for (const auto& shape : shadow_shapes::kTable) {
                if (s.light_type == 3 && shape.number != 1 && shape.number != 2) continue;
                std::wstring text;
                if (shadow_shapes::display_text(shape.number, text))
                    list.emplace_back(text, static_cast<DWORD>(shape.number));
            }
        } else {
            camera_resources_scope texts;
            bool listed = false;
            for (const choice& c : kChoices) {
                if (c.id != id) continue;
                listed = true;
                if (applies(c.condition, s, photometric))
                    list.emplace_back(camera_resources_scope::text(c.text_id).str(), c.cookie);
            }
            if (!listed) return S_FALSE;
        }
        return hand_out_list(list, strings, cookies);
    });
}

HRESULT predefined_value(DISPID id, DWORD cookie, VARIANT* value) noexcept {
    if (!value) return E_POINTER;
    return com::guard([&]() -> HRESULT {
        switch (id) {
        case D::kLightType:
        case D::kAttenuationType:
        case D::kShadowType:
            VariantClear(value);
            V_VT(value) = VT_I4;
            V_I4(value) = static_cast<LONG>(cookie);
            return S_OK;
        case D::kStatus:
        case D::kShadows: {
            if (cookie > 1) return text_value(L"", value);
            camera_resources_scope texts;
            return text_value(camera_resources_scope::text(cookie ? S::kChoiceOn : S::kChoiceOff).str(), value);
        }
        case D::kMapSize: return text_value(std::to_wstring(cookie), value);
        case D::kShadowShape: {
            std::wstring text;
            if (!shadow_shapes::display_text(static_cast<int>(cookie), text)) return E_FAIL;
            return text_value(text, value);
        }
        default: return S_FALSE;
        }
    });
}

}  // namespace lights_tool_palette
