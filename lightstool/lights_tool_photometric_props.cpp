// The lights tool's photometric properties, in the forms the light wrapper exchanges them: lamp
// intensity and colour, the results, the web file and its rotation.
#include "com/owners.h"
#include "common/color_objects.h"
#include "lighting/result_color.h"
#include "lighting/light_property_engine.h"
#include "lights_tool.h"

namespace props = light_properties;
namespace id = dispid::light;


// The store passed here is a temporary that holds only a reference to settings_, so whatever the
// engine writes through it changes the tool at once and nothing has to be copied back.
STDMETHODIMP CLightsTool::get_LampIntensity(VARIANT* value) noexcept { return com::guard([&] { return props::get_lamp_intensity(tool_light_store(settings_), value); }); }
STDMETHODIMP CLightsTool::put_LampIntensity(VARIANT value) noexcept { return com::guard([&] { return props::put_lamp_intensity(tool_light_store(settings_), value); }); }
STDMETHODIMP CLightsTool::get_ResultIntensity(BSTR* value) noexcept { return com::guard([&] { return props::get_result_intensity(tool_light_store(settings_), value); }); }
// The argument has no name because its value is not used: the answer comes from put_not_taken for
// this property's row, and settings_ is not passed on.
STDMETHODIMP CLightsTool::put_ResultIntensity(BSTR) noexcept { return com::guard([&] { return props::put_not_taken(props::row_of(id::kResultIntensity)); }); }
STDMETHODIMP CLightsTool::get_LampColor(VARIANT* value) noexcept { return com::guard([&] { return props::get_lamp_color(tool_light_store(settings_), value); }); }
STDMETHODIMP CLightsTool::put_LampColor(VARIANT value) noexcept { return com::guard([&] { return props::put_lamp_color(tool_light_store(settings_), value); }); }

// Worked out afresh on each call from the tool's colour and its lamp RGB, so no stored result has
// to be kept in step when either changes. The caller receives a new colour object and owns it.
STDMETHODIMP CLightsTool::get_ResultColor(IVeloXrCmColor** color) noexcept {
    return com::guard([&]() -> HRESULT {
        // Must come before the out pointer is cleared. After that, every failure below leaves the
        // caller with null instead of a stale pointer.
        if (!color) return E_POINTER;
        *color = nullptr;
        // The 0-to-1 channels are used directly, without the truncation to bytes that
        // packed_lamp_rgb applies.
        XrGiColorRGB lamp;
        lamp.red = settings_.lamp_rgb[0];
        lamp.green = settings_.lamp_rgb[1];
        lamp.blue = settings_.lamp_rgb[2];
        XrCmColor result;
        if (!filtered_result_color(settings_.color, lamp, result)) return E_FAIL;
        com::com_ptr<IVeloXrCmColor> made;
        // A success that delivers no object counts as a failure too, because made is dereferenced
        // next.
        if (FAILED(color_objects::create(IID_IVeloXrCmColor, made.put_void())) || !made) return E_UNEXPECTED;
        // If this fails, made still owns the object and releases it; ownership passes to the
        // caller only at detach.
        RETURN_IF_FAILED(made->put_EntityColor(static_cast<long>(result.color())));
        *color = made.detach();
        return S_OK;
    });
}
STDMETHODIMP CLightsTool::put_ResultColor(IVeloXrCmColor*) noexcept { return com::guard([&] { return props::put_not_taken(props::row_of(id::kResultColor)); }); }

STDMETHODIMP CLightsTool::get_WebFile(BSTR* value) noexcept { return com::guard([&] { return props::get_web_file(tool_light_store(settings_), value); }); }
STDMETHODIMP CLightsTool::put_WebFile(BSTR value) noexcept { return com::guard([&] { return props::put_web_file(tool_light_store(settings_), value); }); }
STDMETHODIMP CLightsTool::get_WebPreview(VARIANT* value) noexcept { return com::guard([&] { return props::get_web_preview(tool_light_store(settings_), value); }); }
STDMETHODIMP CLightsTool::put_WebPreview(VARIANT) noexcept { return com::guard([&] { return props::put_not_taken(props::row_of(id::kWebPreview)); }); }
STDMETHODIMP CLightsTool::get_WebRotateX(VELOANGLE* value) noexcept { return com::guard([&] { return props::get_web_rotation(tool_light_store(settings_), 0, value); }); }
STDMETHODIMP CLightsTool::get_WebRotateY(VELOANGLE* value) noexcept { return com::guard([&] { return props::get_web_rotation(tool_light_store(settings_), 1, value); }); }
STDMETHODIMP CLightsTool::get_WebRotateZ(VELOANGLE* value) noexcept { return com::guard([&] { return props::get_web_rotation(tool_light_store(settings_), 2, value); }); }
// The store can write the three angles only together, through write_web_rotation, so the axis
// number (0 for X, 1 for Y, 2 for Z) tells the engine which of them this value is for.
STDMETHODIMP CLightsTool::put_WebRotateX(VELOANGLE value) noexcept { return com::guard([&] { return props::put_web_rotation(tool_light_store(settings_), 0, value); }); }
STDMETHODIMP CLightsTool::put_WebRotateY(VELOANGLE value) noexcept { return com::guard([&] { return props::put_web_rotation(tool_light_store(settings_), 1, value); }); }
STDMETHODIMP CLightsTool::put_WebRotateZ(VELOANGLE value) noexcept { return com::guard([&] { return props::put_web_rotation(tool_light_store(settings_), 2, value); }); }

