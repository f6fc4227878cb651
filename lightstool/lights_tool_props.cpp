// The lights tool's general, attenuation and shadow properties: the light property table's rows
// over its settings, and the few members whose form is the tool's own.
#include "com/owners.h"
#include "common/color_objects.h"
#include "lighting/light_property_engine.h"
#include "lights_tool.h"
#include "tools/tool_color_layer.h"

namespace {

// V is deduced from both arguments, so the out pointer and the value must have exactly the same
// type; a mismatch does not compile.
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
#define XR_ROW(Name, Type, get, put)                                                                          \
    STDMETHODIMP CLightsTool::get_##Name(Type* v) noexcept {                                                  \
        return com::guard([&] { return props::get(tool_light_store(settings_), id::k##Name, v); });             \
    }                                                                                                         \
    STDMETHODIMP CLightsTool::put_##Name(Type v) noexcept {                                                   \
        return com::guard([&] { return props::put(tool_light_store(settings_), id::k##Name, v); });             \
    }

// Name is pasted into both method names and into the id, so Status yields get_Status, put_Status
// and id::kStatus, and a new row needs a constant spelled to match. Type must equal the one in the
// interface's declaration. HotSpot, FallOff and the limits use the same get_real and put_real as
// the sizes, although the store keeps them as pairs. MapSize is a number in the settings but a
// text here.
XR_ROW(Status, VARIANT_BOOL, get_flag, put_flag)
XR_ROW(Shadows, VARIANT_BOOL, get_flag, put_flag)
XR_ROW(PlotGlyph, VARIANT_BOOL, get_flag, put_flag)
XR_ROW(HasTarget, VARIANT_BOOL, get_flag, put_flag)
XR_ROW(ShadowVisible, VARIANT_BOOL, get_flag, put_flag)
XR_ROW(UseLimits, VARIANT_BOOL, get_flag, put_flag)
XR_ROW(HotSpot, VELOANGLE, get_real, put_real)
XR_ROW(FallOff, VELOANGLE, get_real, put_real)
XR_ROW(Intensity, VELOUNITLESS, get_real, put_real)
XR_ROW(StartLimit, double, get_real, put_real)
XR_ROW(EndLimit, double, get_real, put_real)
XR_ROW(ShadowRadius, double, get_real, put_real)
XR_ROW(ShadowLength, double, get_real, put_real)
XR_ROW(ShadowWidth, double, get_real, put_real)
XR_ROW(IlluminanceDistance, double, get_real, put_real)
XR_ROW(Softness, int, get_count, put_count)
XR_ROW(ShadowSamples, long, get_count, put_count)
XR_ROW(MapSize, BSTR, get_count_text, put_count_text)

#undef XR_ROW

STDMETHODIMP CLightsTool::get_ShadowShape(BSTR* v) noexcept { return com::guard([&] { return props::get_shape(tool_light_store(settings_), v); }); }
// Outside the table because the shape functions take no id. The shape is a text for callers and a
// number in the settings.
STDMETHODIMP CLightsTool::put_ShadowShape(BSTR v) noexcept { return com::guard([&] { return props::put_shape(tool_light_store(settings_), v); }); }

// The type, the attenuation type and the shadow type are numbers on the tool (texts on a light).
STDMETHODIMP CLightsTool::get_LightType(int* value) noexcept { return com::guard([&] { return give(value, settings_.light_type); }); }
// The comma expression assigns first and then yields S_OK; without it the lambda would return the
// type number as its HRESULT. The two setters below work the same way.
STDMETHODIMP CLightsTool::put_LightType(int value) noexcept { return com::guard([&] { return settings_.light_type = value, S_OK; }); }
STDMETHODIMP CLightsTool::get_ShadowType(int* value) noexcept { return com::guard([&] { return give(value, settings_.shadow.type); }); }
STDMETHODIMP CLightsTool::put_ShadowType(int value) noexcept { return com::guard([&] { return settings_.shadow.type = value, S_OK; }); }
STDMETHODIMP CLightsTool::get_AttenuationType(int* value) noexcept {
    return com::guard([&]() -> HRESULT {
        return give(value, settings_.attenuation.attenuationType());
    });
}
// The type lives inside the attenuation object, so it goes through that object's setter and not
// into a field of the settings.
STDMETHODIMP CLightsTool::put_AttenuationType(int value) noexcept {
    return com::guard([&]() -> HRESULT {
        return settings_.attenuation.setAttenuationType(value), S_OK;
    });
}

STDMETHODIMP CLightsTool::get_Color(IVeloXrCmColor** color) noexcept {
    return com::guard([&]() -> HRESULT {
        // Has to precede the clearing of the out pointer, which makes sure that callers find null
        // after any later failure.
        if (!color) return E_POINTER;
        *color = nullptr;
        com::com_ptr<IVeloXrCmColor> made;
        if (FAILED(color_objects::create(IID_IVeloXrCmColor, made.put_void())) || !made) return E_UNEXPECTED;
        // The names are held by owners for the length of the call, so both strings are freed on
        // the failure path as well.
        auto colorName = com::make_bstr(settings_.color.colorName());
        auto bookName = com::make_bstr(settings_.color.bookName());
        // The packed value alone does not carry the colour and book names, so they are set
        // separately. If either call fails, made releases the half-filled object and the caller's
        // pointer stays null.
        if (FAILED(made->put_EntityColor(static_cast<long>(settings_.color.color()))) ||
            FAILED(made->SetNames(colorName.get(), bookName.get())))
            return E_FAIL;
        color_objects::set_flag(made.get());
        *color = made.detach();
        return S_OK;
    });
}

STDMETHODIMP CLightsTool::put_Color(IVeloXrCmColor* color) noexcept {
    return com::guard([&]() -> HRESULT {
        VARIANT value;
        V_VT(&value) = VT_DISPATCH;
        // The pointer is only borrowed: no reference is added, so the variant must not be cleared,
        // or the caller's reference would be released.
        V_DISPATCH(&value) = color;
        return tool_color::from_variant(&value, settings_.color);
    });
}

