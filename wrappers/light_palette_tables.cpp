#include "light_palette_tables.h"

#include <array>

#include "VodozEZI.h"
#include "common/dispids.h"
#include "common/palette_light_rows.h"
#include "common/string_ids.h"

namespace light_palette {
namespace {

namespace L = dispid::light;
namespace S = strings::camera;

using namespace light_rows;  // map rows and category numbers

constexpr ids kIds = ids_named(dispid::light::kNames);

// The light's own rows go between the shared ones: its object type and name first, its glyph
// display and points after the general rows, its shadow vectors after the shadow-map rows.
constexpr auto kPropertyMap = join(
    std::array{row(S::kLightObjectType, dispid::host::kObjectName, kGeneral), row(S::kLightName, L::kName, kGeneral)},
    general_rows(kIds),
    std::array{row(S::kLightGlyphDisplay, L::kGlyphDisplay, kGeneral), row(0, L::kPosition, kGeometry),
               row(0, L::kTarget, kGeometry)},
    attenuation_rows(kIds),
    std::array{row(0, L::kFromVector, kGeometry, S::kCategoryShadowDetails),
               row(0, L::kToVector, kGeometry, S::kCategoryShadowDetails),
               row(S::kLightSourceVectorX, L::kSourceVectorX, kGeometry, S::kCategoryShadowDetails),
               row(S::kLightSourceVectorY, L::kSourceVectorY, kGeometry, S::kCategoryShadowDetails),
               row(S::kLightSourceVectorZ, L::kSourceVectorZ, kGeometry, S::kCategoryShadowDetails)},
    photometric_rows(kIds), std::array{VELO_OPMPROPMAP_ENTRY{}});

// The closing entry alone, so no category has a command button.
const CATCMDBTN_ENTRY kCommandButtons[] = {{-1, 0, 0, 0}};

constexpr auto kPropertyDisplay = display(kIds, 8);

// The light's shared drop-downs, then its glyph display. Its type rows answer their texts; status
// and shadows only make their lists.
constexpr auto kChoices = join(choices(kIds, choice_form::text, choice_form::list_only),
                               std::array<palette_choice, 3>{{
                                   {L::kGlyphDisplay, 0, S::kGlyphDisplayAuto, 0, choice_form::text},
                                   {L::kGlyphDisplay, 1, S::kGlyphDisplayOn, 0, choice_form::text},
                                   {L::kGlyphDisplay, 2, S::kGlyphDisplayOff, 0, choice_form::text},
                               }});

// The points show and take user coordinates.
const palette_sub_rows kSubRows[] = {
    {L::kPosition, S::kLightPositionX, S::kLightPositionY, S::kLightPositionZ, sub_row_coordinates::user},
    {L::kTarget, S::kLightTargetX, S::kLightTargetY, S::kLightTargetZ, sub_row_coordinates::user},
    {L::kFromVector, S::kLightFromX, S::kLightFromY, S::kLightFromZ, sub_row_coordinates::user},
    {L::kToVector, S::kLightToX, S::kLightToY, S::kLightToZ, sub_row_coordinates::user},
};

const palette_tables kTables{kPropertyMap.data(), kCategories, kCommandButtons, kPropertyDisplay, kChoices, kSubRows, {}, {}};

}  // namespace

// Gives a reference to the single constant set, which lives as long as the module; callers may
// keep it and have nothing to free.
const palette_tables& tables() { return kTables; }

}  // namespace light_palette
