// Name services of the symbol tables and dictionaries: whether a name may name a record, a
// repaired form of one that may not, and comparison as the drawing compares names. Modules reach
// the services through their virtual table, so the order of the operations is fixed: the
// destructor takes slots 0 and 1, each kind's three operations follow in the order of the
// kinds, and the general check is slot 38.
#pragma once
#include <string>

#include "db/XrStatus.h"
#include "db/xrdb_api.h"

namespace XrDbSymbolUtilities {

#define XRDB_SYMBOL_KIND(Kind)                                                                      \
    virtual Xr::ErrorStatus validate##Kind##Name(const wchar_t* name, bool allowVerticalBar) const; \
    virtual Xr::ErrorStatus repair##Kind##Name(const wchar_t* name, std::wstring& repaired) const;  \
    virtual int compare##Kind##Names(const wchar_t* a, const wchar_t* b) const;

class XRDB_API Services {
public:
    virtual ~Services();
    // Slots 2 to 37: the record kinds.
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
    // Slot 38: eOk (0) when `name` may name a record; eInvalidName for a null or empty name or
    // one holding a character names may not hold ('|' only with `allowVerticalBar`, for names
    // that come from an attached drawing).
    virtual Xr::ErrorStatus validateSymbolName(const wchar_t* name, bool allowVerticalBar) const;
};

#undef XRDB_SYMBOL_KIND

// The host's one services object.
XRDB_API const Services* servicesPtr();

}  // namespace XrDbSymbolUtilities
