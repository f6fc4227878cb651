// Native wood and marble textures against native procedural records, parameters matched by name.
#pragma once
#include "db/materials/XrGiMaterial.h"
#include "procedural_kinds.h"

namespace mxml {

// The host texture of a native record of the wood or marble kind; parameters the record lacks
// keep the host texture's defaults.
void import_native(IXrDefProcedural* record, const procedural_kind& kind, XrGiMaterialMap& map);
// The native record of a host wood or marble texture; null for any other texture.
com::com_ptr<IXrDefProcedural> export_native(const XrGiMaterialTexture& texture, IXrDefinitionSerializer* serializer);

}  // namespace mxml
