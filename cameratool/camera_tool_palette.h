// The camera tool's own answers to the Properties palette; texts from the camera resource
// library.
#pragma once
#include <windows.h>
#include <ocidl.h>

#include "opm/XrOpmInterfaces.h"

namespace camera_tool_palette {

// E_NOTIMPL for a DISPID without a name of its own.
HRESULT display_name(DISPID id, BSTR* name) noexcept;
// Clears *show for the hidden DISPID; leaves it as passed otherwise.
HRESULT show_property(DISPID id, BOOL* show) noexcept;
HRESULT category_of(DISPID id, PROPCAT* category) noexcept;
HRESULT category_name(PROPCAT category, BSTR* name) noexcept;
// S_FALSE when the DISPID has no choices of its own: the caller answers from the property map.
HRESULT predefined_strings(DISPID id, CALPOLESTR* strings, CADWORD* cookies) noexcept;
HRESULT predefined_value(DISPID id, DWORD cookie, VARIANT* value) noexcept;

}  // namespace camera_tool_palette
