// Lamp intensity and colour, the resulting intensity and colour, the web file and its rotation,
// and the illuminance distance.
#include <cmath>

#include "common/color_objects.h"
#include "com/com_ptr.h"
#include "com/owners.h"
#include "db/color/xrdb_color_resolve.h"
#include "lighting/photometric_web.h"
#include "ed/XrEdCommandStack.h"
#include "lighting/lamp_values.h"
#include "light_access.h"
#include "common/real_values.h"
#include "lighting/result_color.h"
#include "scene/LightingUtil.h"

namespace {
constexpr int kCommandFlagLampColor = 0x8000000;

using light_access::report_invalid;
using light_access::report_open_failure;

// The lamp colour as the LampColor property hands it: a temperature or a preset, and the RGB.
lamp_values::lamp_color lamp_color_of(const XrDbLight& light) {
    lamp_values::lamp_color color;
    if (light.lampColorType() == 0) {
        color.kind = 0;
        color.kelvin = light.lampColorTemp();
    } else {
        color.kind = 1;
        color.preset = light.lampColorPreset();
    }
    color.rgb = lamp_values::pack_rgb(light.lampColorRGB());
    return color;
}

// Script clients may hand a value by reference; a reference to nothing is refused.
HRESULT dereferenced(const VARIANT& in, com::unique_variant& out) {
    if (!com::has_value(in)) return E_INVALIDARG;
    return VariantCopyInd(out.put(), const_cast<VARIANT*>(&in));
}
}  // namespace

STDMETHODIMP CLightWrapper::get_LampIntensity(VARIANT* value) noexcept {
    if (!value) return E_POINTER;
    return com::guard([&]() -> HRESULT {
        double intensity = 0;
        int method = 0, type = 0;
        RETURN_IF_FAILED(read_light([&](const XrDbLight& l) {
            intensity = l.physicalIntensity();
            method = l.physicalIntensityMethod();
            type = l.lightType();
            return S_OK;
        }));
        return lamp_values::make_display_array(intensity, method, type == XrDbLight::kDistantLight, value);
    });
}

STDMETHODIMP CLightWrapper::put_LampIntensity(VARIANT value) noexcept {
    return com::guard([&]() -> HRESULT {
        com::unique_variant v;
        RETURN_IF_FAILED(dereferenced(value, v));
        if (V_VT(v.get()) == VT_BSTR) {
            double intensity = 0;
            int unused_method = 0;  // the text's unit does not change the method
            if (!lamp_values::read_intensity_text(std::wstring(com::bstr_view(V_BSTR(v.get()))), intensity, unused_method))
                return E_FAIL;
            RETURN_IF_FAILED(lamp_values::checked_intensity(intensity));
            return write_light([&](XrDbLight& l) { return l.setPhysicalIntensity(intensity); });
        }
        int method = 0;
        double intensity = 0;
        if (!lamp_values::read_intensity_array(*v.get(), method, intensity)) return E_FAIL;
        RETURN_IF_FAILED(lamp_values::checked_intensity(intensity));
        int previous = 0;
        RETURN_IF_FAILED(read_light([&](const XrDbLight& l) { return previous = l.physicalIntensityMethod(), S_OK; }));
        RETURN_IF_FAILED(write_light([&](XrDbLight& l) { return l.setPhysicalIntensityMethod(method); }));
        if (FAILED(write_light([&](XrDbLight& l) { return l.setPhysicalIntensity(intensity); }))) {
            write_light([&](XrDbLight& l) { return l.setPhysicalIntensityMethod(previous); });
            return E_FAIL;
        }
        return S_OK;
    });
}

STDMETHODIMP CLightWrapper::get_ResultIntensity(BSTR* value) noexcept {
    if (!value) return E_POINTER;
    return com::guard([&]() -> HRESULT {
        double physical = 0, generic = 0;
        int method = 0;
        RETURN_IF_FAILED(read_light([&](const XrDbLight& l) {
            physical = l.physicalIntensity();
            method = l.physicalIntensityMethod();
            generic = l.intensity();
            return S_OK;
        }));
        *value = com::make_bstr(lamp_values::intensity_text(physical * generic, method)).release();
        return S_OK;
    });
}

