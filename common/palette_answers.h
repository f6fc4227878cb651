// The drop-down answers over a class's choice table, shared by palette_support and the tools'
// palette answers. Texts are read from the camera resource library, which the caller makes
// current.
#pragma once
#include <windows.h>
#include <ocidl.h>

#include <string>

#include "opm/XrOpmInterfaces.h"
#include "palette_lists.h"
#include "palette_tables.h"

namespace palette_answers {

// The text a choice shows in its list.
std::wstring choice_text(const palette_choice& c);

// The drop-down of `id`: its choices in list order, those whose condition `applies` (condition 0
// always does). S_FALSE, lists untouched, for a row without choices of its own.
template <class Applies>
HRESULT choices(const palette_tables& tables, DISPID id, Applies&& applies, CALPOLESTR* strings, CADWORD* cookies) {
    bool listed = false;
    palette_list list;
    for (const palette_choice& c : tables.choices) {
        if (c.id != id) continue;
        listed = true;
        if (c.condition != 0 && !applies(c.condition)) continue;
        list.emplace_back(choice_text(c), c.cookie);
    }
    if (!listed) return S_FALSE;
    return hand_out_list(list, strings, cookies);
}

// The value a cookie of `id`'s drop-down gives, by the form of the row's choices. S_FALSE,
// value untouched, for a row without choices of its own or whose choices only make the list.
HRESULT choice_value(const palette_tables& tables, DISPID id, DWORD cookie, VARIANT* value);

// The display name of row `id` from the tables by `source`.
HRESULT display_name(const palette_tables& tables, palette_rules::display_name_source source, DISPID id, BSTR* name);

// The name of `category` from the tables by `source`; `categories` is the class's category list
// (its copy of tables.categories).
HRESULT category_name(const palette_tables& tables, palette_rules::category_name_source source,
                      const CATEGORY_ENTRY* categories, PROPCAT category, LCID lcid, BSTR* name);

}  // namespace palette_answers
