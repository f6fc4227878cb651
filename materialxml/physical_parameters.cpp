#include "physical_parameters.h"

#include "db/materials/XrDbMaterial.h"

namespace mxml {
namespace {

using M = XrDbMaterial;
using P = IXrDefPhysicalParameters;

float refraction(const M& m) {
    double index = 0;
    XrGiMaterialMap map;
    m.refraction(index, map);
    return static_cast<float>(index);
}
Xr::ErrorStatus setRefraction(M& m, float v) {
    double index = 0;
    XrGiMaterialMap map;
    m.refraction(index, map);
    return m.setRefraction(v, map);
}

float gloss(const M& m) {
    XrGiMaterialColor color;
    XrGiMaterialMap map;
    double factor = 0;
    m.specular(color, map, factor);
    return static_cast<float>(factor);
}
Xr::ErrorStatus setGloss(M& m, float v) {
    XrGiMaterialColor color;
    XrGiMaterialMap map;
    double factor = 0;
    m.specular(color, map, factor);
    return m.setSpecular(color, map, v);
}

float transparency(const M& m) {
    double opacity = 0;
    XrGiMaterialMap map;
    m.opacity(opacity, map);
    return static_cast<float>(1.0 - opacity);
}
Xr::ErrorStatus setTransparency(M& m, float v) {
    double opacity = 0;
    XrGiMaterialMap map;
    m.opacity(opacity, map);
    return m.setOpacity(1.0 - v, map);
}

// Self-illumination travels in percent; in the other luminance modes the luminance itself.
float luminance(const M& m) {
    return m.luminanceMode() == M::kSelfIllumination ? static_cast<float>(m.selfIllumination() * 100.0)
                                                     : static_cast<float>(m.luminance());
}
Xr::ErrorStatus setLuminance(M& m, float v) {
    return m.luminanceMode() == M::kSelfIllumination ? m.setSelfIllumination(v / 100.0) : m.setLuminance(v);
}

// The global-illumination scales travel as fractions of the host's percent.
template <double (M::*Get)() const>
float percent(const M& m) {
    return static_cast<float>((m.*Get)() / 100.0);
}
template <Xr::ErrorStatus (M::*Set)(double)>
Xr::ErrorStatus fromPercent(M& m, float v) {
    return (m.*Set)(static_cast<double>(v) * 100.0);
}

const PhysicalParameter kParameters[] = {
    {L"refraction", &P::get_refraction, &P::putref_refraction, refraction, setRefraction},
    {L"twoSided", &P::get_twoSided, &P::putref_twoSided, [](const M& m) { return m.twoSided() ? 1.0f : 0.0f; },
     [](M& m, float v) { return m.setTwoSided(v != 0.0f); }},
    {L"luminanceMode", &P::get_luminanceMode, &P::putref_luminanceMode,
     [](const M& m) { return m.luminanceMode() == M::kLuminance ? 1.0f : 0.0f; },
     [](M& m, float v) { return m.setLuminanceMode(v == 1.0f ? M::kLuminance : M::kSelfIllumination); }},
    {L"colourBleed", &P::get_colourBleed, &P::putref_colourBleed, percent<&M::colorBleedScale>,
     fromPercent<&M::setColorBleedScale>},
    {L"reflectance", &P::get_reflectance, &P::putref_reflectance, percent<&M::reflectanceScale>,
     fromPercent<&M::setReflectanceScale>},
    {L"indirectBump", &P::get_indirectBump, &P::putref_indirectBump, percent<&M::indirectBumpScale>,
     fromPercent<&M::setIndirectBumpScale>},
    {L"transmittance", &P::get_transmittance, &P::putref_transmittance, percent<&M::transmittanceScale>,
     fromPercent<&M::setTransmittanceScale>},
    {L"gloss", &P::get_gloss, &P::putref_gloss, gloss, setGloss},
    {L"transparency", &P::get_transparency, &P::putref_transparency, transparency, setTransparency},
    {L"translucence", &P::get_translucence, &P::putref_translucence,
     [](const M& m) { return static_cast<float>(m.translucence()); },
     [](M& m, float v) { return m.setTranslucence(v); }},
    {L"luminance", &P::get_luminance, &P::putref_luminance, luminance, setLuminance},
    {L"extra1", &P::get_extra1, &P::putref_extra1, [](const M&) { return 1.0f; }, nullptr},
    {L"extra2", &P::get_extra2, &P::putref_extra2, [](const M&) { return 1.0f; }, nullptr},
};

}  // namespace

std::span<const PhysicalParameter> physicalParameters() { return kParameters; }

}  // namespace mxml
