#include "light_palette_tables.h"

#include <array>
#include <iterator>

#include "VodozEZI.h"
#include "common/dispids.h"
#include "common/palette_light_rows.h"
#include "common/string_ids.h"

namespace light_palette {
namespace {

namespace L = dispid::light;
namespace S = strings::camera;

using namespace light_rows;  // map rows and category numbers

const VELO_OPMPROPMAP_ENTRY kPropertyMap[] = {
    row(S::kLightObjectType, dispid::host::kObjectName, kGeneral),
    row(S::kLightName, L::kName, kGeneral),
    row(S::kLightTypeRow, L::kLightType, kGeneral),
    row(S::kLightStatus, L::kStatus, kGeneral),
    row(S::kLightShadows, L::kShadows, kGeneral),
    row(S::kLightHotspot, L::kHotSpot, kGeneral),
    row(S::kLightFalloff, L::kFallOff, kGeneral),
    row(S::kLightIntensity, L::kIntensity, kGeneral),
    row(S::kLightColor, L::kColor, kGeneral),
    row(S::kLightPlotGlyph, L::kPlotGlyph, kGeneral),
    row(S::kLightGlyphDisplay, L::kGlyphDisplay, kGeneral),
    row(0, L::kPosition, kGeometry),
    row(0, L::kTarget, kGeometry),
    row(S::kLightTypeRow, L::kAttenuationType, kAttenuation, S::kCategoryAttenuation),
    row(S::kLightUseLimits, L::kUseLimits, kAttenuation, S::kCategoryAttenuation),
    row(S::kLightStartLimit, L::kStartLimit, kAttenuation, S::kCategoryAttenuation),
    row(S::kLightEndLimit, L::kEndLimit, kAttenuation, S::kCategoryAttenuation),
    row(S::kLightTypeRow, L::kShadowType, kShadowDetails, S::kCategoryShadowDetails),
    row(S::kLightMapSize, L::kMapSize, kShadowDetails, S::kCategoryShadowDetails),
    row(S::kLightSoftness, L::kSoftness, kShadowDetails, S::kCategoryShadowDetails),
    row(0, L::kFromVector, kGeometry, S::kCategoryShadowDetails),
    row(0, L::kToVector, kGeometry, S::kCategoryShadowDetails),
    row(S::kLightSourceVectorX, L::kSourceVectorX, kGeometry, S::kCategoryShadowDetails),
    row(S::kLightSourceVectorY, L::kSourceVectorY, kGeometry, S::kCategoryShadowDetails),
    row(S::kLightSourceVectorZ, L::kSourceVectorZ, kGeometry, S::kCategoryShadowDetails),
    row(S::kLightLampIntensity, L::kLampIntensity, kPhotometric, 0, &CLSID_IntensityPropertyDialog),
    row(S::kLightResultIntensity, L::kResultIntensity, kPhotometric, S::kCategoryPhotometric),
    row(S::kLightLampColor, L::kLampColor, kPhotometric, 0, &CLSID_LampColorPropertyDialog),
    row(S::kLightResultColor, L::kResultColor, kPhotometric, S::kCategoryPhotometric),
    row(S::kLightWebFile, L::kWebFile, kWeb, 0, &CLSID_WebFilePropertyDialog),
    row(0, L::kWebPreview, kWeb, S::kCategoryWeb),
    row(S::kLightWebRotateX, L::kWebRotateX, kWebRotation, S::kCategoryWebRotation),
    row(S::kLightWebRotateY, L::kWebRotateY, kWebRotation, S::kCategoryWebRotation),
    row(S::kLightWebRotateZ, L::kWebRotateZ, kWebRotation, S::kCategoryWebRotation),
    row(S::kLightHasTarget, L::kHasTarget, kGeometry),
    row(S::kLightShadowSamples, L::kShadowSamples, kShadowDetails),
    row(S::kLightShadowVisible, L::kShadowVisible, kShadowDetails),
    row(S::kLightShadowShape, L::kShadowShape, kShadowDetails),
    row(S::kLightShadowRadius, L::kShadowRadius, kShadowDetails),
    row(S::kLightShadowLength, L::kShadowLength, kShadowDetails),
    row(S::kLightShadowWidth, L::kShadowWidth, kShadowDetails),
    {0, 0, 0, 0, 0, 0, nullptr, 0, 0, nullptr, nullptr, nullptr, nullptr},
};

const CATCMDBTN_ENTRY kCommandButtons[] = {{-1, 0, 0, 0}};

constexpr auto kPropertyDisplay = display({L::kLampIntensity, L::kResultIntensity, L::kLampColor, L::kResultColor,
                                          L::kWebFile, L::kWebPreview, 8});

// The light's shared drop-downs, then its glyph display. Its type rows answer their texts; status
// and shadows only make their lists.
constexpr auto kShared = light_rows::choices({L::kLightType, L::kStatus, L::kShadows, L::kAttenuationType, L::kShadowType,
                                            L::kMapSize, L::kShadowShape, choice_form::text, choice_form::list_only});
constexpr palette_choice kGlyphChoices[] = {
    {L::kGlyphDisplay, 0, S::kGlyphDisplayAuto, 0, choice_form::text},
    {L::kGlyphDisplay, 1, S::kGlyphDisplayOn, 0, choice_form::text},
    {L::kGlyphDisplay, 2, S::kGlyphDisplayOff, 0, choice_form::text},
};
constexpr auto kChoices = [] {
    std::array<palette_choice, light_rows::kChoiceCount + std::size(kGlyphChoices)> all{};
    std::size_t i = 0;
    for (const palette_choice& c : kShared) all[i++] = c;
    for (const palette_choice& c : kGlyphChoices) all[i++] = c;
    return all;
}();

// The points show and take user coordinates.
const palette_sub_rows kSubRows[] = {
    {L::kPosition, S::kLightPositionX, S::kLightPositionY, S::kLightPositionZ, sub_row_coordinates::user},
    {L::kTarget, S::kLightTargetX, S::kLightTargetY, S::kLightTargetZ, sub_row_coordinates::user},
    {L::kFromVector, S::kLightFromX, S::kLightFromY, S::kLightFromZ, sub_row_coordinates::user},
    {L::kToVector, S::kLightToX, S::kLightToY, S::kLightToZ, sub_row_coordinates::user},
};

const palette_tables kTables{kPropertyMap, kCategories, kCommandButtons, kPropertyDisplay, kChoices, kSubRows, {}, {}};

}  // namespace

const palette_tables& tables() { return kTables; }

}  // namespace light_palette
