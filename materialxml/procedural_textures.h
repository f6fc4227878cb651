// Procedural textures of a map against the procedural records of a definition: the generic
// definition tree of the nine kinds, and native wood and marble.
#pragma once
#include "db/materials/XrGiMaterial.h"
#include "definition_records.h"

namespace mxml {

// The body a texture belongs to: its map list holds the texture entries that sub-textures refer
// to. The serializer is needed on export only.
struct TextureScope {
    IXrDefinitionSerializer* serializer = nullptr;
    IXrDefMapList* mapList = nullptr;
    int materialUnits = 0;  // the material's length unit (a host units value)
};

// Sets the map's texture from a procedural record (a generic texture, or native wood or
// marble), and for a generic record with a complete "Mapper" its mapper. `unitLost` is set when
// the material's length unit no longer applies. Throws a record_error when a record operation
// fails; the map is then left unchanged.
void importProcedural(IXrDefProcedural* record, const TextureScope& scope, XrGiMaterialMap& map, bool& unitLost);

// The procedural record for a procedurally sourced map, with its sub-textures appended to the
// scope's map list; null when the map is to be skipped. Throws a record_error when a record
// operation fails.
com::com_ptr<IXrDefProcedural> exportProcedural(const XrGiMaterialMap& map, const TextureScope& scope);
// The same for any texture record: a generic "Image" tree gives an image-file record, which
// exportProcedural leaves out.
com::com_ptr<IDispatch> exportTextureRecord(const XrGiMaterialMap& map, const TextureScope& scope);

}  // namespace mxml
