// A light dragged from the drawing onto a palette: the accept check copies its settings into the
// tool, the drop makes the palette item with an image for its type.
#include <memory>
#include <string>

#include "common/camera_resources.h"
#include "lighting/photometric_drawing.h"
#include "common/string_ids.h"
#include "db/lights/XrDbLight.h"
#include "db/objects/XrDbObject.h"
#include "tools/dragged_drawing.h"
#include "tools/drop_index.h"
#include "lights_tool.h"
#include "tc/XrTcManager.h"
#include "tcui/XrTcUiPaletteSet.h"

namespace {


using copy_step = void (*)(const XrDbLight&, lights_tool_settings&);

// What a dropped light gives the tool; its position, target and direction stay behind.
const copy_step kCopied[] = {
    [](const XrDbLight& l, lights_tool_settings& s) { s.light_type = l.lightType(); },
    [](const XrDbLight& l, lights_tool_settings& s) { s.on = l.isOn(); },
    [](const XrDbLight& l, lights_tool_settings& s) { s.plot_glyph = l.isPlottable(); },
    [](const XrDbLight& l, lights_tool_settings& s) { s.color = l.lightColor(); },
    [](const XrDbLight& l, lights_tool_settings& s) { s.hotspot = l.hotspot(); },
    [](const XrDbLight& l, lights_tool_settings& s) { s.falloff = l.falloff(); },
    [](const XrDbLight& l, lights_tool_settings& s) { s.intensity = l.intensity(); },
    [](const XrDbLight& l, lights_tool_settings& s) { s.attenuation = l.lightAttenuation(); },
    [](const XrDbLight& l, lights_tool_settings& s) { s.name = l.name(); },
    [](const XrDbLight& l, lights_tool_settings& s) { s.lamp_color_type = l.lampColorType(); },
    [](const XrDbLight& l, lights_tool_settings& s) { s.kelvin = l.lampColorTemp(); },
    [](const XrDbLight& l, lights_tool_settings& s) { s.lamp_preset = l.lampColorPreset(); },
    [](const XrDbLight& l, lights_tool_settings& s) {
        // The lamp colour is stored as three separate components in the order red, green, blue.
        s.lamp_rgb[0] = l.lampColorRGB().red;
        s.lamp_rgb[1] = l.lampColorRGB().green;
        s.lamp_rgb[2] = l.lampColorRGB().blue;
    },
    [](const XrDbLight& l, lights_tool_settings& s) { s.intensity_method = l.physicalIntensityMethod(); },
    [](const XrDbLight& l, lights_tool_settings& s) { s.lamp_intensity = l.physicalIntensity(); },
    [](const XrDbLight& l, lights_tool_settings& s) {
        // For other light types the tool keeps the web file and rotation it had, so copying a
        // point light does not clear them.
        if (l.lightType() != XrDbLight::kWebLight) return;
        s.web_file = l.webFile();
        s.web_rotation[0] = l.webRotation().x;
        s.web_rotation[1] = l.webRotation().y;
        s.web_rotation[2] = l.webRotation().z;
    },
    [](const XrDbLight& l, lights_tool_settings& s) {
        // The shadow settings are copied field by field, also those that do not apply to the
        // light's shadow type or shape.
        const XrGiShadowParameters& p = l.shadowParameters();
        s.shadow.on = p.shadowsOn();
        s.shadow.type = p.shadowType();
        s.shadow.map_size = p.shadowMapSize();
        s.shadow.softness = p.shadowMapSoftness();
        s.shadow.samples = p.shadowSamples();
        s.shadow.visible = p.shapeVisibility();
        s.shadow.shape = p.extendedLightShape();
        s.shadow.radius = p.extendedLightRadius();
        s.shadow.length = p.extendedLightLength();
        s.shadow.width = p.extendedLightWidth();
    },
    [](const XrDbLight& l, lights_tool_settings& s) { s.has_target = l.hasTarget(); },
    [](const XrDbLight& l, lights_tool_settings& s) { s.illuminance_distance = l.illuminanceDistance(); },
};

// How a palette item looks for one light type. Which image is taken depends on whether the current
// drawing is photometric, not on the dropped light.
struct type_look {
    int light_type;
    const wchar_t* image;              // drawing not photometric
    const wchar_t* photometric_image;  // photometric drawing
    bool badge;                        // the photometric badge may go on it
    unsigned description;
};
// In a photometric drawing spot and web lights share the point light image and differ by their
// description. The distant light has the same image in both cases and takes no badge.
constexpr type_look kLooks[] = {
    {XrDbLight::kDistantLight, L"RCDATA_64_DISTANTLIGHT", L"RCDATA_64_DISTANTLIGHT", false,
     strings::camera::kLightToolDistant},
    {XrDbLight::kPointLight, L"RCDATA_64_POINTLIGHT", L"RCDATA_64_POINTLIGHT", true, strings::camera::kLightToolPoint},
    {XrDbLight::kSpotLight, L"RCDATA_64_SPOTLIGHT", L"RCDATA_64_POINTLIGHT", true, strings::camera::kLightToolSpot},
    {XrDbLight::kWebLight, L"RCDATA_64_WEBLIGHT", L"RCDATA_64_POINTLIGHT", true, strings::camera::kLightToolWeb},
};
// For a type missing from kLooks: no image name, and a description of 0, which drop_data turns
// into an empty text instead of loading a resource.
constexpr type_look kOtherLook{0, L"", L"", true, 0};

// The reference returned points to a constant table or to kOtherLook, so it stays valid after the
// call.
const type_look& look_of(int light_type) {
    for (const type_look& look : kLooks)
        if (look.light_type == light_type) return look;
    return kOtherLook;
}

constexpr wchar_t kBadge[] = L"RCDATA_64_WEBLIGHT_BADGE";
constexpr LONG kBadgeSize = 32;
constexpr wchar_t kImageModule[] = L"XrTpCatalogRes.dll";

// Null when there is no palette window or no active palette; attach_badge then leaves out the
// sizing.
CXrTcUiCatalogView* active_view() {
    CKvUiPaletteSet* window = XrTcUiGetToolPaletteWindow();
    CXrTcUiToolPalette* palette = window ? window->GetActivePalette() : nullptr;
    return palette ? palette->GetView() : nullptr;
}

void attach_badge(XrTcTool& item) {
    // The item gets its badge first, so it has one even when no view can be found to scale it.
    item.SetOverlayImageInfo(XrTcImage{kBadge, kImageModule, kBadgeSize, kBadgeSize});
    CXrTcUiCatalogView* view = active_view();
    if (!view) return;
    const SIZE size = view->GetImageSize();
    // The overlay covers half the image in each direction: 64 by 64 gives 32 by 32. An empty image
    // size is skipped, so the view keeps the overlay size it has.
    if (size.cx > 0 && size.cy > 0) view->SetOverlayImageSize(SIZE{size.cx / 2, size.cy / 2});
}

}  // namespace

