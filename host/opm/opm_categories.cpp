// The default answers over a list of category entries and a list of category command buttons.
#include "XrOpmTables.h"
#include "hostcom/safearray.h"
#include "opm_table_lookup.h"
#include "opm_text.h"

using xropm::find_row;

namespace {

// Null for a null list as well as for an unlisted category. Category -1 can never be found,
// because that value ends the list.
const CATEGORY_ENTRY* entry_of(const CATEGORY_ENTRY* entries, long category) {
    return find_row(entries, [category](const CATEGORY_ENTRY& e) { return e.category == category; });
}

}  // namespace

// The LCID is ignored: the text depends on the resource instance alone.
HRESULT XrOpmGetCategoryName(HINSTANCE resources, const CATEGORY_ENTRY* entries, long category, LCID, BSTR* name) {
    if (!name) return E_POINTER;
    *name = nullptr;
    const CATEGORY_ENTRY* e = entry_of(entries, category);
    // A listed category can still answer S_FALSE, when its text id is 0 or the string is missing
    // from the resources.
    return e ? xropm::load_text(resources, e->name, name) : S_FALSE;
}

HRESULT XrOpmGetCategoryDescription(HINSTANCE resources, const CATEGORY_ENTRY* entries, long category, LCID,
                                    BSTR* description) {
    if (!description) return E_POINTER;
    *description = nullptr;
    const CATEGORY_ENTRY* e = entry_of(entries, category);
    return e ? xropm::load_text(resources, e->description, description) : S_FALSE;
}

HRESULT XrOpmGetCategoryWeight(const CATEGORY_ENTRY* entries, long category, long* weight) {
    if (!weight) return E_POINTER;
    *weight = 0;
    const CATEGORY_ENTRY* e = entry_of(entries, category);
    // The weight is already 0 here, so a failed call leaves a defined value.
    if (!e) return E_FAIL;
    *weight = e->weight;
    return S_OK;
}

HRESULT XrOpmGetParentCategory(const CATEGORY_ENTRY* entries, long category, long* parent) {
    if (!parent) return E_POINTER;
    *parent = 0;
    const CATEGORY_ENTRY* e = entry_of(entries, category);
    if (!e) return E_FAIL;
    *parent = e->parent;
    return S_OK;
}

// The command ids of the category's buttons, in list order, as VT_ARRAY | VT_VARIANT of VT_I4.
HRESULT XrOpmGetCategoryCommandButtons(const CATCMDBTN_ENTRY* entries, long category, VARIANT* buttons) {
    if (!buttons) return E_POINTER;
    // Initialised without clearing, so a value the caller left inside would leak. Every failure
    // below leaves VT_EMPTY.
    VariantInit(buttons);
    // The vector's size is fixed when it is made, so matches are counted first. With categories 5,
    // 7, 5 and a request for 5, count is 2 and the second pass fills indexes 0 and 1.
    ULONG count = 0;
    if (entries)
        for (const CATCMDBTN_ENTRY* e = entries; !xropm::is_end(*e); ++e)
            if (e->category == category) ++count;
    if (!count) return E_FAIL;
    hostcom::array_builder array(VT_VARIANT, count);
    LONG i = 0;
    // No null check is needed: a null list leaves count at 0 and has returned by now.
    for (const CATCMDBTN_ENTRY* e = entries; !xropm::is_end(*e); ++e) {
        if (e->category != category) continue;
        VARIANT id;
        V_VT(&id) = VT_I4;
        V_I4(&id) = e->commandId;
        // The element is copied into the array, and a VT_I4 owns nothing, so the local needs no
        // VariantClear.
        HRESULT hr = array.put(i++, &id);
        // Returning early destroys the partly filled array through the builder.
        if (FAILED(hr)) return hr;
    }
    return array.into(buttons);
}
