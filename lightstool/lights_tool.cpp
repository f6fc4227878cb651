/*
 * Connects the palette's COM calls to the free functions that do the work. Loading, saving, the
 * click command and the property questions each go to their own module, and the settings held by
 * the tool are what they have in common. Answers that depend on the lighting units read the
 * drawing's state at the moment of the call.
 */
#include "lights_tool.h"

#include "lighting/photometric_drawing.h"
#include "common/scene_ui_functions.h"
#include "db/lights/XrDbLight.h"
#include "db/objects/XrDbObject.h"
#include "lights_tool_command.h"
#include "lights_tool_format.h"
#include "lights_tool_palette.h"

namespace {
// A flyout selection reloads the light type only.
constexpr int kReloadPositions[] = {1};
}  // namespace

// The newer interface also answers for the older id, so one pointer serves both. The tool's own
// entries stand ahead of the chained table of the template.
const com::qi_entry CLightsTool::interface_map[] = {
    com::entry<CLightsTool, ILightsTool2>(IID_ILightsTool2),
    com::entry<CLightsTool, ILightsTool2>(IID_ILightsTool),
    com::entry<CLightsTool, ILightsToolObject>(IID_ILightsToolObject),
    com::chain<CLightsTool, CLightsTool>(tool_entries()),
};

// The inner part is declared ahead of settings_ and so is built first: it may keep the tool's
// pointer but must not read the settings in its constructor.
CLightsTool::CLightsTool() : palette_part_(this) {}
CLightsTool::~CLightsTool() = default;

// The body runs inside the guard because the method is noexcept: an exception that got out of it
// would end the process.
STDMETHODIMP CLightsTool::Load(IUnknown* toolData) noexcept {
    return com::guard([&] { return lights_tool_format::load(*this, toolData); });
}
STDMETHODIMP CLightsTool::Save(IUnknown* toolData) noexcept {
    return com::guard([&] { return lights_tool_format::save(*this, toolData); });
}
HRESULT CLightsTool::run_command() { return run_lights_tool_command(settings_); }

// The scratch light carries what the photometric dialogs read: type, cone, web and intensity.
STDMETHODIMP CLightsTool::GetPreviewLight(XrDbObjectId* lightId) noexcept {
    // The result is written only at the end, so on E_FAIL the caller's id is untouched.
    return com::guard([&]() -> HRESULT {
        if (!lightId) return E_POINTER;
        auto get_temp_light = find_scene_ui(scene_ui::kGetTempLight);
        if (!get_temp_light) return E_FAIL;
        XrDbObjectId id;
        if (!get_temp_light(&id)) return E_FAIL;
        // An invalid id is not treated as an error: it is passed on with S_OK, and callers have to
        // test it. The same holds for a light that cannot be opened, whose values then stay as
        // they were.
        if (id.isValid()) {
            XrDbObjectPointer<XrDbLight> light(id, XrDb::kForWrite);
            if (light) {
                light->setLightType(settings_.light_type);
                light->setHotspotAndFalloff(settings_.hotspot, settings_.falloff);
                // Other types keep whatever web file the scratch light had.
                if (settings_.light_type == XrDbLight::kWebLight) light->setWebFile(settings_.web_file.c_str());
                light->setPhysicalIntensity(settings_.lamp_intensity);
                light->setPhysicalIntensityMethod(settings_.intensity_method);
                light->setIlluminanceDistance(settings_.illuminance_distance);
            }
        }
        *lightId = id;
        return S_OK;
    });
}

const VELO_OPMPROPMAP_ENTRY* CLightsTool::property_map() noexcept { return lights_tool_palette::property_map(); }
const PER_PROP_DISP_ENTRY* CLightsTool::property_display_map() noexcept {
    return lights_tool_palette::property_display_map();
}
// The span points at a constant with static lifetime, so it stays valid after the call.
std::span<const int> CLightsTool::reload_positions() noexcept { return kReloadPositions; }

HRESULT CLightsTool::tool_display_name(DISPID id, BSTR* name) { return lights_tool_palette::display_name(id, name); }
// The same property can be editable in one drawing and locked in another, so both the settings and
// the current lighting units go in.
HRESULT CLightsTool::tool_editable(DISPID id, BOOL* editable) {
    return lights_tool_palette::editable(settings_, is_photometric_drawing(), id, editable);
}
HRESULT CLightsTool::tool_show_property(DISPID id, BOOL* show) {
    return lights_tool_palette::show_property(settings_, is_photometric_drawing(), id, show);
}
HRESULT CLightsTool::tool_page_of(DISPID id, CLSID* page) { return lights_tool_palette::page_of(id, page); }
// The list may differ with the settings and units, but each cookie must be enough for
// tool_predefined_value(), which gets neither.
HRESULT CLightsTool::tool_predefined_strings(DISPID id, CALPOLESTR* strings, CADWORD* cookies) {
    return lights_tool_palette::predefined_strings(settings_, is_photometric_drawing(), id, strings, cookies);
}
HRESULT CLightsTool::tool_predefined_value(DISPID id, DWORD cookie, VARIANT* value) {
    return lights_tool_palette::predefined_value(id, cookie, value);
}
HRESULT CLightsTool::tool_category_of(DISPID id, PROPCAT* category) {
    return lights_tool_palette::category_of(id, category);
}
HRESULT CLightsTool::tool_category_name(PROPCAT category, BSTR* name) {
    return lights_tool_palette::category_name(category, name);
}
HRESULT CLightsTool::tool_parent_category(PROPCAT category, PROPCAT* parent) {
    return lights_tool_palette::parent_category(category, parent);
}
