#include "XrDbSymbolUtilities.h"

#include <cwchar>

#include "xrdb_names.h"

namespace XrDbSymbolUtilities {
namespace {

constexpr wchar_t kForbidden[] = L"<>/\\\":;?*|,=`";

Xr::ErrorStatus check(const wchar_t* name, bool allowVerticalBar) {
    if (!name || !*name) return Xr::eInvalidName;
    for (const wchar_t* c = name; *c; ++c)
        if (std::wcschr(kForbidden, *c) && !(allowVerticalBar && *c == L'|')) return Xr::eInvalidName;
    return Xr::eOk;
}

// Each forbidden character becomes '_'; an empty name stays refused.
Xr::ErrorStatus repair(const wchar_t* name, std::wstring& repaired) {
    if (!name || !*name) return Xr::eInvalidName;
    try {
        std::wstring out(name);
        for (wchar_t& c : out)
            if (std::wcschr(kForbidden, c)) c = L'_';
        repaired.swap(out);
    } catch (...) {
        return Xr::eOutOfMemory;
    }
    return Xr::eOk;
}

// 0 equal, negative or positive as the names order without case.
int compare(const wchar_t* a, const wchar_t* b) {
    if (!a || !b) return a == b ? 0 : (a ? 1 : -1);
    return _wcsicmp(a, b);
}

}  // namespace

#define XRDB_SYMBOL_KIND(Kind)                                                                        \
    Xr::ErrorStatus Services::validate##Kind##Name(const wchar_t* name, bool allowVerticalBar) const { \
        return check(name, allowVerticalBar);                                                          \
    }                                                                                                  \
    Xr::ErrorStatus Services::repair##Kind##Name(const wchar_t* name, std::wstring& repaired) const {  \
        return repair(name, repaired);                                                                 \
    }                                                                                                  \
    int Services::compare##Kind##Names(const wchar_t* a, const wchar_t* b) const { return compare(a, b); }

XRDB_SYMBOL_KIND(Block)
XRDB_SYMBOL_KIND(Layer)
XRDB_SYMBOL_KIND(Linetype)
XRDB_SYMBOL_KIND(TextStyle)
XRDB_SYMBOL_KIND(DimStyle)
XRDB_SYMBOL_KIND(View)
XRDB_SYMBOL_KIND(Ucs)
XRDB_SYMBOL_KIND(Viewport)
XRDB_SYMBOL_KIND(RegApp)
XRDB_SYMBOL_KIND(Material)
XRDB_SYMBOL_KIND(VisualStyle)
XRDB_SYMBOL_KIND(Scale)

#undef XRDB_SYMBOL_KIND

Services::~Services() = default;

Xr::ErrorStatus Services::validateSymbolName(const wchar_t* name, bool allowVerticalBar) const {
    return check(name, allowVerticalBar);
}

const Services* servicesPtr() {
    static const Services services;
    return &services;
}

}  // namespace XrDbSymbolUtilities
