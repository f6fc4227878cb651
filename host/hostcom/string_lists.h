// The counted lists of texts and cookies that COM hands out (CALPOLESTR, CADWORD): the texts are
// BSTRs, both arrays come from CoTaskMemAlloc. Owned here and given back at the end of the scope.
#pragma once
#include <windows.h>
#include <ocidl.h>
#include <oleauto.h>

#include <string>

namespace hostcom {

// Frees every text and both arrays and leaves the lists empty. Either may be null.
inline void free_string_lists(CALPOLESTR* strings, CADWORD* cookies) {
    if (strings) {
        for (ULONG i = 0; strings->pElems && i < strings->cElems; ++i) SysFreeString(strings->pElems[i]);
        CoTaskMemFree(strings->pElems);
        *strings = CALPOLESTR{0, nullptr};
    }
    if (cookies) {
        CoTaskMemFree(cookies->pElems);
        *cookies = CADWORD{0, nullptr};
    }
}

// A text list with its cookies, as the choice and sub-row operations hand them out.
class string_lists {
public:
    string_lists() = default;
    ~string_lists() { free_string_lists(&strings, &cookies); }
    string_lists(const string_lists&) = delete;
    string_lists& operator=(const string_lists&) = delete;

    ULONG text_count() const { return strings.pElems ? strings.cElems : 0; }
    // The entries both lists hold.
    ULONG size() const {
        ULONG n = text_count();
        ULONG m = cookies.pElems ? cookies.cElems : 0;
        return n < m ? n : m;
    }
    std::wstring text(ULONG i) const {
        BSTR s = strings.pElems[i];
        return s ? std::wstring(s, SysStringLen(s)) : std::wstring();
    }
    DWORD cookie(ULONG i) const { return cookies.pElems[i]; }

    CALPOLESTR strings{0, nullptr};
    CADWORD cookies{0, nullptr};
};

}  // namespace hostcom