STDMETHODIMP CLightWrapper::put_ResultIntensity(BSTR) noexcept { return E_FAIL; }

STDMETHODIMP CLightWrapper::get_LampColor(VARIANT* value) noexcept {
    if (!value) return E_POINTER;
    return com::guard([&]() -> HRESULT {
        lamp_values::lamp_color color;
        RETURN_IF_FAILED(read_light([&](const XrDbLight& l) { return color = lamp_color_of(l), S_OK; }));
        return lamp_values::make_lamp_color(color, value);
    });
}

// The lamp-colour value in the form the light's value checks take: dereferenced and, while a
// command that hands integer arrays runs, turned into a variant array.
static HRESULT lamp_color_argument(const VARIANT& value, lamp_values::lamp_color& color) {
    com::unique_variant v, normal;
    RETURN_IF_FAILED(dereferenced(value, v));
    if (xredIsInCommandStack(kCommandFlagLampColor)) {
        RETURN_IF_FAILED(lamp_values::normalise_lamp_color(*v.get(), normal.put()));
    } else {
        normal = std::move(v);
    }
    return lamp_values::read_lamp_color(*normal.get(), color) ? S_OK : E_FAIL;
}

STDMETHODIMP CLightWrapper::put_LampColor(VARIANT value) noexcept {
    return com::guard([&]() -> HRESULT {
        if (!com::has_value(value)) return E_INVALIDARG;
        lamp_values::lamp_color color;
        if (FAILED(lamp_color_argument(value, color))) return E_FAIL;
        if (color.kind != 0 && color.kind != 1) return E_FAIL;
        if (color.kind == 0) RETURN_IF_FAILED(real_values::checked(color.kelvin));
        RETURN_IF_FAILED(write_light([&](XrDbLight& l) { return l.setLampColorType(color.kind); }));
        if (color.kind == 0) {
            if (color.kelvin < lamp_values::kMinKelvin || color.kelvin > lamp_values::kMaxKelvin) return E_FAIL;
            return write_light([&](XrDbLight& l) { return l.setLampColorTemp(color.kelvin); });
        }
        return write_light([&](XrDbLight& l) { return l.setLampColorPreset(color.preset); });
    });
}

// The light's colour filtered by its lamp's colour, both read with one open. A light that
// cannot be opened reports "Failed to open object." as the colour read does.
STDMETHODIMP CLightWrapper::get_ResultColor(IVeloXrCmColor** ppColor) noexcept {
    if (!ppColor) return E_POINTER;
    return com::guard([&]() -> HRESULT {
        XrCmColor filter;
        lamp_values::lamp_color color;
        {
            XrAxDocLock lock;
            if (lock.lockStatus() != Xr::eOk) return report_open_failure();
            XrDbObjectPointer<XrDbLight> light(bound_id(), XrDb::kForRead);
            if (!light) return report_open_failure();
            filter = light->lightColor();
            color = lamp_color_of(*light.get());
        }
        XrGiColorRGB lamp_rgb;
        const bool lamp_known = lamp_values::lamp_rgb(color, lamp_rgb);
        XrCmColor result;
        if (!filtered_result_color(filter, lamp_rgb, result)) return report_open_failure();
        if (!lamp_known) return E_FAIL;

        com::com_ptr<IVeloXrCmColor> answer;
        if (FAILED(color_objects::create(IID_IVeloXrCmColor, answer.put_void())) ||
            !answer)
            return E_UNEXPECTED;
        HRESULT hr = answer->put_EntityColor(static_cast<long>(result.color()));
        if (FAILED(hr)) return report_invalid(hr);
        *ppColor = answer.detach();
        return S_OK;
    });
}

STDMETHODIMP CLightWrapper::put_ResultColor(IVeloXrCmColor*) noexcept { return E_FAIL; }

