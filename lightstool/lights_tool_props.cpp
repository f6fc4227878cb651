// The lights tool's general, attenuation and shadow properties: plain values of its settings,
// with the clamps and conversions its rules name.
#include <cstdint>
#include <string>

#include "com/owners.h"
#include "common/color_objects.h"
#include "common/real_values.h"
#include "lighting/shadow_shapes.h"
#include "lights_tool.h"
#include "lights_tool_format.h"
#include "tools/tool_color_layer.h"

namespace rules = lights_tool_rules;

namespace {

template <class V>
HRESULT give(V* out, V value) noexcept {
    if (!out) return E_POINTER;
    *out = value;
    return S_OK;
}
HRESULT give_bool(VARIANT_BOOL* out, bool value) noexcept { return give(out, value ? VARIANT_TRUE : VARIANT_FALSE); }
HRESULT give_text(BSTR* out, const std::wstring& text) {
    if (!out) return E_POINTER;
    *out = com::make_bstr(text).release();
    return S_OK;
}

}  // namespace

// Properties that only store their value: one line each.
#define XR_PLAIN(Name, Type, field)                                                                      \
    STDMETHODIMP CLightsTool::get_##Name(Type* value) noexcept { return give(value, settings_.field); } \
    STDMETHODIMP CLightsTool::put_##Name(Type value) noexcept { return settings_.field = value, S_OK; }
#define XR_FLAG(Name, field)                                                                                   \
    STDMETHODIMP CLightsTool::get_##Name(VARIANT_BOOL* value) noexcept { return give_bool(value, settings_.field); } \
    STDMETHODIMP CLightsTool::put_##Name(VARIANT_BOOL value) noexcept { return settings_.field = value != 0, S_OK; }

XR_PLAIN(LightType, int, light_type)
XR_FLAG(Status, on)
XR_FLAG(Shadows, shadow.on)
XR_FLAG(PlotGlyph, plot_glyph)
XR_PLAIN(ShadowType, int, shadow.type)
XR_FLAG(HasTarget, has_target)
XR_FLAG(ShadowVisible, shadow.visible)
// Real values refused when not finite; the shadow sizes also when they overflow as metres, the
// form tool data keeps them in.
#define XR_REAL(Name, field, check)                                                                       \
    STDMETHODIMP CLightsTool::get_##Name(double* value) noexcept { return give(value, settings_.field); } \
    STDMETHODIMP CLightsTool::put_##Name(double value) noexcept {                                         \
        RETURN_IF_FAILED(check(value));                                                                  \
        return settings_.field = value, S_OK;                                                            \
    }
XR_REAL(ShadowRadius, shadow.radius, lights_tool_format::checked_size)
XR_REAL(ShadowLength, shadow.length, lights_tool_format::checked_size)
XR_REAL(ShadowWidth, shadow.width, lights_tool_format::checked_size)
XR_REAL(IlluminanceDistance, illuminance_distance, real_values::checked)

#undef XR_PLAIN
#undef XR_FLAG
#undef XR_REAL

STDMETHODIMP CLightsTool::get_HotSpot(VELOANGLE* value) noexcept { return give(value, settings_.hotspot); }
STDMETHODIMP CLightsTool::put_HotSpot(VELOANGLE value) noexcept {
    RETURN_IF_FAILED(real_values::checked(value));
    return rules::put_hotspot(settings_, value), S_OK;
}
STDMETHODIMP CLightsTool::get_FallOff(VELOANGLE* value) noexcept { return give(value, settings_.falloff); }
STDMETHODIMP CLightsTool::put_FallOff(VELOANGLE value) noexcept {
    RETURN_IF_FAILED(real_values::checked(value));
    return rules::put_falloff(settings_, value), S_OK;
}
STDMETHODIMP CLightsTool::get_Intensity(VELOUNITLESS* value) noexcept { return give(value, settings_.intensity); }
STDMETHODIMP CLightsTool::put_Intensity(VELOUNITLESS value) noexcept {
    RETURN_IF_FAILED(real_values::checked(value));
    settings_.intensity = value < 0 ? 0 : value;
    return S_OK;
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

STDMETHODIMP CLightsTool::get_AttenuationType(int* value) noexcept {
    return give(value, settings_.attenuation.attenuationType());
}
STDMETHODIMP CLightsTool::put_AttenuationType(int value) noexcept {
    return settings_.attenuation.setAttenuationType(value), S_OK;
}
STDMETHODIMP CLightsTool::get_UseLimits(VARIANT_BOOL* value) noexcept {
    return give_bool(value, settings_.attenuation.useLimits());
}
STDMETHODIMP CLightsTool::put_UseLimits(VARIANT_BOOL value) noexcept {
    return settings_.attenuation.setUseLimits(value != 0), S_OK;
}
STDMETHODIMP CLightsTool::get_StartLimit(double* value) noexcept { return give(value, settings_.attenuation.startLimit()); }
STDMETHODIMP CLightsTool::put_StartLimit(double value) noexcept {
    RETURN_IF_FAILED(real_values::checked(value));
    return rules::put_start_limit(settings_, value), S_OK;
}
STDMETHODIMP CLightsTool::get_EndLimit(double* value) noexcept { return give(value, settings_.attenuation.endLimit()); }
STDMETHODIMP CLightsTool::put_EndLimit(double value) noexcept {
    RETURN_IF_FAILED(real_values::checked(value));
    return rules::put_end_limit(settings_, value), S_OK;
}

STDMETHODIMP CLightsTool::get_MapSize(BSTR* value) noexcept {
    return com::guard([&] { return give_text(value, std::to_wstring(settings_.shadow.map_size)); });
}
STDMETHODIMP CLightsTool::put_MapSize(BSTR value) noexcept { return rules::put_map_size(settings_, value), S_OK; }
STDMETHODIMP CLightsTool::get_Softness(int* value) noexcept { return give(value, static_cast<int>(settings_.shadow.softness)); }
STDMETHODIMP CLightsTool::put_Softness(int value) noexcept {
    settings_.shadow.softness = static_cast<std::uint8_t>(value);
    return S_OK;
}
STDMETHODIMP CLightsTool::get_ShadowSamples(long* value) noexcept {
    return give(value, static_cast<long>(settings_.shadow.samples));
}
STDMETHODIMP CLightsTool::put_ShadowSamples(long value) noexcept {
    settings_.shadow.samples = static_cast<std::uint16_t>(value);
    return S_OK;
}

STDMETHODIMP CLightsTool::get_ShadowShape(BSTR* value) noexcept {
    if (!value) return E_POINTER;
    return com::guard([&]() -> HRESULT {
        std::wstring text;
        if (!shadow_shapes::display_text(settings_.shadow.shape, text)) return E_FAIL;
        return give_text(value, text);
    });
}
STDMETHODIMP CLightsTool::put_ShadowShape(BSTR value) noexcept {
    return com::guard([&]() -> HRESULT {
        int shape = 0;
        if (!shadow_shapes::number_of_text(com::bstr_view(value), shape)) return E_FAIL;
        settings_.shadow.shape = shape;
        return S_OK;
    });
}
