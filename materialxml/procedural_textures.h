// Procedural textures of a map against the procedural records of a definition: the generic
// definition tree of the nine kinds, and native wood and marble.
#pragma once
#include "db/materials/XrGiMaterial.h"
#include "definition_records.h"

namespace mxml {

// The body a texture belongs to: its map list holds the texture entries that sub-textures refer
// to. The serializer is needed on export only.
struct texture_scope {
    IXrDefinitionSerializer* serializer = nullptr;
    IXrDefMapList* map_list = nullptr;
    int material_units = 0;  // the material's length unit (a host units value)
};

// Sets the map's texture from a procedural record (a generic texture, or native wood or
// marble), and for a generic record with a complete "Mapper" its mapper. `unit_lost` is set when
// the material's length unit no longer applies. Throws a record_error when a record operation
// fails; the map is then left unchanged.
void import_procedural(IXrDefProcedural* record, const texture_scope& scope, XrGiMaterialMap& map, bool& unit_lost);

// The procedural record for a procedurally sourced map, with its sub-textures appended to the
// scope's map list; null when the map is to be skipped. Throws a record_error when a record
// operation fails.
com::com_ptr<IXrDefProcedural> export_procedural(const XrGiMaterialMap& map, const texture_scope& scope);
// The same for any texture record: a generic "Image" tree gives an image-file record, which
// export_procedural leaves out.
com::com_ptr<IDispatch> export_texture_record(const XrGiMaterialMap& map, const texture_scope& scope);

}  // namespace mxml
