// The drop-downs a light and the lights tool share, in list order: type, status, shadows,
// attenuation, shadow type, shadow-map size and shadow shape, for the DISPIDs of each class.
#pragma once
#include <array>
#include <cstddef>

#include "palette_tables.h"
#include "string_ids.h"

namespace light_choices {

// Conditions of the choices (0: always); the class answers them from its light.
enum condition : int {
    kDistantOnly = 1,  // the light is distant
    kPhotometricOnly,  // the drawing is photometric
    kNotDistant,       // the light is not distant
    kNotSpot,          // the light is not a spot light (whose shadows take only the rectangle and the disk)
};

struct rows {
    DISPID light_type, status, shadows, attenuation_type, shadow_type, map_size, shadow_shape;
    choice_form named;   // how a type, attenuation or shadow-type cookie becomes the row's value
    choice_form on_off;  // the same for status and shadows
};

inline constexpr std::size_t kCount = 26;

constexpr std::array<palette_choice, kCount> of(const rows& r) {
    namespace S = strings::camera;
    constexpr auto number = choice_form::number, shape = choice_form::text_or_fail;
    return {{
        {r.light_type, 3, S::kLightTypeSpot, 0, r.named},
        {r.light_type, 2, S::kLightTypePoint, 0, r.named},
        {r.light_type, 1, S::kLightTypeDistant, kDistantOnly, r.named},
        {r.light_type, 10, S::kLightTypeWeb, kPhotometricOnly, r.named},
        {r.status, 1, S::kChoiceOn, 0, r.on_off},
        {r.status, 0, S::kChoiceOff, 0, r.on_off},
        {r.shadows, 1, S::kChoiceOn, 0, r.on_off},
        {r.shadows, 0, S::kChoiceOff, 0, r.on_off},
        {r.attenuation_type, 1, S::kAttenuationInverseLinear, 0, r.named},
        {r.attenuation_type, 2, S::kAttenuationInverseSquare, 0, r.named},
        {r.attenuation_type, 0, S::kAttenuationNone, 0, r.named},
        {r.shadow_type, 1, S::kShadowTypeSoftMapped, 0, r.named},
        {r.shadow_type, 0, S::kShadowTypeSharp, 0, r.named},
        {r.shadow_type, 2, S::kShadowTypeSoftSampled, kNotDistant, r.named},
        {r.map_size, 64, 0, 0, number},
        {r.map_size, 128, 0, 0, number},
        {r.map_size, 256, 0, 0, number},
        {r.map_size, 512, 0, 0, number},
        {r.map_size, 1024, 0, 0, number},
        {r.map_size, 2048, 0, 0, number},
        {r.map_size, 4096, 0, 0, number},
        {r.shadow_shape, 0, S::kShadowShapeLinear, kNotSpot, shape},
        {r.shadow_shape, 1, S::kShadowShapeRectangle, 0, shape},
        {r.shadow_shape, 2, S::kShadowShapeDisk, 0, shape},
        {r.shadow_shape, 3, S::kShadowShapeCylinder, kNotSpot, shape},
        {r.shadow_shape, 4, S::kShadowShapeSphere, kNotSpot, shape},
    }};
}

}  // namespace light_choices
