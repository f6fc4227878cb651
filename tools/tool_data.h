// A tool's data in the default format: element "Tool" under the data node, one child per listed
// property (named after it) holding the value in "PropertyValue"; "Color" and "Layer" have rules
// of their own (tool_color_layer.h). A value may instead name a string resource: "resource" and
// "src" (read, never written).
#pragma once
#include <windows.h>
#include <msxml2.h>
#include <unknwn.h>

#include <functional>
#include <span>
#include <vector>

#include "tool_properties.h"

namespace tool_data {

// Called with a property's element and its 1-based position in the list; a load stops at the
// first step that fails and answers its failure.
using property_step = std::function<HRESULT(IXMLDOMNode* element, int position)>;

// Finds or makes "Tool" and each property's element, then saves into it. E_INVALIDARG for data
// that is no XML DOM node: nothing is written then.
HRESULT save(IUnknown* data, const std::vector<tool_property>& list, const property_step& save_property) noexcept;
// Loads each property whose element exists. E_INVALIDARG for data that is no XML DOM node or
// that lies beyond the limits of common/markup_limits.h (nothing is read then); without "Tool"
// nothing is read.
HRESULT load(IUnknown* data, const std::vector<tool_property>& list, const property_step& load_property) noexcept;
// As load, for the positions of `reload` only.
HRESULT reload(IUnknown* data, const std::vector<tool_property>& list, std::span<const int> reload,
               const property_step& load_property) noexcept;

// The value an ordinary property's element gives: "PropertyValue", else the string resource
// named by "resource" and "src"; empty when neither gives one.
void element_value(IXMLDOMNode* element, VARIANT* value);

}  // namespace tool_data
