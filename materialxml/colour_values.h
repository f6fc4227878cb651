// Host material colours against definition colours: written as integer colours, read from
// either kind.
#pragma once
#include "db/materials/XrGiMaterial.h"
#include "definition_records.h"

namespace mxml {

// An integer colour record of the host colour, each component times `factor`, truncated.
com::com_ptr<IXrDefIntegerColour> colour_record(const XrGiMaterialColor& colour, IXrDefinitionSerializer* serializer,
                                               double factor = 1.0);
// A ColourValue holding the colour.
com::com_ptr<IXrDefColourHolder> colour_value(const XrGiMaterialColor& colour, IXrDefinitionSerializer* serializer);
// The host colour of a ColourValue (null: white, not the object's colour).
XrGiMaterialColor host_colour(IXrDefColourHolder* holder);

}  // namespace mxml
