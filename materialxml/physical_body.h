// The physical material kind: its body record against the host material's physical values.
#pragma once
#include "definition_records.h"

class XrDbMaterial;

namespace mxml {

// Creates the body on the root with its name, parameters and appearance; answers its (empty)
// map list, which the map conversion fills.
com::com_ptr<IXrDefMapList> export_physical_body(const XrDbMaterial& material, IXrDefinitionSerializer* serializer,
                                               IXrDefMaterial* root);
// Sets the material's mode, shading, library text and physical values from the body; absent
// value records are skipped. False when the host refuses a value.
bool import_physical_body(IXrDefPhysicalBody* body, XrDbMaterial& material);

}  // namespace mxml
