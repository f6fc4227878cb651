// Material values in drawing files (private to XrDb): channel colours, maps with their texture
// and mapper, and the variant trees of generic textures. Readers answer false for data that
// does not read, a kind they do not know or a tree nested deeper than kMaxVariantDepth.
#pragma once
#include "db/materials/XrGiMaterial.h"
#include "xrdb_file_format.h"

namespace xrdbfile {
constexpr int kMaxVariantDepth = 32;
}

void xrdbWriteMaterialColor(XrDbFileWriter& out, const XrGiMaterialColor& c);
bool xrdbReadMaterialColor(XrDbFileReader& in, XrGiMaterialColor& c);
// Projection, automatic transform, the 16 entries of the transform, U and V tiling.
void xrdbWriteMapper(XrDbFileWriter& out, const XrGiMapper& mapper);
bool xrdbReadMapper(XrDbFileReader& in, XrGiMapper& mapper);
void xrdbWriteMaterialMap(XrDbFileWriter& out, const XrGiMaterialMap& map);
bool xrdbReadMaterialMap(XrDbFileReader& in, XrGiMaterialMap& map);
