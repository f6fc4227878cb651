/*
 * Defines the table that pairs each physical parameter of the definition with its record accessors
 * and its host conversions. Code that walks the table can export and import the values without
 * knowing their units, because scaling and inversion happen in the conversion functions. The
 * luminance conversions depend on the material's current luminance mode, so that mode has to be
 * set before a luminance is imported.
 */
#include "physical_parameters.h"

#include "db/materials/XrDbMaterial.h"
#include "material_channels.h"

namespace mxml {
namespace {

using M = XrDbMaterial;
using P = IXrDefPhysicalParameters;

float refraction(const M& m) { return static_cast<float>(channel::refraction(m)); }
Xr::ErrorStatus set_refraction(M& m, float v) { return channel::set_refraction(m, v); }

float gloss(const M& m) { return static_cast<float>(channel::specular(m).gloss); }
Xr::ErrorStatus set_gloss(M& m, float v) { return channel::set_gloss(m, v); }

// The definition stores the complement of opacity: 0.75 goes out as 0.25, and the setter turns
// 0.25 back into 0.75.
float transparency(const M& m) { return static_cast<float>(1.0 - channel::opacity(m)); }
Xr::ErrorStatus set_transparency(M& m, float v) { return channel::set_opacity(m, 1.0 - v); }

// Self-illumination travels in percent; in the other luminance modes the luminance itself.
float luminance(const M& m) {
    return m.luminanceMode() == M::kSelfIllumination ? static_cast<float>(m.selfIllumination() * 100.0)
                                                     : static_cast<float>(m.luminance());
}
// The mode in force decides the meaning of the number. With self-illumination, 50 is stored as
// 0.5; with kLuminance it is stored as a luminance of 50.
Xr::ErrorStatus set_luminance(M& m, float v) {
    return m.luminanceMode() == M::kSelfIllumination ? m.setSelfIllumination(v / 100.0) : m.setLuminance(v);
}

// The global-illumination scales travel as fractions of the host's percent.
template <double (M::*Get)() const>
float percent(const M& m) {
    // A host scale of 150 percent goes out as 1.5, and from_percent brings it back to 150.
    return static_cast<float>((m.*Get)() / 100.0);
}
template <Xr::ErrorStatus (M::*Set)(double)>
Xr::ErrorStatus from_percent(M& m, float v) {
    return (m.*Set)(static_cast<double>(v) * 100.0);
}

// Order and names both matter. luminanceMode must stay before luminance, and the physical body
// code looks up several rows by name, so a renamed row would give 0 in the appearance copies or an
// exception on import. The two extra rows export a constant 1 and have no setter, so import skips
// them.
const physical_parameter kParameters[] = {
    {L"refraction", &P::get_refraction, &P::putref_refraction, refraction, set_refraction},
    {L"twoSided", &P::get_twoSided, &P::putref_twoSided, [](const M& m) { return m.twoSided() ? 1.0f : 0.0f; },
     [](M& m, float v) { return m.setTwoSided(v != 0.0f); }},
    {L"luminanceMode", &P::get_luminanceMode, &P::putref_luminanceMode,
     [](const M& m) { return m.luminanceMode() == M::kLuminance ? 1.0f : 0.0f; },
     [](M& m, float v) { return m.setLuminanceMode(v == 1.0f ? M::kLuminance : M::kSelfIllumination); }},
    {L"colourBleed", &P::get_colourBleed, &P::putref_colourBleed, percent<&M::colorBleedScale>,
     from_percent<&M::setColorBleedScale>},
    {L"reflectance", &P::get_reflectance, &P::putref_reflectance, percent<&M::reflectanceScale>,
     from_percent<&M::setReflectanceScale>},
    {L"indirectBump", &P::get_indirectBump, &P::putref_indirectBump, percent<&M::indirectBumpScale>,
     from_percent<&M::setIndirectBumpScale>},
    {L"transmittance", &P::get_transmittance, &P::putref_transmittance, percent<&M::transmittanceScale>,
     from_percent<&M::setTransmittanceScale>},
    {L"gloss", &P::get_gloss, &P::putref_gloss, gloss, set_gloss},
    {L"transparency", &P::get_transparency, &P::putref_transparency, transparency, set_transparency},
    {L"translucence", &P::get_translucence, &P::putref_translucence,
     [](const M& m) { return static_cast<float>(m.translucence()); },
     [](M& m, float v) { return m.setTranslucence(v); }},
    {L"luminance", &P::get_luminance, &P::putref_luminance, luminance, set_luminance},
    {L"extra1", &P::get_extra1, &P::putref_extra1, [](const M&) { return 1.0f; }, nullptr},
    {L"extra2", &P::get_extra2, &P::putref_extra2, [](const M&) { return 1.0f; }, nullptr},
};

}  // namespace

// The span views a static table, so callers may keep it and need not free anything.
std::span<const physical_parameter> physical_parameters() { return kParameters; }

}  // namespace mxml
