// What the camera wrapper tells the Properties palette, as data: its property map, the names of
// its rows and of its two categories, the drop-down choices, the X, Y, Z sub-rows of its points
// and the four clipping states. Every text is a string of the camera resource library.
#pragma once
#include <windows.h>

#include <span>

#include "opm/XrOpmTables.h"

namespace camera_palette {

// The row that no camera property carries, with a name and two choices of its own.
inline constexpr DISPID kSpareRow = 13;

struct text_row {
    DISPID id;
    unsigned text_id;
};

struct choice {
    DISPID id;
    DWORD cookie;
    unsigned text_id;
};

struct sub_rows {
    DISPID id;
    unsigned x, y, z;
};

// Read from the record's two enabled flags; written as the three flags.
struct clipping_state {
    unsigned text_id;
    bool front;
    bool front_at_eye;
    bool back;
};

extern const VELO_OPMPROPMAP_ENTRY kPropertyMap[];  // ends with a zero record
extern const std::span<const text_row> kDisplayNames;
extern const std::span<const text_row> kCategoryNames;
extern const std::span<const choice> kChoices;  // in list order
extern const std::span<const sub_rows> kSubRows;
extern const std::span<const clipping_state> kClippingStates;  // in the order a text is looked for

const text_row* find(std::span<const text_row> rows, DISPID id) noexcept;
const sub_rows* sub_rows_of(DISPID id) noexcept;
// The state the record's flags show (never null).
const clipping_state* clipping_of(bool front_enabled, bool back_enabled) noexcept;

}  // namespace camera_palette
