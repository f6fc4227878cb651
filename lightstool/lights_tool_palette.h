// The lights tool's Properties-palette answers: its property map and property-display map, and
// the rules over its settings for which rows are editable and shown, their categories and
// their drop-down choices. `photometric` is whether the current drawing is.
#pragma once
#include <windows.h>
#include <ocidl.h>

#include "lights_tool_settings.h"
#include "opm/XrOpmInterfaces.h"
#include "opm/XrOpmTables.h"

namespace lights_tool_palette {

const VELO_OPMPROPMAP_ENTRY* property_map() noexcept;
const PER_PROP_DISP_ENTRY* property_display_map() noexcept;

HRESULT display_name(DISPID id, BSTR* name) noexcept;
// Always S_OK; clears the flag where a rule says so, else leaves it as passed.
HRESULT editable(const lights_tool_settings& s, bool photometric, DISPID id, BOOL* editable) noexcept;
HRESULT show_property(const lights_tool_settings& s, bool photometric, DISPID id, BOOL* show) noexcept;
HRESULT page_of(DISPID id, CLSID* page) noexcept;
HRESULT category_of(DISPID id, PROPCAT* category) noexcept;
HRESULT category_name(PROPCAT category, BSTR* name) noexcept;
HRESULT parent_category(PROPCAT category, PROPCAT* parent) noexcept;
// S_FALSE for a row without choices of its own.
HRESULT predefined_strings(const lights_tool_settings& s, bool photometric, DISPID id, CALPOLESTR* strings,
                           CADWORD* cookies) noexcept;
HRESULT predefined_value(DISPID id, DWORD cookie, VARIANT* value) noexcept;

}  // namespace lights_tool_palette
