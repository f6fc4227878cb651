// The few MSXML6 DOM steps the catalog files need, with owned results.
#pragma once
#include <windows.h>
#include <msxml2.h>

#include <optional>
#include <string>
#include <vector>

#include "hostcom/ref.h"
#include "hostcom/xml_dom.h"

namespace xrtc {

using hostcom::xml::append;
using hostcom::xml::create_element;
using hostcom::xml::new_document;
using hostcom::xml::node_name;
using hostcom::xml::set_attribute;

template <class P, class C>
bool append(const hostcom::ref<P>& parent, const hostcom::ref<C>& child) {
    return append(static_cast<IXMLDOMNode*>(parent.get()), static_cast<IXMLDOMNode*>(child.get()));
}

// Calls visit(child, its node type) for every child of `node`, in order.
template <class Visit>
void for_each_child(IXMLDOMNode* node, Visit visit) {
    hostcom::ref<IXMLDOMNode> child;
    node->get_firstChild(child.put());
    while (child) {
        DOMNodeType type = NODE_INVALID;
        child->get_nodeType(&type);
        visit(child, type);
        hostcom::ref<IXMLDOMNode> next;
        child->get_nextSibling(next.put());
        child = std::move(next);
    }
}

// Absent attribute: nullopt.
std::optional<std::wstring> attribute(IXMLDOMElement* element, const wchar_t* name);

// An element holding one text node (none for the empty text).
bool append_text_element(IXMLDOMDocument* doc, IXMLDOMNode* parent, const wchar_t* name, const std::wstring& text);
// The concatenated text nodes directly below `node`, white space kept.
std::wstring direct_text(IXMLDOMNode* node);

// Every carriage return in the texts below `node` (text, CDATA, comments) made a line feed, as
// MSXML writes them: what a file read gives is what it writes back.
void normalize_line_ends(IXMLDOMNode* node);

// The element children of `node`, in order.
std::vector<hostcom::ref<IXMLDOMElement>> child_elements(IXMLDOMNode* node);

}  // namespace xrtc
