/*
 * Decides whether XML nodes form an acceptable material definition. The search in
 * definition_element is deliberately loose and the check it then calls is strict, so a misspelt or
 * prefixed definition is refused aloud instead of being passed over as absent.
 */
#include "definition_gate.h"

#include <cwchar>
#include <string>

#include "com/owners.h"
#include "common/markup_limits.h"
#include "definition_records.h"

namespace mxml {
namespace {

// A failed call leaves NODE_INVALID, so such a node does not pass as an element.
DOMNodeType type_of(IXMLDOMNode* node) {
    DOMNodeType type = NODE_INVALID;
    node->get_nodeType(&type);
    return type;
}

std::wstring name_of(IXMLDOMNode* node) {
    com::unique_bstr name;
    node->get_nodeName(name.put());
    return std::wstring(com::bstr_view(name.get()));
}

// A name the serializer knows carries no prefix and no namespace.
bool plain_name(IXMLDOMNode* node) {
    const std::wstring name = name_of(node);
    // A declaration such as "xmlns:m" is caught by its colon; the default "xmlns" has none and
    // needs its own test.
    if (name.find(L':') != std::wstring::npos || name == L"xmlns") return false;
    com::unique_bstr uri;
    return !(node->get_namespaceURI(uri.put()) == S_OK && !com::bstr_view(uri.get()).empty());
}

}  // namespace

void check_definition_element(IXMLDOMNode* element) {
    if (!element || type_of(element) != NODE_ELEMENT) refuse("no definition element");
    if (name_of(element) != L"Material") refuse("a definition whose element is not \"Material\"");
    bool plain = true;
    // The visitor's failure and an exceeded limit both arrive as a failed HRESULT; `plain` tells
    // them apart, so it is tested first.
    const HRESULT hr = markup_limits::checked(element, [&plain](IXMLDOMNode* node) -> HRESULT {
        plain = plain_name(node);
        return plain ? S_OK : E_INVALIDARG;
    });
    if (!plain) refuse("a prefixed or namespaced name in a definition");
    if (FAILED(hr)) refuse("a definition beyond the limits of definition text");
}

com::com_ptr<IXMLDOMNode> definition_element(IXMLDOMNode* tool_data) {
    if (!tool_data) return {};
    com::com_ptr<IXMLDOMNode> found, child;
    tool_data->get_firstChild(child.put());
    while (child) {
        // Any element of that name, whatever its case or prefix, counts as a definition.
        if (type_of(child.get()) == NODE_ELEMENT) {
            std::wstring name = name_of(child.get());
            // For "m:Material" the colon is at 1 and "Material" remains, so it counts here; the
            // check below sees the full name and refuses it. "material" goes the same way.
            if (const size_t colon = name.find(L':'); colon != std::wstring::npos) name.erase(0, colon + 1);
            if (_wcsicmp(name.c_str(), L"Material") == 0) {
                // Counted before either is checked, so a "Material" beside a "material" is refused
                // as two.
                if (found) refuse("tool data with two definitions");
                found = child;
            }
        }
        com::com_ptr<IXMLDOMNode> next;
        if (child->get_nextSibling(next.put()) != S_OK) break;
        child = std::move(next);
    }
    if (found) check_definition_element(found.get());
    return found;
}

}  // namespace mxml
