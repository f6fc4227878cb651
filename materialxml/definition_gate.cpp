#include "definition_gate.h"

#include <cwchar>
#include <string>

#include "com/owners.h"
#include "definition_records.h"

namespace mxml {
namespace {

DOMNodeType typeOf(IXMLDOMNode* node) {
    DOMNodeType type = NODE_INVALID;
    node->get_nodeType(&type);
    return type;
}

std::wstring nameOf(IXMLDOMNode* node) {
    com::unique_bstr name;
    node->get_nodeName(name.put());
    return std::wstring(com::bstr_view(name.get()));
}

// A name the serializer knows carries no prefix and no namespace.
void checkPlainName(IXMLDOMNode* node) {
    const std::wstring name = nameOf(node);
    if (name.find(L':') != std::wstring::npos || name == L"xmlns") refuse("a prefixed or namespace name in a definition");
    com::unique_bstr uri;
    if (node->get_namespaceURI(uri.put()) == S_OK && !com::bstr_view(uri.get()).empty())
        refuse("a namespaced node in a definition");
}

struct Counts {
    size_t elements = 0;
    size_t chars = 0;  // names and values, a floor under the text's length
};

void checkAttributes(IXMLDOMNode* element, Counts& counts) {
    com::com_ptr<IXMLDOMNamedNodeMap> attributes;
    long count = 0;
    if (element->get_attributes(attributes.put()) != S_OK || !attributes) return;
    attributes->get_length(&count);
    if (count < 0 || static_cast<size_t>(count) > kMaxDefinitionAttributes)
        refuse("a definition element with more attributes than the limit");
    for (long i = 0; i < count; ++i) {
        com::com_ptr<IXMLDOMNode> attribute;
        if (attributes->get_item(i, attribute.put()) != S_OK || !attribute) continue;
        checkPlainName(attribute.get());
        com::unique_variant value;
        size_t length = 0;
        if (SUCCEEDED(attribute->get_nodeValue(value.put())) && V_VT(value.get()) == VT_BSTR)
            length = SysStringLen(V_BSTR(value.get()));
        if (length > kMaxDefinitionAttributeChars) refuse("a definition attribute value longer than the limit");
        counts.chars += length + nameOf(attribute.get()).size() + 4;
    }
}

// Depth first, without recursion: the limits bound the walk, not the stack. Depth is counted,
// since a DOM may hand out a new pointer for the same node.
void checkTree(IXMLDOMNode* root, Counts& counts) {
    com::com_ptr<IXMLDOMNode> node(root);
    size_t depth = 0;
    while (node) {
        const DOMNodeType type = typeOf(node.get());
        if (type == NODE_ELEMENT) {
            if (++counts.elements > kMaxDefinitionElements) refuse("a definition with more elements than the limit");
            checkPlainName(node.get());
            checkAttributes(node.get(), counts);
            counts.chars += 2 * nameOf(node.get()).size() + 5;
        } else if (type == NODE_TEXT || type == NODE_CDATA_SECTION || type == NODE_COMMENT) {
            com::unique_bstr text;
            node->get_text(text.put());
            counts.chars += SysStringLen(text.get());
        }
        if (counts.chars > kMaxDefinitionChars) refuse("a definition longer than the limit");
        com::com_ptr<IXMLDOMNode> next;
        if (node->get_firstChild(next.put()) == S_OK && next) {
            node = std::move(next);
            ++depth;
            continue;
        }
        // Up until a node with a next sibling, never beyond the root.
        while (depth > 0) {
            if (node->get_nextSibling(next.put()) == S_OK && next) break;
            com::com_ptr<IXMLDOMNode> parent;
            if (node->get_parentNode(parent.put()) != S_OK || !parent) return;
            node = std::move(parent);
            --depth;
        }
        if (depth == 0) return;
        node = std::move(next);
    }
}

}  // namespace

void checkDefinitionElement(IXMLDOMNode* element) {
    if (!element || typeOf(element) != NODE_ELEMENT) refuse("no definition element");
    if (nameOf(element) != L"Material") refuse("a definition whose element is not \"Material\"");
    Counts counts;
    checkTree(element, counts);
}

com::com_ptr<IXMLDOMNode> definitionElement(IXMLDOMNode* toolData) {
    if (!toolData) return {};
    com::com_ptr<IXMLDOMNode> found, child;
    toolData->get_firstChild(child.put());
    while (child) {
        // Any element of that name, whatever its case or prefix, counts as a definition.
        if (typeOf(child.get()) == NODE_ELEMENT) {
            std::wstring name = nameOf(child.get());
            if (const size_t colon = name.find(L':'); colon != std::wstring::npos) name.erase(0, colon + 1);
            if (_wcsicmp(name.c_str(), L"Material") == 0) {
                if (found) refuse("tool data with two definitions");
                found = child;
            }
        }
        com::com_ptr<IXMLDOMNode> next;
        if (child->get_nextSibling(next.put()) != S_OK) break;
        child = std::move(next);
    }
    if (found) checkDefinitionElement(found.get());
    return found;
}

}  // namespace mxml
