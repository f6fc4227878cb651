// The properties an automation object has, as its type information tells them: every
// argument-less property get of its interface and of the interfaces it derives from.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include <string>
#include <vector>

namespace xrpalette {

struct property_info {
    DISPID id = 0;
    std::wstring name;     // the type information's name, the fallback display name
    bool has_put = false;  // a property without a put form is read-only
    VARTYPE put_type = VT_EMPTY;  // the type its put takes, when the type information says
};

struct property_list {
    GUID type = GUID_NULL;  // the interface described: objects of one type share one list
    std::vector<property_info> properties;  // base interfaces first, then declaration order
    const property_info* find(DISPID id) const;
};

// The type GUID of the object's type information 0 (GUID_NULL when it has none); `info` keeps
// that type information for read_properties.
GUID type_of(IDispatch* object, ITypeInfo** info);
property_list read_properties(ITypeInfo* info);

}  // namespace xrpalette
