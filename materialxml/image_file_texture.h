// Image-file textures of a map against the image-file records of a definition: the file name,
// the mapper (through the coordinates conversion), cropping and the automatic transform.
#pragma once
#include "db/materials/XrGiMaterial.h"
#include "definition_records.h"

namespace mxml {

// Makes `map` a file map showing the record's file (the name as stored; no search) and sets its
// mapper from the record. Throws a record_error when a record operation fails.
void import_image_file(IXrDefImageFile* record, int material_units, XrGiMaterialMap& map);

// The image-file record of a map whose texture is an image file; null for any other texture.
// Throws a record_error when a record operation fails.
com::com_ptr<IXrDefImageFile> export_image_file(const XrGiMaterialMap& map, IXrDefinitionSerializer* serializer,
                                              int material_units);

}  // namespace mxml