// Refusal is reported through accept, not through the result, which is S_OK on every path. The
// settings are overwritten here, during the check, and drop_data later names the new item from
// them, so this has to run first on the same data.
HRESULT CLightsTool::accept_drop(IDataObject* data, DWORD, POINT, DWORD* accept) {
    // Zero up front makes every early return below a refusal.
    if (accept) *accept = 0;
    std::unique_ptr<XrDbDatabase> dragged = dragged_drawing::read(data, static_cast<CLIPFORMAT>(clip_format_));
    if (!dragged) return S_OK;
    const std::vector<XrDbObjectId> entities = dragged_drawing::model_space_entities(*dragged);
    // Exactly one entity is wanted: with two lights there would be no single source for the
    // settings.
    if (entities.size() != 1) return S_OK;
    // Declared after the database so that it is destroyed before it. It tests false when the
    // entity does not open as a light.
    XrDbObjectPointer<XrDbLight> light(entities.front(), XrDb::kForRead);
    if (!light) return S_OK;
    // Nothing in the tool changes until all the checks have passed. The steps run in table order
    // and each one writes its own fields.
    for (copy_step copy : kCopied) copy(*light.get(), settings_);
    if (accept) *accept = 1;
    return S_OK;
}

// Reads the dragged data again, since accept_drop keeps only the settings and not the light. The
// light read here decides the image, badge and description, while the name comes from the
// settings.
HRESULT CLightsTool::drop_data(IDataObject* data, DWORD, POINT point, DWORD* effect, REFGUID, REFGUID paletteId,
                               VARIANT*) {
    // The previous index goes in as the second argument and is replaced, also when the drop fails
    // further down.
    drop_index_ = drop_index_at(point, drop_index_);
    XrTcManager* manager = XrTcGetManager();
    XrTcCatalogItem* palette = manager ? manager->FindItem(paletteId) : nullptr;
    if (!palette) return E_FAIL;
    // Keeps the resources available for the description text loaded further down.
    camera_resources_scope texts;
    if (effect) *effect = 2;
    std::unique_ptr<XrDbDatabase> dragged = dragged_drawing::read(data, static_cast<CLIPFORMAT>(clip_format_));
    if (!dragged) return E_FAIL;
    const std::vector<XrDbObjectId> entities = dragged_drawing::model_space_entities(*dragged);
    if (entities.empty()) return E_FAIL;
    // Closed before the database goes, on every path.
    XrDbObjectPointer<XrDbLight> light(entities.front(), XrDb::kForRead);
    if (!light) return E_FAIL;
    const type_look& look = look_of(light->lightType());
    const bool photometric = is_photometric_drawing();
    // Both are needed: a point light gets the badge only in a photometric drawing, and a distant
    // light gets it in neither.
    const bool badge = photometric && look.badge;
    // The text is copied into a wstring that outlives the call below, which takes a bare pointer.
    const std::wstring description =
        look.description ? camera_resources_scope::text(look.description).str() : std::wstring();
    XrTcTool* item = create_dropped_tool_item(palette, settings_.name.c_str(),
                                              photometric ? look.photometric_image : look.image, description.c_str());
    if (!item) return E_FAIL;
    // Done last, as the badge needs the finished item.
    if (badge) attach_badge(*item);
    return S_OK;
}
