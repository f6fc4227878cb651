// What the camera wrapper tells the Properties palette, as data: its property map, the names of
// its rows and of its two categories, the drop-down choices, the X, Y, Z sub-rows of its points
// and the four clipping states. Every text is a string of the camera resource library.
#pragma once
#include <windows.h>

#include <span>

#include "common/palette_tables.h"
#include "opm/XrOpmTables.h"

namespace camera_palette {

// The row that no camera property carries, with a name and two choices of its own.
inline constexpr DISPID kSpareRow = 13;

// The camera answers the plain categorize interface and no property display; its row and
// category names are its own lists (a row it does not name answers E_NOTIMPL), looked up past
// them through the module's own instance; the property map alone says what is editable; and a
// row without sub-rows answers S_OK with the output untouched, a cookie past Z E_INVALIDARG.
inline constexpr palette_rules kRules{
    .categories = palette_rules::categorize::plain,
    .display_names = palette_rules::display_name_source::own_list,
    .category_names = palette_rules::category_name_source::own_list_then_module_map,
    .editable = palette_rules::editability::property_map,
    .engine_checks_sub_rows = true,
    .grouping_checks_output = true,
};

// Read from the record's two enabled flags; written as the three flags.
struct clipping_state {
    unsigned text_id;
    bool front;
    bool front_at_eye;
    bool back;
};

// The property map, names, choices (none with a condition, each answering its text) and the
// sub-rows, which show and take user coordinates.
const palette_tables& tables();

extern const std::span<const clipping_state> kClippingStates;  // in the order a text is looked for

// The state the record's flags show (never null).
const clipping_state* clipping_of(bool front_enabled, bool back_enabled) noexcept;

}  // namespace camera_palette
