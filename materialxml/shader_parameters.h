// A shader record's parameters against the host material: the basic set (three colours and
// three percentages, each in its own value record) and the extended record (refraction, colour
// factor and translucence).
#pragma once
#include "definition_records.h"

class XrDbMaterial;

namespace mxml {

// Puts the basic and extended parameter records on the shader record.
void export_shader_parameters(const XrDbMaterial& material, IXrDefinitionSerializer* serializer,
                            IXrDefShaderRecord* shader);
// Applies the shader record's parameters; absent records are skipped. False when the host
// refuses a value.
bool import_shader_parameters(IXrDefShaderRecord* shader, XrDbMaterial& material);

}  // namespace mxml
