// The material-library data blocks: the host's two opaque blocks against a DataBlock record.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "definition_records.h"

class XrDbMaterial;

namespace mxml {

// Puts the material's blocks into a new DataBlock record on the root (none when the material
// has none); throws E_FAIL for a block that is there but empty.
void export_data_blocks(const XrDbMaterial& material, IXrDefinitionSerializer* serializer, IXrDefMaterial* root);
// Sets the blocks of the root's DataBlock on the material. A block whose size is not within
// its bytes (0 < size <= length) is refused: a refused first block leaves the material's
// blocks as they are, a refused second one sets the first alone. False when the host refuses.
bool import_data_blocks(IXrDefMaterial* root, XrDbMaterial& material);

// The first `size` bytes of a one-dimensional byte array; nothing when the array is absent or
// the size is not within 1 and its length.
std::optional<std::vector<std::uint8_t>> block_bytes(SAFEARRAY* bytes, long size);

}  // namespace mxml
