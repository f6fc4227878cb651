#include "db/XrGiMaterial.h"

const XrGiMaterialMap XrGiMaterialMap::kNull;
