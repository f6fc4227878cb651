// The definition's header against the host material: description, the xdata mirrors (xdata
// value 2 and the option bits), the channel-enabled flags and the material-library data blocks.
#pragma once
#include "definition_records.h"

class XrDbMaterial;

namespace mxml {

// Fills the root's header from the material; throws on failure (a data block without bytes).
void export_header(const XrDbMaterial& material, IXrDefinitionSerializer* serializer, IXrDefMaterial* root,
                  bool library_data);
// Applies the root's header to the material; false when the host refuses a value.
bool import_header(IXrDefMaterial* root, XrDbMaterial& material, bool library_data);

}  // namespace mxml
