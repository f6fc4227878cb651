// Read and write access of the light wrapper (see CLightWrapper::read_light).
#pragma once
#include "ax/XrAxAutomation.h"
#include "com/hresult.h"
#include "common/dispids.h"
#include "lighting/lamp_values.h"
#include "lighting/light_property_engine.h"
#include "light_wrapper.h"
#include "wrapper_errors.h"

namespace light_access {
inline HRESULT result_of(Xr::ErrorStatus es) { return es == Xr::eOk ? S_OK : E_FAIL; }
inline HRESULT result_of(HRESULT hr) { return hr; }

// The error info of the colour properties: the light's class id is its GUID as well.
inline HRESULT report_invalid(HRESULT hr) {
    return report_wrapper_error(CLSID_LightWrapper, CLSID_LightWrapper, L"Invalid argument.", hr);
}
inline HRESULT report_open_failure() {
    return report_wrapper_error(CLSID_LightWrapper, CLSID_LightWrapper, L"Failed to open object.", E_FAIL);
}

// The document's lock, the light `id` opened for read or write, the work, then the light closed
// and the lock released. A failing lock or open answers E_FAIL. What the work throws passes on
// to the boundary of the COM method that runs it.
template <class F>
HRESULT open_within(XrDbObjectId id, XrDb::OpenMode mode, F&& work) {
    XrAxDocLock lock;
    if (lock.lockStatus() != Xr::eOk) return E_FAIL;
    XrDbObjectPointer<XrDbLight> light(id, mode);
    if (!light) return E_FAIL;
    return work(*light.get());
}

// The same, with what the work throws answered as its HRESULT.
template <class F>
HRESULT open(XrDbObjectId id, XrDb::OpenMode mode, F&& work) {
    return com::guard([&]() -> HRESULT { return open_within(id, mode, work); });
}

// A light's properties as the property table reads and writes them: each read or write opens
// the light under the document's lock, works, and closes it. A shadow value is changed on a copy
// of the shadow parameters read with one access and stored whole with another.
class light_store {
public:
    static constexpr light_properties::side kSide = light_properties::side::wrapper;
    explicit light_store(XrDbObjectId id) noexcept : id_(id) {}

    HRESULT read_lamp(light_properties::lamp_state& s) {
        return read([&](const XrDbLight& l) {
            s.lamp_intensity = l.physicalIntensity();
            s.method = l.physicalIntensityMethod();
            s.distant = l.lightType() == XrDbLight::kDistantLight;
            s.intensity = l.intensity();
            s.color = lamp_color_of(l);
            s.web_file = l.webFile();
            for (int axis = 0; axis < 3; ++axis) s.web_rotation[axis] = l.webRotation()[axis];
            return S_OK;
        });
    }
    HRESULT write_lamp_intensity(double v) { return write([&](XrDbLight& l) { return l.setPhysicalIntensity(v); }); }
    HRESULT write_intensity_method(int v) { return write([&](XrDbLight& l) { return l.setPhysicalIntensityMethod(v); }); }
    HRESULT write_color_kind(int v) { return write([&](XrDbLight& l) { return l.setLampColorType(v); }); }
    HRESULT write_kelvin(double v) { return write([&](XrDbLight& l) { return l.setLampColorTemp(v); }); }
    HRESULT write_preset(int v) { return write([&](XrDbLight& l) { return l.setLampColorPreset(v); }); }
    HRESULT write_web_file(const std::wstring& v) { return write([&](XrDbLight& l) { return l.setWebFile(v.c_str()); }); }
    HRESULT write_web_rotation(const double (&d)[3]) {
        return write([&](XrDbLight& l) { return l.setWebRotation(XrGeVector3d(d[0], d[1], d[2])); });
    }

