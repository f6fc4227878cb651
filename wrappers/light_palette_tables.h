// What the light wrapper tells the Properties palette, as data: its property map, its own
// categories, its (empty) category command buttons, its property-display map, its drop-down
// choices (conditions: light_rows) and the X, Y, Z sub-rows of its points.
#pragma once
#include "common/palette_tables.h"

namespace light_palette {

const palette_tables& tables();

}  // namespace light_palette
