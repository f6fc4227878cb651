// Property get and put on a record through its IDispatch, by property id.
#pragma once
#include <windows.h>
#include <oaidl.h>

namespace defser {

HRESULT getProperty(IDispatch* record, DISPID id, VARIANT* out);
// `flags`: DISPATCH_PROPERTYPUT or DISPATCH_PROPERTYPUTREF.
HRESULT putProperty(IDispatch* record, DISPID id, VARIANT& value, WORD flags);

}  // namespace defser
