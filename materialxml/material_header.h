// The definition's header against the host material: description, the xdata mirrors (xdata
// value 2 and the option bits), the channel-enabled flags and the material-library data blocks.
#pragma once
#include <cstdint>

#include "definition_records.h"

class XrDbMaterial;

namespace mxml {

// Fills the root's header from the material; throws on failure (a data block without bytes).
void exportHeader(const XrDbMaterial& material, IXrDefinitionSerializer* serializer, IXrDefMaterial* root,
                  bool libraryData);
// Once the body is written: the channel-enabled flags and the units code as an import of the
// body brings them back (the flags of the channels the maps enable; no length unit without
// texture entries), so that what an import makes exports the same header again.
void settleHeaderToBody(IXrDefMaterial* root, std::uint32_t channels, bool hasEntries);
// Applies the root's header to the material; false when the host refuses a value.
bool importHeader(IXrDefMaterial* root, XrDbMaterial& material, bool libraryData);

}  // namespace mxml
