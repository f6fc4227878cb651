// What a palette-facing class tells the Properties palette, as data: the host's tables (property
// map, categories, command buttons, property-display map), its drop-down choices and the X, Y, Z
// sub-rows of its point properties. A class brings these and its own rules (which rows are
// shown and editable, which choices apply now); palette_support answers the rest. Where a class
// answers unlike the usual way, its palette_rules say so.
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
    cookie,        // the cookie itself, as a VT_I4 value, whatever it is
    own_value,     // the row's value_text (what the property takes, not what the list shows); an
                   // unknown cookie gives the empty text
};

// One entry of a drop-down, in list order. `condition` 0 always applies; other numbers are the
// class's own (asked of the class when the list is made).
struct palette_choice {
    DISPID id;
    DWORD cookie;
    unsigned text_id;  // camera resource text; 0 with choice_form::number
    int condition;
    choice_form form;
    const wchar_t* value_text = nullptr;  // with choice_form::own_value
};

// Which coordinates a point property's X, Y, Z sub-rows show.
enum class sub_row_coordinates { world, user };

struct palette_sub_rows {
    DISPID id;
    unsigned x, y, z;  // camera resource texts of the three rows
    sub_row_coordinates coordinates;
};

// A row's or a category's text of the class's own (a camera resource text).
struct palette_text {
    long id;  // DISPID or PROPCAT
    unsigned text_id;
};

// How a class's answers differ from the usual ones; the defaults are the usual ones.
struct palette_rules {
    // QueryInterface answers the host's extended categorize interface with the property-display
    // interface beside it, or the plain categorize interface alone.
    enum class categorize { extended, plain } categories = categorize::extended;
    // Display names come from the property map, or from the class's own list (display_names),
    // where a row it does not list answers E_NOTIMPL.
    enum class display_name_source { property_map, own_list } display_names = display_name_source::property_map;
    // Where category names come from; the class's own list is category_names.
    enum class category_name_source {
        map_then_categories,       // the property map, then the class's categories (camera library)
        own_list_then_map,         // the own list, then the property map (camera library)
        own_list_then_module_map,  // the own list, then the property map with the module's own instance
        own_list,                  // the own list alone; a category it does not list: S_OK and no name
    } category_names = category_name_source::map_then_categories;
    // Editability comes from the class's editable_steps, or from the property map alone.
    enum class editability { class_steps, property_map } editable = editability::class_steps;
    // The class's element_value and set_element_value check their arguments themselves; or the
    // engine answers first: a null output E_POINTER, a row without sub-rows S_OK (the output
    // untouched), a cookie past Z E_INVALIDARG.
    bool engine_checks_sub_rows = false;
    // GetElementGrouping and GetGroupCount answer E_POINTER for a null output before E_NOTIMPL.
    bool grouping_checks_output = false;
    // QueryInterface answers the filterable-property interface.
    bool filterable = true;
};

inline constexpr palette_rules kUsualPaletteRules{};

struct palette_tables {
    const VELO_OPMPROPMAP_ENTRY* property_map;   // ends with a zero record
    std::span<const CATEGORY_ENTRY> categories;  // with the end record
    std::span<const CATCMDBTN_ENTRY> command_buttons;
    std::span<const PER_PROP_DISP_ENTRY> property_display;
    std::span<const palette_choice> choices;
    std::span<const palette_sub_rows> sub_rows;
    std::span<const palette_text> display_names;   // with display_name_source::own_list
    std::span<const palette_text> category_names;  // with the own_list category-name sources

    const palette_sub_rows* sub_rows_of(DISPID id) const noexcept {
        for (const auto& r : sub_rows)
            if (r.id == id) return &r;
        return nullptr;
    }
    static const palette_text* text_of(std::span<const palette_text> texts, long id) noexcept {
        for (const auto& t : texts)
            if (t.id == id) return &t;
        return nullptr;
    }
};
