// Freeing the lists that palette-facing objects hand out: BSTR texts in CoTaskMemAlloc arrays.
#include "XrOpmTables.h"
#include "hostcom/string_lists.h"

HRESULT XrOpmFreeCalpolestr(CALPOLESTR* strings, CADWORD* cookies) {
    hostcom::free_string_lists(strings, cookies);
    return S_OK;
}
