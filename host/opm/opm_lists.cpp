// Freeing the lists that palette-facing objects hand out: BSTR texts in CoTaskMemAlloc arrays.
#include "XrOpmTables.h"

HRESULT XrOpmFreeCalpolestr(CALPOLESTR* strings, CADWORD* cookies) {
    if (strings) {
        for (ULONG i = 0; strings->pElems && i < strings->cElems; ++i) SysFreeString(strings->pElems[i]);
        CoTaskMemFree(strings->pElems);
        *strings = CALPOLESTR{0, nullptr};
    }
    if (cookies) {
        CoTaskMemFree(cookies->pElems);
        *cookies = CADWORD{0, nullptr};
    }
    return S_OK;
}
