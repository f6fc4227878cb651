// The few MSXML6 steps the definition text needs: the host's shared DOM steps, and the value
// of a node as text.
#pragma once
#include <windows.h>
#include <msxml2.h>

#include <string>

#include "hostcom/xml_dom.h"

namespace defser {

using hostcom::xml::append;
using hostcom::xml::create_element;
using hostcom::xml::new_document;
using hostcom::xml::node_name;
using hostcom::xml::set_attribute;

// The node's value as text (attributes, text nodes).
inline std::wstring node_text(IXMLDOMNode* node) {
    hostcom::variant value;
    if (FAILED(node->get_nodeValue(value.put())) || value.vt() != VT_BSTR) return {};
    return hostcom::bstr::text_of(V_BSTR(&value.get()));
}

}  // namespace defser
