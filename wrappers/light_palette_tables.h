// What the light wrapper tells the Properties palette, as data: its property map, its own
// categories, its (empty) category command buttons and its property-display map.
#pragma once
#include "opm/XrOpmTables.h"

namespace light_palette {

extern const VELO_OPMPROPMAP_ENTRY kPropertyMap[];
extern const CATEGORY_ENTRY kCategories[];
extern const CATCMDBTN_ENTRY kCommandButtons[];
extern const PER_PROP_DISP_ENTRY kPropertyDisplay[];
extern const size_t kCategoryCount;        // with the end record
extern const size_t kCommandButtonCount;   // with the end record
extern const size_t kPropertyDisplayCount; // with the end record

}  // namespace light_palette
