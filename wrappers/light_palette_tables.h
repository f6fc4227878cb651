// What the light wrapper tells the Properties palette, as data: its property map, its own
// categories, its (empty) category command buttons, its property-display map, its drop-down
// choices and the X, Y, Z sub-rows of its points.
#pragma once
#include "common/palette_tables.h"

namespace light_palette {

// Conditions of the light's choices (0: always).
enum choice_condition : int {
    kDistantOnly = 1,   // the light is distant
    kPhotometricOnly,   // the drawing is photometric
    kNotDistant,        // the light is not distant
    kNotSpot,           // the light is not a spot light
};

const palette_tables& tables();

}  // namespace light_palette