    HRESULT read_real(DISPID id, double& v) {
        return read([&](const XrDbLight& l) -> HRESULT {
            const XrGiShadowParameters& p = l.shadowParameters();
            switch (id) {
            case dispid::light::kIntensity: v = l.intensity(); return S_OK;
            case dispid::light::kIlluminanceDistance: v = l.illuminanceDistance(); return S_OK;
            case dispid::light::kShadowRadius: v = p.extendedLightRadius(); return S_OK;
            case dispid::light::kShadowLength: v = p.extendedLightLength(); return S_OK;
            case dispid::light::kShadowWidth: v = p.extendedLightWidth(); return S_OK;
            default: return E_UNEXPECTED;
            }
        });
    }
    HRESULT write_real(DISPID id, double v) {
        switch (id) {
        case dispid::light::kIntensity: return write([&](XrDbLight& l) { return l.setIntensity(v); });
        case dispid::light::kIlluminanceDistance: return write([&](XrDbLight& l) { return l.setIlluminanceDistance(v); });
        case dispid::light::kShadowRadius: return change_shadow([&](XrGiShadowParameters& p) { return p.setExtendedLightRadius(v), S_OK; });
        case dispid::light::kShadowLength: return change_shadow([&](XrGiShadowParameters& p) { return p.setExtendedLightLength(v), S_OK; });
        case dispid::light::kShadowWidth: return change_shadow([&](XrGiShadowParameters& p) { return p.setExtendedLightWidth(v), S_OK; });
        default: return E_UNEXPECTED;
        }
    }
    HRESULT read_cone(double& hotspot, double& falloff) {
        return read([&](const XrDbLight& l) { return hotspot = l.hotspot(), falloff = l.falloff(), S_OK; });
    }
    HRESULT write_cone(double hotspot, double falloff) {
        return write([&](XrDbLight& l) { return l.setHotspotAndFalloff(hotspot, falloff); });
    }
    HRESULT read_limits(double& start, double& end) {
        return read([&](const XrDbLight& l) {
            return start = l.lightAttenuation().startLimit(), end = l.lightAttenuation().endLimit(), S_OK;
        });
    }
    // The attenuation's own status is not examined.
    HRESULT write_limits(double start, double end) {
        return change_attenuation([&](XrGiLightAttenuation& a) { a.setLimits(start, end); });
    }

    HRESULT read_flag(DISPID id, bool& on) {
        return read([&](const XrDbLight& l) -> HRESULT {
            switch (id) {
            case dispid::light::kStatus: on = l.isOn(); return S_OK;
            case dispid::light::kPlotGlyph: on = l.isPlottable(); return S_OK;
            case dispid::light::kHasTarget: on = l.hasTarget(); return S_OK;
            case dispid::light::kUseLimits: on = l.lightAttenuation().useLimits(); return S_OK;
            case dispid::light::kShadows: on = l.shadowParameters().shadowsOn(); return S_OK;
            case dispid::light::kShadowVisible: on = l.shadowParameters().shapeVisibility(); return S_OK;
            default: return E_UNEXPECTED;
            }
        });
    }
    HRESULT write_flag(DISPID id, bool on) {
        switch (id) {
        case dispid::light::kStatus: return write([&](XrDbLight& l) { return l.setOn(on); });
        case dispid::light::kPlotGlyph: return write([&](XrDbLight& l) { return l.setPlottable(on); });
        case dispid::light::kHasTarget: return write([&](XrDbLight& l) { return l.setHasTarget(on); });
        case dispid::light::kUseLimits: return change_attenuation([&](XrGiLightAttenuation& a) { a.setUseLimits(on); });
        case dispid::light::kShadows: return change_shadow([&](XrGiShadowParameters& p) { return p.setShadowsOn(on), S_OK; });
        case dispid::light::kShadowVisible:
            return change_shadow([&](XrGiShadowParameters& p) { return p.setShapeVisibility(on), S_OK; });
        default: return E_UNEXPECTED;
        }
    }

