// What a palette-facing class tells the Properties palette, as data: the host's tables (property
// map, categories, command buttons, property-display map), its drop-down choices and the X, Y, Z
// sub-rows of its point properties. A class brings these and its own rules (which rows are
// shown and editable, which choices apply now); palette_support answers the rest.
#pragma once
#include <windows.h>

#include <span>

#include "opm/XrOpmTables.h"

// How a cookie of a drop-down becomes the row's value.
enum class choice_form {
    text,          // the text of the cookie's row; an unknown cookie gives the empty text
    text_or_fail,  // the same, but an unknown cookie fails
    number,        // the cookie itself, as a decimal text (the rows only list the choices)
    list_only,     // the rows only make the list; values are the property map's default answer
};

// One entry of a drop-down, in list order. `condition` 0 always applies; other numbers are the
// class's own (asked of the class when the list is made).
struct palette_choice {
    DISPID id;
    DWORD cookie;
    unsigned text_id;  // camera resource text; 0 with choice_form::number
    int condition;
    choice_form form;
};

// Which coordinates a point property's X, Y, Z sub-rows show.
enum class sub_row_coordinates { world, user };

struct palette_sub_rows {
    DISPID id;
    unsigned x, y, z;  // camera resource texts of the three rows
    sub_row_coordinates coordinates;
};

struct palette_tables {
    const VELO_OPMPROPMAP_ENTRY* property_map;   // ends with a zero record
    std::span<const CATEGORY_ENTRY> categories;  // with the end record
    std::span<const CATCMDBTN_ENTRY> command_buttons;
    std::span<const PER_PROP_DISP_ENTRY> property_display;
    std::span<const palette_choice> choices;
    std::span<const palette_sub_rows> sub_rows;

    const palette_sub_rows* sub_rows_of(DISPID id) const noexcept {
        for (const auto& r : sub_rows)
            if (r.id == id) return &r;
        return nullptr;
    }
};
