#include "XrGiMaterial.h"

const XrGiMaterialMap XrGiMaterialMap::kNull;
