// The few MSXML6 steps the definition text needs.
#pragma once
#include <windows.h>
#include <msxml2.h>

#include <string>

#include "hostcom/ref.h"

namespace defser {

// A new MSXML6 document that resolves nothing from outside; empty when MSXML6 is missing.
hostcom::ref<IXMLDOMDocument> newDocument();
hostcom::ref<IXMLDOMElement> createElement(IXMLDOMDocument* doc, const std::wstring& name);
bool appendChild(IXMLDOMNode* parent, IXMLDOMNode* child);
bool setAttribute(IXMLDOMElement* element, const std::wstring& name, const std::wstring& value);
std::wstring nodeName(IXMLDOMNode* node);
// The node's value as text (attributes, text nodes).
std::wstring nodeText(IXMLDOMNode* node);

}  // namespace defser
