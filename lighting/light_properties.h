// The properties a light wrapper and a lights tool share, as one table: a row per property with
// both sides' DISPIDs (the palettes find a row by either), its value form, what a put checks
// and clamps, and the few places where the two sides answer or store otherwise, each a named
// difference. The engine (light_property_engine.h) runs a row against a side's store: a light in
// the drawing for the wrapper, the plain values of its settings for the tool.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include <cstdint>

#include "common/dispids.h"
#include "common/property_sides.h"

namespace light_properties {

using property_sides::does;
using property_sides::side;

// How a property's value is exchanged.
enum class form {
    lamp_intensity,    // the display array out, the [method, intensity] array or an intensity text in
    result_intensity,  // the intensity text of lamp times generic intensity; a put is refused
    lamp_color,        // the lamp-colour value
    web_file,          // a file name, resolved where the photometric files are found
    web_preview,       // the web file as a VARIANT; a put is ignored
    web_rotation,      // radians out and in, degrees kept
    real,              // a double kept as it is given
    cone,              // hotspot or falloff, radians, written with the other angle
    limit,             // an attenuation limit, moved with the other one
    flag,              // VARIANT_BOOL in, kept as a bool
    byte_count,        // an int cut to 8 bits
    word_count,        // an integer cut to 16 bits
    word_text,         // a text read as `_wtol` does, cut to 16 bits
    shape_text,        // the shadow shape's display text
    own_forms,         // each side has its own form and body: texts on the wrapper, numbers on
                       // the tool (types), colour objects with the wrapper's error info (colours),
                       // or a member only the wrapper has (name, points, glyph display)
};

// What a put refuses before it changes anything.
enum class check {
    none,
    finite,          // E_INVALIDARG for NaN and the infinities
    lamp_intensity,  // lamp_values::checked_intensity
    rotation,        // real_values::degrees_for
};

// How a checked value is adjusted before it is stored.
enum class clamp { none, at_least_zero };

// The named differences (property_sides.h); a row without one behaves the same on both sides.
enum difference : std::uint32_t {
    kSame = 0,
    // Wrapper: a reference copy that fails answers the copy's own HRESULT (tool: E_FAIL).
    kWrapperPassesCopyFailure = 1u << 0,
    // Wrapper: a lamp colour of a kind other than 0 (temperature) or 1 (preset) is refused with
    // E_FAIL; the tool keeps any kind, with the preset.
    kWrapperChecksColorKind = 1u << 1,
    // Wrapper: a temperature that is not finite answers E_INVALIDARG (tool: E_FAIL, as out of range).
    kWrapperRefusesNanKelvin = 1u << 2,
    // Wrapper: the kind is stored before the temperature's range is looked at, so a temperature
    // out of range answers E_FAIL with the kind already 0.
    kWrapperKindBeforeRange = 1u << 3,
    // Wrapper: integer arrays that a lamp-colour command hands are made variant arrays first.
    kWrapperNormalisesCommandArrays = 1u << 4,
    // Wrapper: the given name is resolved first and the full path compared with the light's;
    // a name that resolves to nothing stores an empty file. (Tool: the given text is compared,
    // only a changed one resolved, and one that resolves to nothing is refused with E_FAIL.)
    kWrapperResolvesFirst = 1u << 5,
    // Wrapper: a light that cannot be read gives an empty preview and S_OK, and the out value is
    // cleared as a VARIANT (tool: initialised).
    kWrapperPreviewForgives = 1u << 6,
    // Wrapper: the drawing's light decides what it takes: a value it refuses answers E_FAIL where
    // its status is looked at (a hotspot past the falloff, samples outside 1 to 1024, an
    // illuminance distance not above 0, a lamp intensity below 0), and changes nothing silently
    // inside the shadow parameters (softness outside 1 to 10, a map size, a negative size).
    kWrapperLightDecides = 1u << 7,
    // Wrapper: a failure sets the error info ("Invalid argument.", "Failed to open object.").
    kWrapperReportsErrorInfo = 1u << 8,
    // Wrapper: a text that names no choice answers S_FALSE (the tool takes a number as it is).
    kWrapperRefusesTextWithSFalse = 1u << 9,
    // Wrapper: in a photometric drawing the attenuation is the inverse square: the get answers
    // its text and a put is ignored (S_OK).
    kWrapperPhotometricAttenuation = 1u << 10,

