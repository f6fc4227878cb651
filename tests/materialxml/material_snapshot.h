// Every field of a host material the definition conversions could touch, taken at once, and
// compared field by field (numbers at the 32-bit float precision definitions carry them in).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "db/materials/XrDbMaterial.h"

struct Snapshot {
    std::wstring description;
    int mode = 0, shading = 0, luminanceMode = 0;
    std::uint32_t channels = 0;
    XrGiMaterialColor ambient, diffuse, specular;
    double colourFactor = 0, gloss = 0, opacity = 0, refraction = 0, translucence = 0, selfIllumination = 0,
           luminance = 0, colourBleed = 0, indirectBump = 0, reflectance = 0, transmittance = 0;
    bool twoSided = false;
    XrGiMaterialMap diffuseMap, specularMap, reflectionMap, opacityMap, bumpMap, refractionMap;
    bool firstBlock = false, secondBlock = false;
    std::vector<std::uint8_t> firstBytes, secondBytes;
    std::wstring blockName;
    int units = 0, value2 = 0, flags = 0;
    std::wstring libraryText;
};

Snapshot snapshotOf(XrDbObjectId id);

// Equal at the precision of a 32-bit float.
bool nearFloat(double a, double b);
// Maps, their mappers and generic trees compared with their doubles at float precision.
bool sameMap(const XrGiMaterialMap& a, const XrGiMaterialMap& b);

// One failure per field that differs, named by `what` and the field.
void expectSame(const Snapshot& expected, const Snapshot& actual, const std::string& what);
