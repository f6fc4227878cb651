// Finding a row in the host's palette tables: each table ends with its own marker record, and
// a null table is an empty one.
#pragma once
#include "XrOpmTables.h"

namespace xropm {

inline bool is_end(const VELO_OPMPROPMAP_ENTRY& e) { return e.dispId == 0; }
inline bool is_end(const CATEGORY_ENTRY& e) { return e.category == -1; }
inline bool is_end(const CATCMDBTN_ENTRY& e) { return e.category == -1; }
inline bool is_end(const PER_PROP_DISP_ENTRY& e) { return e.dispId == -1; }

// The first row before the end marker for which `match` holds, or null.
template <class Entry, class Match>
const Entry* find_row(const Entry* table, Match match) {
    if (!table) return nullptr;
    for (const Entry* e = table; !is_end(*e); ++e)
        if (match(*e)) return e;
    return nullptr;
}

}  // namespace xropm
