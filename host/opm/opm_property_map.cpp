// The default answers over a property map.
#include "XrOpmTables.h"
#include "opm_table_lookup.h"
#include "opm_text.h"

using xropm::find_row;

namespace {

const VELO_OPMPROPMAP_ENTRY* row_of(const VELO_OPMPROPMAP_ENTRY* map, DISPID dispId) {
    return find_row(map, [dispId](const VELO_OPMPROPMAP_ENTRY& e) { return e.dispId == dispId; });
}

}  // namespace

HRESULT XrOpmGetDisplayName(HINSTANCE resources, const VELO_OPMPROPMAP_ENTRY* map, DISPID dispId, BSTR* name) {
    if (!name) return E_POINTER;
    *name = nullptr;
    const VELO_OPMPROPMAP_ENTRY* row = row_of(map, dispId);
    return row ? xropm::load_text(resources, row->displayName, name) : S_FALSE;
}

HRESULT XrOpmMapPropertyToCategory(const VELO_OPMPROPMAP_ENTRY* map, DISPID dispId, long* category) {
    if (!category) return E_POINTER;
    *category = 0;
    const VELO_OPMPROPMAP_ENTRY* row = row_of(map, dispId);
    if (!row) return E_FAIL;
    *category = row->category;
    return S_OK;
}

// Several rows share a category; the first one that names it gives the text. The host's own
// categories (negative) keep the host's names, whatever a row puts beside them.
HRESULT XrOpmGetCategoryName(HINSTANCE resources, const VELO_OPMPROPMAP_ENTRY* map, long category, LCID,
                             BSTR* name) {
    if (!name) return E_POINTER;
    *name = nullptr;
    if (category < 0) return S_FALSE;
    const VELO_OPMPROPMAP_ENTRY* row = find_row(
        map, [category](const VELO_OPMPROPMAP_ENTRY& e) { return e.category == category && e.categoryName != 0; });
    return row ? xropm::load_text(resources, row->categoryName, name) : S_FALSE;
}

HRESULT XrOpmGetDisplayString(const VELO_OPMPROPMAP_ENTRY*, DISPID, BSTR* text) {
    if (!text) return E_POINTER;
    *text = nullptr;
    return S_FALSE;
}

HRESULT XrOpmMapPropertyToPage(const VELO_OPMPROPMAP_ENTRY* map, DISPID dispId, CLSID* page) {
    if (!page) return E_POINTER;
    *page = GUID_NULL;
    const VELO_OPMPROPMAP_ENTRY* row = row_of(map, dispId);
    if (!row || !row->page || IsEqualGUID(*row->page, GUID_NULL)) return S_FALSE;
    *page = *row->page;
    return S_OK;
}

// No map row carries choices: every DISPID answers S_FALSE with both lists empty.
HRESULT XrOpmGetPredefinedStrings(HINSTANCE, const VELO_OPMPROPMAP_ENTRY*, DISPID, CALPOLESTR* strings,
                                  CADWORD* cookies) {
    if (!strings || !cookies) return E_POINTER;
    *strings = CALPOLESTR{0, nullptr};
    *cookies = CADWORD{0, nullptr};
    return S_FALSE;
}

HRESULT XrOpmGetPredefinedValue(const VELO_OPMPROPMAP_ENTRY*, DISPID, DWORD, VARIANT* value) {
    if (!value) return E_POINTER;
    VariantInit(value);
    return E_FAIL;
}

// The map makes no property read-only: the caller's BOOL stands for a DISPID the map knows.
HRESULT XrOpmEditable(const VELO_OPMPROPMAP_ENTRY* map, DISPID dispId, BOOL* editable) {
    if (!editable) return E_POINTER;
    return row_of(map, dispId) ? S_OK : E_FAIL;
}
