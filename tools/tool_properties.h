// The list of a tool's persisted properties, read from its dual interface's type information,
// and the property reads and writes the tool data goes through.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include <string>
#include <vector>

struct tool_property {
    std::wstring name;  // at most 511 characters
    DISPID id = 0;
    VARTYPE put_type = VT_EMPTY;  // the value type the put takes (aliases resolved); VT_EMPTY for methods
};

// The DISPIDs of the members named exactly "Color", "Layer" and "Flyout"; 0 when absent.
struct tool_special_ids {
    DISPID color = 0, layer = 0, flyout = 0;
};

// Lists every member of `tool`'s type information below DISPID 1000 except the property gets,
// in order (properties once, through their put; methods too). The list is emptied first; a
// failing type-information call answers E_FAIL with the entries appended so far.
HRESULT build_property_list(IDispatch* tool, std::vector<tool_property>& list, tool_special_ids& special) noexcept;

namespace tool_invoke {

// DISPATCH_PROPERTYGET with IID_NULL and locale 0x400; a failure leaves `value` empty.
HRESULT get(IDispatch* tool, DISPID id, VARIANT* value) noexcept;
// DISPATCH_PROPERTYPUT with the named argument DISPID_PROPERTYPUT. A text for a real-valued
// put is read without the locale; E_INVALIDARG, without a put, when it is not wholly a number.
// A put that fails answers its own HRESULT, not DISP_E_EXCEPTION.
HRESULT put(IDispatch* tool, const tool_property& property, const VARIANT& value) noexcept;

}  // namespace tool_invoke