    HRESULT read_count(DISPID id, long& v) {
        return read([&](const XrDbLight& l) -> HRESULT {
            const XrGiShadowParameters& p = l.shadowParameters();
            switch (id) {
            case dispid::light::kSoftness: v = p.shadowMapSoftness(); return S_OK;
            case dispid::light::kShadowSamples: v = p.shadowSamples(); return S_OK;
            case dispid::light::kMapSize: v = p.shadowMapSize(); return S_OK;
            case dispid::light::kShadowShape: v = p.extendedLightShape(); return S_OK;
            default: return E_UNEXPECTED;
            }
        });
    }
    // The host decides whether it takes a map size; the parameters are stored either way.
    HRESULT write_count(DISPID id, long v) {
        return change_shadow([&](XrGiShadowParameters& p) -> HRESULT {
            switch (id) {
            case dispid::light::kSoftness: return p.setShadowMapSoftness(static_cast<std::uint8_t>(v)), S_OK;
            case dispid::light::kShadowSamples: return p.setShadowSamples(static_cast<std::uint16_t>(v)) ? S_OK : E_FAIL;
            case dispid::light::kMapSize: return p.setShadowMapSize(static_cast<std::uint16_t>(v)), S_OK;
            case dispid::light::kShadowShape: return p.setExtendedLightShape(static_cast<int>(v)), S_OK;
            default: return E_UNEXPECTED;
            }
        });
    }

    // The lamp colour as the LampColor property hands it: a temperature or a preset, and the RGB.
    static lamp_values::lamp_color lamp_color_of(const XrDbLight& light) {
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

    // `change` answers S_OK to store the changed parameters, anything else to stop with that answer.
    template <class F>
    HRESULT change_shadow(F&& change) {
        XrGiShadowParameters params;
        RETURN_IF_FAILED(read([&](const XrDbLight& light) { return params = light.shadowParameters(), S_OK; }));
        HRESULT changed = change(params);
        if (changed != S_OK) return changed;
        return write([&](XrDbLight& light) { return light.setShadowParameters(params); });
    }

private:
    template <class F>
    HRESULT read(F&& work) {
        return open(id_, XrDb::kForRead, [&](XrDbLight& light) -> HRESULT { return work(static_cast<const XrDbLight&>(light)); });
    }
    template <class F>
    HRESULT write(F&& work) {
        return open(id_, XrDb::kForWrite, [&](XrDbLight& light) { return result_of(work(light)); });
    }
    template <class F>
    HRESULT change_attenuation(F&& change) {
        return write([&](XrDbLight& light) {
            XrGiLightAttenuation attenuation = light.lightAttenuation();
            change(attenuation);
            light.setLightAttenuation(attenuation);
            return S_OK;
        });
    }

    XrDbObjectId id_;
};

}  // namespace light_access

// A get and a put of the light wrapper that one of the table engine's pairs serves, by DISPID.
#define XR_LIGHT_ROW(Name, Type, get, put)                                                       \
    STDMETHODIMP CLightWrapper::get_##Name(Type* v) noexcept {                                   \
        return com::guard([&] {                                                                  \
            return light_properties::get(light_access::light_store(bound_id()), dispid::light::k##Name, v); \
        });                                                                                      \
    }                                                                                            \
    STDMETHODIMP CLightWrapper::put_##Name(Type v) noexcept {                                    \
        return com::guard([&] {                                                                  \
            return light_properties::put(light_access::light_store(bound_id()), dispid::light::k##Name, v); \
        });                                                                                      \
    }

template <class F>
HRESULT CLightWrapper::open_light(XrDb::OpenMode mode, F&& work) {
    return light_access::open(bound_id(), mode, std::forward<F>(work));
}

// Reads run inside the COM method that asks them, whose boundary answers what they throw: they
// make none of their own (a palette refresh makes a few hundred thousand of them).
template <class F>
HRESULT CLightWrapper::read_light(F&& work) {
    return light_access::open_within(bound_id(), XrDb::kForRead,
                                     [&](XrDbLight& light) -> HRESULT { return work(static_cast<const XrDbLight&>(light)); });
}

template <class F>
HRESULT CLightWrapper::write_light(F&& work) {
    return open_light(XrDb::kForWrite, [&](XrDbLight& light) { return light_access::result_of(work(light)); });
}

// Shadow properties work on a copy of the light's shadow parameters, read with one access.
template <class F>
HRESULT CLightWrapper::read_shadow(F&& use) {
    XrGiShadowParameters params;
    RETURN_IF_FAILED(read_light([&](const XrDbLight& light) { return params = light.shadowParameters(), S_OK; }));
    return use(params);
}

template <class F>
HRESULT CLightWrapper::write_shadow(F&& change) {
    return light_access::light_store(bound_id()).change_shadow(std::forward<F>(change));
}
