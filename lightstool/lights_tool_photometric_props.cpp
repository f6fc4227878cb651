// The lights tool's photometric properties, in the forms the light wrapper exchanges them: lamp
// intensity and colour, the results, the web file and its rotation.
#include <cwchar>
#include <string>

#include "com/owners.h"
#include "common/color_objects.h"
#include "lighting/lamp_values.h"
#include "lighting/photometric_web.h"
#include "common/real_values.h"
#include "lighting/result_color.h"
#include "lights_tool.h"
#include "scene/LightingUtil.h"

namespace rules = lights_tool_rules;

namespace {

// Script clients may hand a value by reference.
HRESULT dereferenced(const VARIANT& in, com::unique_variant& out) {
    if (!com::has_value(in)) return E_FAIL;
    return SUCCEEDED(VariantCopyInd(out.put(), const_cast<VARIANT*>(&in))) ? S_OK : E_FAIL;
}

lamp_values::lamp_color lamp_color_of(const lights_tool_settings& s) {
    lamp_values::lamp_color color;
    color.kind = s.lamp_color_type;
    if (s.lamp_color_type == 0) color.kelvin = s.kelvin;
    else color.preset = s.lamp_preset;
    color.rgb = rules::packed_lamp_rgb(s);
    return color;
}

HRESULT rotation_out(const lights_tool_settings& s, int axis, double* value) {
    if (!value) return E_POINTER;
    *value = real_values::radians_of(s.web_rotation[axis]);
    return S_OK;
}

HRESULT rotation_in(lights_tool_settings& s, int axis, double radians) {
    return real_values::degrees_for(radians, s.web_rotation[axis]);
}

}  // namespace

STDMETHODIMP CLightsTool::get_LampIntensity(VARIANT* value) noexcept {
    if (!value) return E_POINTER;
    return com::guard([&] {
        return lamp_values::make_display_array(settings_.lamp_intensity, settings_.intensity_method,
                                               settings_.light_type == 1, value);
    });
}

STDMETHODIMP CLightsTool::put_LampIntensity(VARIANT value) noexcept {
    return com::guard([&]() -> HRESULT {
        com::unique_variant v;
        RETURN_IF_FAILED(dereferenced(value, v));
        if (V_VT(v.get()) == VT_BSTR) {
            double intensity = 0;
            int unused_method = 0;  // the text's unit does not change the method
            if (!lamp_values::read_intensity_text(std::wstring(com::bstr_view(V_BSTR(v.get()))), intensity, unused_method))
                return E_FAIL;
            RETURN_IF_FAILED(lamp_values::checked_intensity(intensity));
            settings_.lamp_intensity = intensity;
            return S_OK;
        }
        int method = 0;
        double intensity = 0;
        if (!lamp_values::read_intensity_array(*v.get(), method, intensity)) return E_FAIL;
        RETURN_IF_FAILED(lamp_values::checked_intensity(intensity));
        settings_.intensity_method = method;
        settings_.lamp_intensity = intensity;
        return S_OK;
    });
}

STDMETHODIMP CLightsTool::get_ResultIntensity(BSTR* value) noexcept {
    if (!value) return E_POINTER;
    return com::guard([&] {
        *value = com::make_bstr(lamp_values::intensity_text(settings_.lamp_intensity * settings_.intensity,
                                                            settings_.intensity_method))
                     .release();
        return S_OK;
    });
}
STDMETHODIMP CLightsTool::put_ResultIntensity(BSTR) noexcept { return E_FAIL; }

STDMETHODIMP CLightsTool::get_LampColor(VARIANT* value) noexcept {
    if (!value) return E_POINTER;
    return com::guard([&]() -> HRESULT {
        return SUCCEEDED(lamp_values::make_lamp_color(lamp_color_of(settings_), value)) ? S_OK : E_FAIL;
    });
}

