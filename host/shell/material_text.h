// Host materials as text: colours, variant trees, textures and maps, and every field of a
// material for comparing two of them.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "db/materials/XrDbMaterial.h"

namespace shell {

std::wstring colourText(const XrGiMaterialColor& c);
std::wstring variantText(const XrGiVariant& v);
std::wstring textureText(const XrGiMaterialTexture* t);
std::wstring mapText(const XrGiMaterialMap& map);

// Every field of the material as (name, text), numbers at a definition's precision, maps with their whole
// mapper, data blocks and extended data byte for byte.
std::vector<std::pair<std::wstring, std::wstring>> materialFields(const XrDbMaterial& m);

}  // namespace shell