    // Tool: a reference to nothing is refused with E_FAIL (wrapper: E_INVALIDARG).
    kToolEmptyIsFail = 1u << 16,
    // Tool: a failing lamp-colour answer is E_FAIL (wrapper: the maker's HRESULT).
    kToolFoldsMakeFailure = 1u << 17,
    // Tool: the lamp RGB of the value is kept; a light derives its own from the kind.
    kToolKeepsLampRgb = 1u << 18,
    // Tool: a cone angle is clamped to 0 to 160 degrees and pushes the other one along.
    kToolClampsCone = 1u << 19,
    // Tool: a shadow size must also be finite as the metres its tool data keeps.
    kToolChecksMetres = 1u << 20,
    // Tool: a clamp at zero keeps -0 as it is (wrapper: stores +0).
    kToolKeepsNegativeZero = 1u << 21,
};

struct row {
    const wchar_t* name;
    DISPID id;       // the wrapper's DISPID, which names the row
    DISPID tool_id;  // the lights tool's DISPID; 0 where the tool lacks the property
    form value_form;
    check put_check;
    clamp put_clamp;
    HRESULT refusal;  // a value that does not read as the form; for a put never taken, its answer
    std::uint32_t differences;
};


namespace id = dispid::light;
namespace tool_id = dispid::lights_tool;

// clang-format off
inline constexpr row kRows[] = {
    {L"Name",                id::kName,                0,                             form::own_forms,        check::none,           clamp::none,          S_FALSE, kSame},
    {L"LightType",           id::kLightType,           tool_id::kLightType,           form::own_forms,        check::none,           clamp::none,          S_FALSE, kWrapperRefusesTextWithSFalse},
    {L"Status",              id::kStatus,              tool_id::kStatus,              form::flag,             check::none,           clamp::none,          S_OK,    kSame},
    {L"Shadows",             id::kShadows,             tool_id::kShadows,             form::flag,             check::none,           clamp::none,          S_OK,    kSame},
    {L"HotSpot",             id::kHotSpot,             tool_id::kHotSpot,             form::cone,             check::finite,         clamp::none,          E_INVALIDARG, kWrapperLightDecides | kToolClampsCone},
    {L"FallOff",             id::kFallOff,             tool_id::kFallOff,             form::cone,             check::finite,         clamp::none,          E_INVALIDARG, kWrapperLightDecides | kToolClampsCone},
    {L"Intensity",           id::kIntensity,           tool_id::kIntensity,           form::real,             check::finite,         clamp::at_least_zero, E_INVALIDARG, kToolKeepsNegativeZero},
    {L"Color",               id::kColor,               tool_id::kColor,               form::own_forms,        check::none,           clamp::none,          E_INVALIDARG, kWrapperReportsErrorInfo},
    {L"PlotGlyph",           id::kPlotGlyph,           tool_id::kPlotGlyph,           form::flag,             check::none,           clamp::none,          S_OK,    kSame},
    {L"Position",            id::kPosition,            0,                             form::own_forms,        check::finite,         clamp::none,          E_FAIL,  kSame},
    {L"Target",              id::kTarget,              0,                             form::own_forms,        check::finite,         clamp::none,          E_FAIL,  kSame},
    {L"AttenuationType",     id::kAttenuationType,     tool_id::kAttenuationType,     form::own_forms,        check::none,           clamp::none,          S_FALSE, kWrapperRefusesTextWithSFalse | kWrapperPhotometricAttenuation},
    {L"UseLimits",           id::kUseLimits,           tool_id::kUseLimits,           form::flag,             check::none,           clamp::none,          S_OK,    kSame},
    {L"StartLimit",          id::kStartLimit,          tool_id::kStartLimit,          form::limit,            check::finite,         clamp::none,          E_INVALIDARG, kSame},
    {L"EndLimit",            id::kEndLimit,            tool_id::kEndLimit,            form::limit,            check::finite,         clamp::none,          E_INVALIDARG, kSame},
    {L"ShadowType",          id::kShadowType,          tool_id::kShadowType,          form::own_forms,        check::none,           clamp::none,          S_FALSE, kWrapperRefusesTextWithSFalse},
    {L"MapSize",             id::kMapSize,             tool_id::kMapSize,             form::word_text,        check::none,           clamp::none,          S_OK,    kWrapperLightDecides},
    {L"Softness",            id::kSoftness,            tool_id::kSoftness,            form::byte_count,       check::none,           clamp::none,          S_OK,    kWrapperLightDecides},
    {L"FromVector",          id::kFromVector,          0,                             form::own_forms,        check::finite,         clamp::none,          E_FAIL,  kSame},
    {L"ToVector",            id::kToVector,            0,                             form::own_forms,        check::finite,         clamp::none,          E_FAIL,  kSame},
    {L"SourceVectorX",       id::kSourceVectorX,       0,                             form::own_forms,        check::finite,         clamp::none,          E_INVALIDARG, kSame},
    {L"SourceVectorY",       id::kSourceVectorY,       0,                             form::own_forms,        check::finite,         clamp::none,          E_INVALIDARG, kSame},
    {L"SourceVectorZ",       id::kSourceVectorZ,       0,                             form::own_forms,        check::finite,         clamp::none,          E_INVALIDARG, kSame},
    {L"LampIntensity",       id::kLampIntensity,       tool_id::kLampIntensity,       form::lamp_intensity,   check::lamp_intensity, clamp::none,          E_FAIL,  kWrapperPassesCopyFailure | kToolEmptyIsFail | kWrapperLightDecides},
    {L"ResultIntensity",     id::kResultIntensity,     tool_id::kResultIntensity,     form::result_intensity, check::none,           clamp::none,          E_FAIL,  kSame},
    {L"LampColor",           id::kLampColor,           tool_id::kLampColor,           form::lamp_color,       check::none,           clamp::none,          E_FAIL,  kWrapperChecksColorKind | kWrapperRefusesNanKelvin | kWrapperKindBeforeRange | kWrapperNormalisesCommandArrays | kToolEmptyIsFail | kToolFoldsMakeFailure | kToolKeepsLampRgb},
    {L"ResultColor",         id::kResultColor,         tool_id::kResultColor,         form::own_forms,        check::none,           clamp::none,          E_FAIL,  kWrapperReportsErrorInfo},
    {L"WebFile",             id::kWebFile,             tool_id::kWebFile,             form::web_file,         check::none,           clamp::none,          E_FAIL,  kWrapperResolvesFirst},
    {L"WebPreview",          id::kWebPreview,          tool_id::kWebPreview,          form::web_preview,      check::none,           clamp::none,          S_OK,    kWrapperPreviewForgives},
    {L"WebRotateX",          id::kWebRotateX,          tool_id::kWebRotateX,          form::web_rotation,     check::rotation,       clamp::none,          E_INVALIDARG, kSame},
    {L"WebRotateY",          id::kWebRotateY,          tool_id::kWebRotateY,          form::web_rotation,     check::rotation,       clamp::none,          E_INVALIDARG, kSame},
    {L"WebRotateZ",          id::kWebRotateZ,          tool_id::kWebRotateZ,          form::web_rotation,     check::rotation,       clamp::none,          E_INVALIDARG, kSame},
    {L"HasTarget",           id::kHasTarget,           tool_id::kHasTarget,           form::flag,             check::none,           clamp::none,          S_OK,    kSame},
    {L"ShadowSamples",       id::kShadowSamples,       tool_id::kShadowSamples,       form::word_count,       check::none,           clamp::none,          E_FAIL,  kWrapperLightDecides},
    {L"ShadowVisible",       id::kShadowVisible,       tool_id::kShadowVisible,       form::flag,             check::none,           clamp::none,          S_OK,    kSame},
    {L"ShadowShape",         id::kShadowShape,         tool_id::kShadowShape,         form::shape_text,       check::none,           clamp::none,          E_FAIL,  kSame},
    {L"ShadowRadius",        id::kShadowRadius,        tool_id::kShadowRadius,        form::real,             check::finite,         clamp::none,          E_INVALIDARG, kToolChecksMetres | kWrapperLightDecides},
    {L"IlluminanceDistance", id::kIlluminanceDistance, tool_id::kIlluminanceDistance, form::real,             check::finite,         clamp::none,          E_INVALIDARG, kWrapperLightDecides},
    {L"ShadowLength",        id::kShadowLength,        tool_id::kShadowLength,        form::real,             check::finite,         clamp::none,          E_INVALIDARG, kToolChecksMetres | kWrapperLightDecides},
    {L"ShadowWidth",         id::kShadowWidth,         tool_id::kShadowWidth,         form::real,             check::finite,         clamp::none,          E_INVALIDARG, kToolChecksMetres | kWrapperLightDecides},
    {L"GlyphDisplay",        id::kGlyphDisplay,        0,                             form::own_forms,        check::none,           clamp::none,          E_FAIL,  kSame},
};
// clang-format on

// The row of wrapper DISPID `id`, found at compile time where a COM method names it.
constexpr const row& row_of(DISPID wrapper_id) {
    for (const row& r : kRows)
        if (r.id == wrapper_id) return r;
    throw "no such light property";  // not a constant expression: a wrong id does not compile
}
// The row a lights tool's DISPID names; nullptr for one outside the table.
const row* tool_row_of(DISPID tool_id) noexcept;

// The widest cone a tool keeps: 160 degrees.
inline constexpr double kMaxConeAngle = 2.792526803190927;

// The hotspot and falloff after a put of `value` to `which` (HotSpot or FallOff) on side `s`.
void cone_after(const row& which, side s, double value, double& hotspot, double& falloff);
// The attenuation limits after a put of `value` to `which` (StartLimit or EndLimit): the end
// stays at least one unit past the start, and the start not below 0.
void limits_after(const row& which, double value, double& start, double& end);

}  // namespace light_properties