STDMETHODIMP CLightsTool::put_LampColor(VARIANT value) noexcept {
    return com::guard([&]() -> HRESULT {
        com::unique_variant v;
        RETURN_IF_FAILED(dereferenced(value, v));
        lamp_values::lamp_color color;
        if (!lamp_values::read_lamp_color(*v.get(), color)) return E_FAIL;
        if (color.kind == 0) {
            if (!(color.kelvin >= lamp_values::kMinKelvin && color.kelvin <= lamp_values::kMaxKelvin)) return E_FAIL;
            settings_.lamp_color_type = 0;
            settings_.kelvin = color.kelvin;
        } else {
            settings_.lamp_color_type = color.kind;
            settings_.lamp_preset = color.preset;
        }
        // Without element 2 the value carries all bits set: a white lamp.
        rules::set_lamp_rgb(settings_, color.rgb);
        return S_OK;
    });
}

STDMETHODIMP CLightsTool::get_ResultColor(IVeloXrCmColor** color) noexcept {
    if (!color) return E_POINTER;
    *color = nullptr;
    return com::guard([&]() -> HRESULT {
        XrGiColorRGB lamp;
        lamp.red = settings_.lamp_rgb[0];
        lamp.green = settings_.lamp_rgb[1];
        lamp.blue = settings_.lamp_rgb[2];
        XrCmColor result;
        if (!filtered_result_color(settings_.color, lamp, result)) return E_FAIL;
        com::com_ptr<IVeloXrCmColor> made;
        if (FAILED(color_objects::create(IID_IVeloXrCmColor, made.put_void())) || !made) return E_UNEXPECTED;
        RETURN_IF_FAILED(made->put_EntityColor(static_cast<long>(result.color())));
        *color = made.detach();
        return S_OK;
    });
}
STDMETHODIMP CLightsTool::put_ResultColor(IVeloXrCmColor*) noexcept { return E_FAIL; }

STDMETHODIMP CLightsTool::get_WebFile(BSTR* value) noexcept {
    if (!value) return E_POINTER;
    return com::guard([&] { return *value = com::make_bstr(settings_.web_file).release(), S_OK; });
}

// A new file is read for its peak intensity first; an unreadable one changes nothing.
STDMETHODIMP CLightsTool::put_WebFile(BSTR value) noexcept {
    return com::guard([&]() -> HRESULT {
        std::wstring text(com::bstr_view(value));
        if (!text.empty() && _wcsicmp(text.c_str(), settings_.web_file.c_str()) != 0) {
            text = LightingUtil::GetIESFileFullPath(text.c_str());
            IESFiler filer;
            IES record{};
            if (!filer.iesCreate(record)) return E_FAIL;
            double peak = 0;
            if (!peak_intensity_of_web_file(text.c_str(), peak, filer, record)) return E_FAIL;
            settings_.lamp_intensity = peak;
            settings_.intensity_method = lamp_values::kCandela;
        }
        settings_.web_file = text;
        return S_OK;
    });
}

STDMETHODIMP CLightsTool::get_WebPreview(VARIANT* value) noexcept {
    if (!value) return E_POINTER;
    return com::guard([&] {
        VariantInit(value);
        V_VT(value) = VT_BSTR;
        V_BSTR(value) = com::make_bstr(settings_.web_file).release();
        return S_OK;
    });
}
STDMETHODIMP CLightsTool::put_WebPreview(VARIANT) noexcept { return S_OK; }

STDMETHODIMP CLightsTool::get_WebRotateX(VELOANGLE* value) noexcept { return rotation_out(settings_, 0, value); }
STDMETHODIMP CLightsTool::get_WebRotateY(VELOANGLE* value) noexcept { return rotation_out(settings_, 1, value); }
STDMETHODIMP CLightsTool::get_WebRotateZ(VELOANGLE* value) noexcept { return rotation_out(settings_, 2, value); }
STDMETHODIMP CLightsTool::put_WebRotateX(VELOANGLE value) noexcept { return rotation_in(settings_, 0, value); }
STDMETHODIMP CLightsTool::put_WebRotateY(VELOANGLE value) noexcept { return rotation_in(settings_, 1, value); }
STDMETHODIMP CLightsTool::put_WebRotateZ(VELOANGLE value) noexcept { return rotation_in(settings_, 2, value); }
