/*
 * Answers a palette's questions about drop-down values, display names and category names from a
 * class's tables. Each name function follows its source argument, which decides whether the
 * class's own list, the property map or both are asked, and in which order.
 */
#include "palette_answers.h"

#include "camera_resources.h"
#include "com/com_module.h"
#include "opm/XrOpmTables.h"

namespace palette_answers {

std::wstring choice_text(const palette_choice& c) {
    return c.form == choice_form::number ? std::to_wstring(c.cookie) : camera_resources_scope::text(c.text_id).str();
}

// A choice with the same cookie gives its text; without one, the form of the row's first choice
// decides. So an unlisted cookie 7 gives "7" for number, E_FAIL for text_or_fail and an empty text
// for text or own_value.
HRESULT choice_value(const palette_tables& tables, DISPID id, DWORD cookie, VARIANT* value) {
    const palette_choice* first = nullptr;
    for (const palette_choice& c : tables.choices) {
        if (c.id != id) continue;
        if (!first) first = &c;
        // Cookie rows need no matching choice, as the cookie itself becomes the value below.
        if (c.form == choice_form::cookie) break;
        if (c.cookie != cookie || c.form == choice_form::list_only) continue;
        return text_value(c.form == choice_form::own_value ? c.value_text : choice_text(c), value);
    }
    if (!first) return S_FALSE;
    switch (first->form) {
    case choice_form::list_only: return S_FALSE;
    case choice_form::number: return text_value(std::to_wstring(cookie), value);
    case choice_form::text_or_fail: return E_FAIL;
    case choice_form::cookie:
        // Frees what the variant held before its type is overwritten, so the caller must pass an
        // initialized one.
        VariantClear(value);
        V_VT(value) = VT_I4;
        V_I4(value) = static_cast<LONG>(cookie);
        return S_OK;
    case choice_form::text:
    case choice_form::own_value: break;
    }
    return text_value(L"", value);
}

HRESULT display_name(const palette_tables& tables, palette_rules::display_name_source source, DISPID id, BSTR* name) {
    if (source == palette_rules::display_name_source::own_list) {
        const palette_text* row = palette_tables::text_of(tables.display_names, id);
        return row ? resource_text(row->text_id, name) : E_NOTIMPL;
    }
    // Must live until the call below returns, as it keeps the camera library current for the
    // texts.
    camera_resources_scope texts;
    return XrOpmGetDisplayName(camera_resource_library(), tables.property_map, id, name);
}

HRESULT category_name(const palette_tables& tables, palette_rules::category_name_source source,
                      const CATEGORY_ENTRY* categories, PROPCAT category, LCID lcid, BSTR* name) {
    using from = palette_rules::category_name_source;
    // The own list comes first for every source but this one, which goes straight to the property
    // map.
    if (source != from::map_then_categories)
        if (const palette_text* row = palette_tables::text_of(tables.category_names, category))
            return resource_text(row->text_id, name);
    if (source == from::own_list) {
        // A category missing from the own list is no failure here: the name is null with S_OK.
        if (!name) return E_POINTER;
        *name = nullptr;
        return S_OK;
    }
    if (source == from::own_list_then_module_map) {
        com::com_module* module = com::com_module::current();
        return XrOpmGetCategoryName(module ? module->instance() : nullptr, tables.property_map, category, lcid, name);
    }
    camera_resources_scope texts;
    HRESULT hr = XrOpmGetCategoryName(camera_resource_library(), tables.property_map, category, lcid, name);
    // Only S_FALSE from the map leads on to the category list; a success or a failure is returned
    // as it is.
    if (source == from::own_list_then_map || hr != S_FALSE) return hr;
    return XrOpmGetCategoryName(camera_resource_library(), categories, category, lcid, name);
}

}  // namespace palette_answers