STDMETHODIMP CLightWrapper::get_WebFile(BSTR* value) noexcept {
    if (!value) return E_POINTER;
    return read_light([&](const XrDbLight& l) {
        *value = com::make_bstr(l.webFile()).release();
        return S_OK;
    });
}

STDMETHODIMP CLightWrapper::put_WebFile(BSTR value) noexcept {
    return com::guard([&]() -> HRESULT {
        const std::wstring given(com::bstr_view(value));
        const std::wstring path = LightingUtil::GetIESFileFullPath(given.c_str());
        if (!path.empty()) {
            std::wstring current;
            if (SUCCEEDED(read_light([&](const XrDbLight& l) { return current = l.webFile(), S_OK; })) &&
                _wcsicmp(current.c_str(), path.c_str()) == 0)
                return S_OK;
            IESFiler filer;
            IES record{};
            if (!filer.iesCreate(record)) return E_FAIL;
            double peak = 0;
            if (!peak_intensity_of_web_file(path.c_str(), peak, filer, record)) return E_FAIL;
            RETURN_IF_FAILED(write_light([&](XrDbLight& l) { return l.setPhysicalIntensity(peak); }));
            RETURN_IF_FAILED(write_light([&](XrDbLight& l) { return l.setPhysicalIntensityMethod(lamp_values::kCandela); }));
        }
        return write_light([&](XrDbLight& l) { return l.setWebFile(path.c_str()); });
    });
}

STDMETHODIMP CLightWrapper::get_WebPreview(VARIANT* value) noexcept {
    if (!value) return E_POINTER;
    com::unique_bstr file;
    if (FAILED(get_WebFile(file.put()))) file.reset();  // no file: an empty preview
    VariantClear(value);
    V_VT(value) = VT_BSTR;
    V_BSTR(value) = file.release();
    return S_OK;
}

STDMETHODIMP CLightWrapper::put_WebPreview(VARIANT) noexcept { return S_OK; }

HRESULT CLightWrapper::read_web_rotation(int axis, double* value) {
    if (!value) return E_POINTER;
    return read_light([&](const XrDbLight& l) { return *value = real_values::radians_of(l.webRotation()[axis]), S_OK; });
}

HRESULT CLightWrapper::write_web_rotation(int axis, double radians) {
    XrGeVector3d degrees;
    RETURN_IF_FAILED(read_light([&](const XrDbLight& l) { return degrees = l.webRotation(), S_OK; }));
    RETURN_IF_FAILED(real_values::degrees_for(radians, degrees[axis]));
    return write_light([&](XrDbLight& l) { return l.setWebRotation(degrees); });
}

STDMETHODIMP CLightWrapper::get_WebRotateX(VELOANGLE* v) noexcept { return read_web_rotation(0, v); }
STDMETHODIMP CLightWrapper::put_WebRotateX(VELOANGLE v) noexcept { return write_web_rotation(0, v); }
STDMETHODIMP CLightWrapper::get_WebRotateY(VELOANGLE* v) noexcept { return read_web_rotation(1, v); }
STDMETHODIMP CLightWrapper::put_WebRotateY(VELOANGLE v) noexcept { return write_web_rotation(1, v); }
STDMETHODIMP CLightWrapper::get_WebRotateZ(VELOANGLE* v) noexcept { return read_web_rotation(2, v); }
STDMETHODIMP CLightWrapper::put_WebRotateZ(VELOANGLE v) noexcept { return write_web_rotation(2, v); }

STDMETHODIMP CLightWrapper::get_IlluminanceDistance(double* value) noexcept {
    if (!value) return E_POINTER;
    return read_light([&](const XrDbLight& l) { return *value = l.illuminanceDistance(), S_OK; });
}

STDMETHODIMP CLightWrapper::put_IlluminanceDistance(double value) noexcept {
    RETURN_IF_FAILED(real_values::checked(value));
    return write_light([&](XrDbLight& l) { return l.setIlluminanceDistance(value); });
}
