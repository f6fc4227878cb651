// A body's map list against the host material's diffuse, opacity, bump and reflection maps: the
// texture entries with the slots that route them to channels.
#pragma once
#include "definition_records.h"
#include "procedural_textures.h"

class XrDbMaterial;

namespace mxml {

// Clears the material's channel flags and sets each channel a slot routes an entry to: its map,
// blend factor and (for an enabled slot) its flag. An absent list changes nothing. False when
// the host refuses a value; throws a record_error when a record operation fails.
bool import_map_list(IXrDefMapList* list, XrDbMaterial& material);

// The texture record of a map: an image file or a procedural record; null to leave the entry
// without texture. Throws when the map cannot be converted.
using texture_writer = com::com_ptr<IDispatch> (*)(const XrGiMaterialMap& map, const texture_scope& scope);
com::com_ptr<IDispatch> write_texture(const XrGiMaterialMap& map, const texture_scope& scope);

// Appends an entry and a slot to the list for each channel with a map to write. A channel that
// fails stops the channels after it: the error is thrown on.
void export_map_list(const XrDbMaterial& material, IXrDefinitionSerializer* serializer, IXrDefMapList* list,
                   texture_writer texture = write_texture);

}  // namespace mxml
