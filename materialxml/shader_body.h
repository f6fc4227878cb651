// The shader material kind: its body record, holding one shader record of seven kinds, against
// the host material in advanced mode.
#pragma once
#include "definition_records.h"

class XrDbMaterial;

namespace mxml {

// Creates the body on the root with its name and a shader record of the kind the shading flag
// chooses (none for other flags) with its parameters; answers the shader's map list, or null.
com::com_ptr<IXrDefMapList> export_shader_body(const XrDbMaterial& material, IXrDefinitionSerializer* serializer,
                                             IXrDefMaterial* root);

// Sets advanced mode and the shader's parameters and maps; `maps` receives the shader's map
// list. False when the host refuses a value; throws a record_error with E_INVALIDARG for a
// shader of no known kind.
bool import_shader_body(IXrDefShaderBody* body, XrDbMaterial& material, com::com_ptr<IXrDefMapList>& maps);

}  // namespace mxml
