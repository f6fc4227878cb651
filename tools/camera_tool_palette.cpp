/*
 * Gives the same answer for every property: E_NOTIMPL for names and categories, S_OK for showing,
 * S_FALSE for predefined strings and values. No out parameter is written.
 */
#include "camera_tool_palette.h"

namespace camera_tool_palette {

HRESULT display_name(DISPID, BSTR*) noexcept { return E_NOTIMPL; }
HRESULT show_property(DISPID, BOOL*) noexcept { return S_OK; }
HRESULT category_of(DISPID, PROPCAT*) noexcept { return E_NOTIMPL; }
HRESULT category_name(PROPCAT, BSTR*) noexcept { return E_NOTIMPL; }
HRESULT predefined_strings(DISPID, CALPOLESTR*, CADWORD*) noexcept { return S_FALSE; }
HRESULT predefined_value(DISPID, DWORD, VARIANT*) noexcept { return S_FALSE; }

}  // namespace camera_tool_palette
