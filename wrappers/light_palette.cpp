// The light wrapper's rules for the Properties palette: which rows are shown, editable and
// filterable, and which choices apply, asked afresh each time from the light and the drawing.
// Names, categories, choices and sub-rows are the tables of light_palette_tables.cpp.
#include <algorithm>
#include <initializer_list>

#include "common/dispids.h"
#include "common/palette_light_rows.h"
#include "lighting/photometric_drawing.h"
#include "ed/XrApDocument.h"
#include "light_access.h"
#include "light_palette_tables.h"

namespace {

using namespace dispid::light;

// Tests a property id against id sets and inclusive id ranges, then against settings read from the
// light, to decide how its palette row behaves. The editing and visibility steps start from the
// caller's flag and only lower it, so several rules can act on one row, and a failed read ends
// them with its error. Filtering allows a fixed group of rows and leaves the others to visibility.
// For choices, read_choice_state must fill the state before choice_applies tests it. The ranges
// depend on the numeric order of the ids, so renumbering them changes which rows are covered.
bool in(DISPID id, std::initializer_list<DISPID> ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
bool between(DISPID id, DISPID lo, DISPID hi) { return id >= lo && id <= hi; }

}  // namespace

// Each step may only clear the caller's flag.
HRESULT CLightWrapper::editable_steps(DISPID id, BOOL* editable) {
    // A null flag is tolerated: the steps still run and can still return a read error.
    auto clear = [&] {
        if (editable) *editable = FALSE;
    };
    if (id == kName) {  // a name is edited for one light at a time
        xr_name ss{};
        // Takes the objects already selected, without prompting. With no such selection the name
        // is read-only.
        if (xredSSGet(L"_I", nullptr, nullptr, nullptr, ss) != RTNORM) {
            clear();
        } else {
            int length = 0, lights = 0;
            xredSSLength(ss, &length);
            for (int i = 0; i < length; ++i) {
                XrDbObjectId entity;
                // Members that cannot be fetched or opened, or are not lights, are left out of the
                // count. One light selected with two lines keeps its name editable; two lights do
                // not.
                if (xredSSNameX(ss, i, &entity) != RTNORM) continue;
                XrDbObjectPointer<XrDbObject> obj(entity, XrDb::kForRead);
                if (obj && obj->isKindOf(XrDbLight::desc())) ++lights;
            }
            // The set exists only when xredSSGet succeeded, and it must be released before any
            // later return.
            xredSSFree(ss);
            if (lights != 1) clear();
        }
    }
    bool on = false;
    RETURN_IF_FAILED(read_light([&](const XrDbLight& l) { return on = l.isOn(), S_OK; }));
    // A light that is off locks these rows, whatever the later steps find.
    if (!on && (id == kShadows || id == kColor || between(id, kAttenuationType, kSoftness))) clear();

    XrGiShadowParameters shadow;
    RETURN_IF_FAILED(read_shadow([&](const XrGiShadowParameters& p) { return shadow = p, S_OK; }));
    // With shadows on, type 0 locks map size and softness but leaves the shadow type editable, so
    // another type can be chosen. With shadows off all three are locked.
    if (shadow.shadowsOn()) {
        RETURN_IF_FAILED(read_shadow([&](const XrGiShadowParameters& p) { return shadow = p, S_OK; }));
        if (shadow.shadowType() == 0 && in(id, {kMapSize, kSoftness})) clear();
    } else if (in(id, {kShadowType, kMapSize, kSoftness})) {
        clear();
    }
    int type = 0;
    RETURN_IF_FAILED(read_light([&](const XrDbLight& l) { return type = l.lightType(), S_OK; }));
    if (type == XrDbLight::kDistantLight && id == kLightType) clear();
    // Returns early, so the switch for the limits is not consulted in a photometric drawing.
    if (is_photometric_drawing()) {
        if (between(id, kAttenuationType, kEndLimit) || id == kResultIntensity || id == kResultColor) clear();
        return S_OK;
    }
    bool limits = false;
    RETURN_IF_FAILED(read_light([&](const XrDbLight& l) { return limits = l.lightAttenuation().useLimits(), S_OK; }));
    if (!limits && in(id, {kStartLimit, kEndLimit})) clear();
    return S_OK;
}

HRESULT CLightWrapper::visibility_steps(DISPID id, BOOL* show) {
    auto hide = [&] {
        if (show) *show = FALSE;
    };
    // This and the next two tests return before the light is read, so these rows are hidden even
    // when it cannot be opened.
    if (id >= dispid::host::kLayer) return hide(), S_OK;  // the host's entity members beyond the object's name
    if (in(id, {kShadows, kShadowType, kMapSize, kSoftness}) || between(id, kShadowSamples, kShadowWidth))
        return hide(), S_OK;
    if (between(id, kLampIntensity, kWebRotateZ) && !is_photometric_drawing()) return hide(), S_OK;

    int type = 0;
    RETURN_IF_FAILED(read_light([&](const XrDbLight& l) { return type = l.lightType(), S_OK; }));
    const bool point_or_web = type == XrDbLight::kPointLight || type == XrDbLight::kWebLight;
    if (point_or_web && in(id, {kHotSpot, kFallOff})) hide();
    bool targeted = false;
    RETURN_IF_FAILED(read_light([&](const XrDbLight& l) { return targeted = l.hasTarget(), S_OK; }));
    // Without a target, point, spot and web lights lose the Target row; other types keep it.
    if (!targeted) {
        RETURN_IF_FAILED(read_light([&](const XrDbLight& l) { return type = l.lightType(), S_OK; }));
        if ((type == XrDbLight::kPointLight || type == XrDbLight::kSpotLight || type == XrDbLight::kWebLight) &&
            id == kTarget)
            hide();
    }
    // The from, to and source vector rows show only for a distant light. The web rows need both a
    // web light and a photometric drawing.
    if (type != XrDbLight::kDistantLight) {
        if (between(id, kFromVector, kSourceVectorZ)) hide();
        if (between(id, kWebFile, kWebRotateZ) && !(type == XrDbLight::kWebLight && is_photometric_drawing())) hide();
    } else if (in(id, {kHotSpot, kFallOff, kGlyphDisplay}) || between(id, kPlotGlyph, kEndLimit) ||
               between(id, kWebFile, kHasTarget)) {
        hide();
    }
    return S_OK;
}

HRESULT CLightWrapper::filtering_steps(DISPID id, BOOL* allow) {
    // These rows can be filtered on even when the light hides them: HotSpot on a point light is
    // hidden yet allowed. The flag is written directly, so it must not be null.
    if (in(id, {kHotSpot, kFallOff}) || between(id, kPlotGlyph, kEndLimit) || between(id, kMapSize, kShadowRadius) ||
        between(id, kShadowLength, kGlyphDisplay)) {
        *allow = TRUE;
        return S_OK;
    }
    return visibility_steps(id, allow);  // the row's visibility decides, on the caller's flag
}

HRESULT CLightWrapper::read_choice_state(choice_state& state) {
    return read_light([&](const XrDbLight& l) { return state.type = l.lightType(), S_OK; });
}

bool CLightWrapper::choice_applies(const choice_state& state, int condition) const noexcept {
    switch (condition) {
    case light_rows::kDistantOnly: return state.type == XrDbLight::kDistantLight;
    // Asked of the drawing at each call; the state carries only the light type.
    case light_rows::kPhotometricOnly: return is_photometric_drawing();
    case light_rows::kNotDistant: return state.type != XrDbLight::kDistantLight;
    case light_rows::kNotSpot: return state.type != XrDbLight::kSpotLight;
    // A condition not listed above places no restriction on the choice.
    default: return true;
    }
}
