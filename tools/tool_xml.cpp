#include "tool_xml.h"

#include <cmath>
#include <cwchar>

#include "com/hresult.h"
#include "com/number_text.h"
#include "com/owners.h"

namespace tool_xml {

namespace {

// The comparison runs over the length of the child's name, not of the wanted one. A child "Cam"
// matches the wanted "Camera", but a child "Cameras" is longer and does not. Sibling names where
// one begins another therefore depend on their order in the document.
bool name_matches(std::wstring_view child, const wchar_t* wanted) {
    const size_t n = child.size();
    if (std::wcslen(wanted) < n) return false;
    return _wcsnicmp(child.data(), wanted, n) == 0;
}

com::com_ptr<IXMLDOMElement> element_of(IXMLDOMNode* node) {
    if (!node) throw com::hr_error(E_INVALIDARG);
    com::com_ptr<IXMLDOMElement> element;
    // Fails for a node that is no element, such as the document itself, and the failure is thrown.
    com::throw_if_failed(node->QueryInterface(IID_IXMLDOMElement, element.put_void()));
    return element;
}

void set_attribute(IXMLDOMNode* node, const wchar_t* name, const VARIANT& value) {
    auto element = element_of(node);
    auto attribute = com::make_bstr(name);
    com::throw_if_failed(element->setAttribute(attribute.get(), value));
}

// Calls `each` with every child element and its name, in order, until it answers true.
template <class Each>
void for_each_child_element(IXMLDOMNode* node, Each&& each) {
    com::com_ptr<IXMLDOMNode> child;
    if (node->get_firstChild(child.put()) != S_OK) return;
    while (child) {
        // An instruction carries a name too: only elements count.
        DOMNodeType type = NODE_INVALID;
        com::unique_bstr childName;
        if (SUCCEEDED(child->get_nodeType(&type)) && type == NODE_ELEMENT &&
            SUCCEEDED(child->get_nodeName(childName.put())) && each(com::bstr_view(childName.get()), child))
            return;
        com::com_ptr<IXMLDOMNode> next;
        if (child->get_nextSibling(next.put()) != S_OK) break;
        child = std::move(next);
    }
}

com::com_ptr<IXMLDOMDocument> document_of(IXMLDOMNode* node) {
    com::com_ptr<IXMLDOMDocument> doc;
    if (node->get_ownerDocument(doc.put()) != S_OK || !doc)
        com::throw_if_failed(node->QueryInterface(IID_IXMLDOMDocument, doc.put_void()));
    return doc;
}

com::com_ptr<IXMLDOMNode> append_element(IXMLDOMDocument* doc, IXMLDOMNode* node, const wchar_t* name) {
    VARIANT type;
    VariantInit(&type);
    V_VT(&type) = VT_I4;
    V_I4(&type) = NODE_ELEMENT;
    auto elementName = com::make_bstr(name);
    auto space = com::make_bstr(L"");
    com::com_ptr<IXMLDOMNode> created;
    com::throw_if_failed(doc->createNode(type, elementName.get(), space.get(), created.put()));
    com::com_ptr<IXMLDOMNode> appended;
    com::throw_if_failed(node->appendChild(created.get(), appended.put()));
    return appended ? appended : created;
}

}  // namespace

com::com_ptr<IXMLDOMNode> find_child(IXMLDOMNode* node, const wchar_t* name) {
    com::com_ptr<IXMLDOMNode> found;
    if (!node || !name) return found;
    for_each_child_element(node, [&](std::wstring_view childName, const com::com_ptr<IXMLDOMNode>& child) {
        if (!name_matches(childName, name)) return false;
        found = child;
        return true;
    });
    return found;
}

com::com_ptr<IXMLDOMNode> create_child(IXMLDOMNode* node, const wchar_t* name) {
    if (!node || !name) throw com::hr_error(E_INVALIDARG);
    return append_element(document_of(node).get(), node, name);
}

com::com_ptr<IXMLDOMNode> find_or_create_child(IXMLDOMNode* node, const wchar_t* name) {
    auto found = find_child(node, name);
    return found ? found : create_child(node, name);
}

child_elements::child_elements(IXMLDOMNode* node) : node_(node) {
    if (!node) return;
    for_each_child_element(node, [&](std::wstring_view childName, const com::com_ptr<IXMLDOMNode>& child) {
        children_.emplace_back(std::wstring(childName), child);
        return false;
    });
}

com::com_ptr<IXMLDOMNode> child_elements::find(const wchar_t* name) const {
    if (!name) return {};
    for (const auto& [childName, child] : children_)
        if (name_matches(childName, name)) return child;
    return {};
}

com::com_ptr<IXMLDOMNode> child_elements::find_or_create(const wchar_t* name) {
    if (auto found = find(name)) return found;
    if (!node_ || !name) throw com::hr_error(E_INVALIDARG);
    if (!doc_) doc_ = document_of(node_);
    auto created = append_element(doc_.get(), node_, name);
    children_.emplace_back(name, created);
    return created;
}

bool read_attribute(IXMLDOMNode* node, const wchar_t* name, VARIANT* out) {
    if (!node || !name || !out) return false;
    auto attributeName = com::make_bstr(name);
    com::unique_variant value;
    // On an element one call reads it; other nodes go through their attribute map.
    com::com_ptr<IXMLDOMElement> element;
    if (SUCCEEDED(node->QueryInterface(IID_IXMLDOMElement, element.put_void())) && element) {
        if (element->getAttribute(attributeName.get(), value.put()) != S_OK) return false;
    } else {
        com::com_ptr<IXMLDOMNamedNodeMap> attributes;
        if (node->get_attributes(attributes.put()) != S_OK || !attributes) return false;
        com::com_ptr<IXMLDOMNode> attribute;
        if (attributes->getNamedItem(attributeName.get(), attribute.put()) != S_OK || !attribute) return false;
        if (FAILED(attribute->get_nodeValue(value.put()))) return false;
    }
    VariantClear(out);
    *out = value.detach();
    return true;
}

bool read_int(IXMLDOMNode* node, const wchar_t* name, long* out) {
    com::unique_variant value;
    if (!out || !read_attribute(node, name, value.get())) return false;
    // _wtol reads leading digits and ignores the rest: "12px" gives 12 and "px" gives 0. The
    // function still returns true, so false means that the attribute could not be read, not that
    // its text was no number.
    if (V_VT(value.get()) == VT_BSTR) {
        *out = V_BSTR(value.get()) ? _wtol(V_BSTR(value.get())) : 0;
        return true;
    }
    com::unique_variant number;
    *out = SUCCEEDED(VariantChangeType(number.get(), value.get(), 0, VT_I4)) ? V_I4(number.get()) : 0;
    return true;
}

bool read_real(IXMLDOMNode* node, const wchar_t* name, double* out) {
    com::unique_variant value;
    if (!out || !read_attribute(node, name, value.get())) return false;
    double parsed = 0;
    if (V_VT(value.get()) == VT_BSTR) {
        if (!com::parse_number(com::bstr_view(V_BSTR(value.get())), &parsed)) return false;
    } else {
        com::unique_variant number;
        if (FAILED(VariantChangeType(number.get(), value.get(), 0, VT_R8)) || !std::isfinite(V_R8(number.get())))
            return false;
        parsed = V_R8(number.get());
    }
    *out = parsed;
    return true;
}

bool read_string(IXMLDOMNode* node, const wchar_t* name, size_t capacity, std::wstring* out) {
    com::unique_variant value;
    if (!out || !read_attribute(node, name, value.get())) return false;
    // The view below points into value or into this variant, so both must live until the text has
    // been assigned.
    com::unique_variant text;
    std::wstring_view view;
    if (V_VT(value.get()) == VT_BSTR)
        view = com::bstr_view(V_BSTR(value.get()));
    else if (SUCCEEDED(VariantChangeType(text.get(), value.get(), 0, VT_BSTR)))
        view = com::bstr_view(V_BSTR(text.get()));
    // The capacity counts a terminator: 512 lets 511 characters through. Zero is handled apart
    // because capacity - 1 would wrap round to a huge number.
    if (capacity == 0) view = {};
    else if (view.size() > capacity - 1) view = view.substr(0, capacity - 1);
    out->assign(view);
    return true;
}

void write_int(IXMLDOMNode* node, const wchar_t* name, long value) {
    VARIANT v;
    VariantInit(&v);
    V_VT(&v) = VT_I4;
    V_I4(&v) = value;
    set_attribute(node, name, v);
}

void write_real(IXMLDOMNode* node, const wchar_t* name, double value) {
    auto text = com::make_bstr(com::number_text(value));
    VARIANT v;
    VariantInit(&v);
    V_VT(&v) = VT_BSTR;
    // The variant borrows the string that text owns. It must not be cleared, or the string would
    // be freed twice.
    V_BSTR(&v) = text.get();
    set_attribute(node, name, v);
}

void write_string(IXMLDOMNode* node, const wchar_t* name, const wchar_t* value) {
    auto text = com::make_bstr(value ? value : L"");
    VARIANT v;
    VariantInit(&v);
    V_VT(&v) = VT_BSTR;
    V_BSTR(&v) = text.get();
    set_attribute(node, name, v);
}

void write_value(IXMLDOMNode* node, const wchar_t* name, const VARIANT& value) {
    if (V_VT(&value) == VT_R8) return write_real(node, name, V_R8(&value));
    // A reference to a real is followed so that it keeps its digits too. A null reference drops
    // through to the plain write, as do the other types.
    if (V_VT(&value) == (VT_R8 | VT_BYREF) && V_R8REF(&value)) return write_real(node, name, *V_R8REF(&value));
    set_attribute(node, name, value);
}

}  // namespace tool_xml
