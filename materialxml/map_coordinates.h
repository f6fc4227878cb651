// A map's mapper against the coordinates record of a definition: offsets, scales, the angle about
// the map's normal, tiling and the real-world-scale flag, with the material's length unit.
#pragma once
#include "db/materials/XrGiMaterial.h"
#include "definition_records.h"

namespace mxml {

// Metres per unit of the material's length unit over metres per unit of the drawing's
// "INSUNITS"; 1.0 without a working database, or when either unit is 0 or outside 0 to 19.
double units_factor(int material_units);

// Applies the record to `mapper`: transform, projection 2 and the tiling modes read. Throws a
// record_error when a record operation fails.
void apply_coordinates(IXrDefCoordinates* coordinates, int material_units, XrGiMapper& mapper);
// The same; `real_world` tells whether the record kept the real-world scale (the material's
// length unit applies to the map).
void apply_coordinates(IXrDefCoordinates* coordinates, int material_units, XrGiMapper& mapper, bool& real_world);

// A coordinates record describing `mapper`. Throws a record_error when a record operation fails.
com::com_ptr<IXrDefCoordinates> coordinates_record(IXrDefinitionSerializer* serializer, const XrGiMapper& mapper,
                                                  int material_units);

}  // namespace mxml
