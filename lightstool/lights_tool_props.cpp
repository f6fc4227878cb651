// The lights tool's general, attenuation and shadow properties: the light property table's rows
// over its settings, and the few members whose form is the tool's own.
#include "com/owners.h"
#include "common/color_objects.h"
#include "lighting/light_property_engine.h"
#include "lights_tool.h"
#include "tools/tool_color_layer.h"

namespace {

template <class V>
HRESULT give(V* out, V value) noexcept {
    if (!out) return E_POINTER;
    *out = value;
    return S_OK;
}

}  // namespace

namespace props = light_properties;
namespace id = dispid::light;

// The properties the light property table serves: one line each.
#define XR_REAL(Name, Type)                                                                                   \
    STDMETHODIMP CLightsTool::get_##Name(Type* v) noexcept { return props::get_real(tool_light_store(settings_), id::k##Name, v); } \
    STDMETHODIMP CLightsTool::put_##Name(Type v) noexcept { return props::put_real(tool_light_store(settings_), id::k##Name, v); }
#define XR_FLAG(Name)                                                                                         \
    STDMETHODIMP CLightsTool::get_##Name(VARIANT_BOOL* v) noexcept { return props::get_flag(tool_light_store(settings_), id::k##Name, v); } \
    STDMETHODIMP CLightsTool::put_##Name(VARIANT_BOOL v) noexcept { return props::put_flag(tool_light_store(settings_), id::k##Name, v); }
#define XR_COUNT(Name, Type)                                                                                  \
    STDMETHODIMP CLightsTool::get_##Name(Type* v) noexcept { return props::get_count(tool_light_store(settings_), id::k##Name, v); } \
    STDMETHODIMP CLightsTool::put_##Name(Type v) noexcept { return props::put_count(tool_light_store(settings_), id::k##Name, v); }

XR_FLAG(Status)
XR_FLAG(Shadows)
XR_FLAG(PlotGlyph)
XR_FLAG(HasTarget)
XR_FLAG(ShadowVisible)
XR_FLAG(UseLimits)
XR_REAL(HotSpot, VELOANGLE)
XR_REAL(FallOff, VELOANGLE)
XR_REAL(Intensity, VELOUNITLESS)
XR_REAL(StartLimit, double)
XR_REAL(EndLimit, double)
XR_REAL(ShadowRadius, double)
XR_REAL(ShadowLength, double)
XR_REAL(ShadowWidth, double)
XR_REAL(IlluminanceDistance, double)
XR_COUNT(Softness, int)
XR_COUNT(ShadowSamples, long)

#undef XR_REAL
#undef XR_FLAG
#undef XR_COUNT

STDMETHODIMP CLightsTool::get_MapSize(BSTR* v) noexcept { return props::get_count_text(tool_light_store(settings_), id::kMapSize, v); }
STDMETHODIMP CLightsTool::put_MapSize(BSTR v) noexcept { return props::put_count_text(tool_light_store(settings_), id::kMapSize, v); }
STDMETHODIMP CLightsTool::get_ShadowShape(BSTR* v) noexcept { return props::get_shape(tool_light_store(settings_), v); }
STDMETHODIMP CLightsTool::put_ShadowShape(BSTR v) noexcept { return props::put_shape(tool_light_store(settings_), v); }

// The type, the attenuation type and the shadow type are numbers on the tool (texts on a light).
STDMETHODIMP CLightsTool::get_LightType(int* value) noexcept { return give(value, settings_.light_type); }
STDMETHODIMP CLightsTool::put_LightType(int value) noexcept { return settings_.light_type = value, S_OK; }
STDMETHODIMP CLightsTool::get_ShadowType(int* value) noexcept { return give(value, settings_.shadow.type); }
STDMETHODIMP CLightsTool::put_ShadowType(int value) noexcept { return settings_.shadow.type = value, S_OK; }
STDMETHODIMP CLightsTool::get_AttenuationType(int* value) noexcept {
    return give(value, settings_.attenuation.attenuationType());
}
STDMETHODIMP CLightsTool::put_AttenuationType(int value) noexcept {
    return settings_.attenuation.setAttenuationType(value), S_OK;
}

STDMETHODIMP CLightsTool::get_Color(IVeloXrCmColor** color) noexcept {
    if (!color) return E_POINTER;
    *color = nullptr;
    return com::guard([&]() -> HRESULT {
        com::com_ptr<IVeloXrCmColor> made;
        if (FAILED(color_objects::create(IID_IVeloXrCmColor, made.put_void())) || !made) return E_UNEXPECTED;
        auto colorName = com::make_bstr(settings_.color.colorName());
        auto bookName = com::make_bstr(settings_.color.bookName());
        if (FAILED(made->put_EntityColor(static_cast<long>(settings_.color.color()))) ||
            FAILED(made->SetNames(colorName.get(), bookName.get())))
            return E_FAIL;
        color_objects::set_flag(made.get());
        *color = made.detach();
        return S_OK;
    });
}

STDMETHODIMP CLightsTool::put_Color(IVeloXrCmColor* color) noexcept {
    VARIANT value;
    V_VT(&value) = VT_DISPATCH;
    V_DISPATCH(&value) = color;
    return tool_color::from_variant(&value, settings_.color);
}

