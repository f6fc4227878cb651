/*
 * Makes one light in the drawing from a tool's settings. The run first checks for a working
 * database, the scene UI module and a current model space, then asks the user its questions, and
 * only after that builds a light. The light's values travel in two groups: new_light sets the
 * first on the object before it is placed, and after_append_values collects the rest for
 * append_light. Until that last call a unique_ptr owns the light, so a refusal or a cancelled
 * placement simply destroys it.
 */
#include "lights_tool_command.h"

#include <memory>
#include <string>

#include "com/hresult.h"
#include "common/camera_resources.h"
#include "lighting/photometric_drawing.h"
#include "common/string_ids.h"
#include "db/environment/XrDbHostApplicationServices.h"
#include "db/lights/XrDbLight.h"
#include "ed/XrEdResbuf.h"
#include "ed/XrEdUser.h"
#include "light_append.h"
#include "light_placement.h"
#include "light_warning_functions.h"
#include "rx/xrrx_modules.h"
#include "scene/LightingUtil.h"
#include "sceneui/XrSceneUI.h"

namespace {

constexpr UINT kYesNoCancelQuestion = MB_YESNOCANCEL | MB_ICONQUESTION;

int message_box(unsigned id, UINT type) {
    // Must stay alive while the text is loaded and shown.
    camera_resources_scope texts;
    return xredMessageBox(xredGetMainWindow(), camera_resources_scope::text(id).kwszPtr(), nullptr, type);
}

// A cvport value of 1 means paper space. The value is accepted as a short or a long; a failed read
// or another type counts as model space, so the command goes on.
bool paper_space_current() {
    resbuf rb{};
    if (xredGetVar(L"cvport", &rb) != RTNORM) return false;
    if (rb.restype == RTSHORT) return rb.resval.rint == 1;
    if (rb.restype == RTLONG) return rb.resval.rlong == 1;
    return false;
}

void switch_to_photometric() {
    resbuf rb{};
    rb.restype = RTSHORT;
    rb.resval.rint = 2;
    xredSetVar(L"LIGHTINGUNITS", &rb);
}

// The warnings and the question that come before a light is made; false stops the command.
bool confirmed(const lights_tool_settings& s) {
    // The order matters to the user: the distant light warning, then the question about units,
    // then the sun warning. A dialog function that cannot be found stops the command just like a
    // cancel.
    if (s.light_type == XrDbLight::kDistantLight && is_photometric_drawing()) {
        const auto warn = find_scene_ui(scene_ui::kPopupDistantWarningDlg);
        if (!warn) return false;
        const int answer = warn();
        if (answer == IDNO || answer == IDCANCEL) return false;
    }
    if (s.photometry_loaded && !is_photometric_drawing()) {
        const int answer = message_box(strings::camera::kLightSwitchToPhotometric, kYesNoCancelQuestion);
        if (answer == IDCANCEL) return false;
        // No is a valid answer too: the light is made and the drawing keeps its lighting units.
        if (answer == IDYES) switch_to_photometric();
    }
    const auto sun = find_scene_ui(scene_ui::kPopupSunWarningDlg);
    return sun && sun() != IDCANCEL;
}

std::unique_ptr<XrDbLight> new_light(const lights_tool_settings& s) {
    auto light = std::make_unique<XrDbLight>();
    light->setLightType(s.light_type);
    light->setOn(s.on);
    light->setPlottable(s.plot_glyph);
    light->setLightColor(s.color);
    light->setLightAttenuation(s.attenuation);
    light->setHotspotAndFalloff(s.hotspot, s.falloff);
    light->setIntensity(s.intensity);
    std::wstring layer;
    // When no lights layer is available the light keeps the layer it was constructed with.
    if (LightingUtil::getLightsLayer(layer) == Xr::eOk) light->setLayer(layer.c_str());
    return light;
}

light_after_append after_append_values(const lights_tool_settings& s, const XrDbLight& light) {
    light_after_append v;
    v.lamp_color_type = s.lamp_color_type;
    v.lamp_color_temp = s.kelvin;
    v.lamp_color_preset = s.lamp_preset;
    v.web_file = s.web_file;
    v.web_rotation = XrGeVector3d(s.web_rotation[0], s.web_rotation[1], s.web_rotation[2]);
    v.physical_intensity_method = s.intensity_method;
    v.physical_intensity = s.lamp_intensity;
    // Starts from the parameters the light already has, which is why this function needs the light
    // as well as the settings.
    v.shadow = s.shadow.for_light(light.shadowParameters());
    v.has_target = s.has_target;
    v.illuminance_distance = s.illuminance_distance;
    return v;
}

}  // namespace

HRESULT run_lights_tool_command(lights_tool_settings& s) noexcept {
    return com::guard([&]() -> HRESULT {
        XrDbHostApplicationServices* services = xrdbHostApplicationServices();
        if (!services || !services->workingDatabase()) return E_FAIL;
        const bool dropped = s.drop_pending;
        // Cleared before the checks and dialogs below, so a drop that ends in one of them does not
        // place the light of a later click. The local copy carries the fact on to place_light.
        s.drop_pending = false;
        // Has to come before confirmed(), which looks up the scene UI's dialog functions.
        if (!xrrxLoadModule(xrsceneui::kModuleName, false, true)) return E_FAIL;
        if (paper_space_current()) {
            message_box(strings::camera::kLightInPaperSpace, MB_OK);
            return E_FAIL;
        }
        if (!confirmed(s)) return E_FAIL;
        std::unique_ptr<XrDbLight> light = new_light(s);
        light_placement how;
        how.has_target = s.has_target;
        how.dropped = dropped;
        how.drop_point = XrGePoint3d(s.drop_point[0], s.drop_point[1], s.drop_point[2]);
        if (!place_light(*light, how)) return E_FAIL;
        // Built in a statement of its own: as an argument beside light.release() it could be
        // evaluated after the pointer was given up and dereference null.
        const light_after_append values = after_append_values(s, *light);
        // From release() on, nothing here frees the light, also when append_light fails.
        return append_light(light.release(), values);
    });
}
