// The few MSXML6 DOM steps the catalog files need, with owned results.
#pragma once
#include <windows.h>
#include <msxml2.h>

#include <optional>
#include <string>
#include <vector>

#include "hostcom/ref.h"

namespace xrtc {

// A new MSXML6 document that keeps white space as it is; empty when MSXML6 is missing.
hostcom::ref<IXMLDOMDocument> new_document();

hostcom::ref<IXMLDOMElement> create_element(IXMLDOMDocument* doc, const wchar_t* name);
// Appends `child` to `parent`; false on failure.
bool append(IXMLDOMNode* parent, IXMLDOMNode* child);
template <class P, class C>
bool append(const hostcom::ref<P>& parent, const hostcom::ref<C>& child) {
    return append(static_cast<IXMLDOMNode*>(parent.get()), static_cast<IXMLDOMNode*>(child.get()));
}

bool set_attribute(IXMLDOMElement* element, const wchar_t* name, const std::wstring& value);
// Absent attribute: nullopt.
std::optional<std::wstring> attribute(IXMLDOMElement* element, const wchar_t* name);

// An element holding one text node (none for the empty text).
bool append_text_element(IXMLDOMDocument* doc, IXMLDOMNode* parent, const wchar_t* name, const std::wstring& text);
// The concatenated text nodes directly below `node`, white space kept.
std::wstring direct_text(IXMLDOMNode* node);

std::wstring node_name(IXMLDOMNode* node);
// The element children of `node`, in order.
std::vector<hostcom::ref<IXMLDOMElement>> child_elements(IXMLDOMNode* node);

}  // namespace xrtc
