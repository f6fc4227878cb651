// The "Color" and "Layer" properties of a tool on their way into and out of tool data: the
// colour passes through a staging colour, and both carry an unspecified flag.
#pragma once
#include <windows.h>
#include <msxml2.h>
#include <oaidl.h>

#include "db/color/XrCmColor.h"

namespace tool_color {

// "TrueColor" under `element`, "ColorValue" with the packed value, then "ColorName" and
// "ColorBook" for the names the colour has. Throws hr_error when the XML cannot be written.
void save(IXMLDOMNode* element, const XrCmColor& staging);
// Reads what save wrote into `staging` when "TrueColor" and "ColorValue" exist; the unspecified
// flag is then 0 unless "ColorValue" carries its own. A missing or empty name is none.
void load(IXMLDOMNode* element, XrCmColor& staging, long& unspecified);

// A new host colour object with the staging colour's packed value (with_names: and its names).
HRESULT make_object(const XrCmColor& staging, bool with_names, IDispatch** out) noexcept;
// Copies a colour object (a non-null VT_DISPATCH answering IVeloXrCmColor) into `staging`;
// E_FAIL for anything else.
HRESULT from_variant(const VARIANT* value, XrCmColor& staging) noexcept;

}  // namespace tool_color

namespace tool_layer {

// "Unspecified" first, then "PropertyValue".
void save(IXMLDOMNode* element, long unspecified, const VARIANT& value);
// The flag is 0 unless the element carries "Unspecified".
void load_flag(IXMLDOMNode* element, long& unspecified);

}  // namespace tool_layer
