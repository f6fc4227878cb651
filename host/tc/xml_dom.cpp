#include "xml_dom.h"

#include "hostcom/bstr.h"
#include "hostcom/variant.h"

namespace xrtc {
namespace {

// mingw-w64 has no msxml6.h: the class id of DOMDocument60.
const CLSID kClsidDomDocument60 = {0x88d96a05, 0xf192, 0x11d4, {0xa6, 0x5f, 0x00, 0x40, 0x96, 0x32, 0x51, 0xe5}};

}  // namespace

hostcom::ref<IXMLDOMDocument> new_document() {
    hostcom::ref<IXMLDOMDocument> doc;
    if (FAILED(CoCreateInstance(kClsidDomDocument60, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument,
                                doc.put_void())))
        return {};
    doc->put_async(VARIANT_FALSE);
    doc->put_validateOnParse(VARIANT_FALSE);
    doc->put_resolveExternals(VARIANT_FALSE);
    doc->put_preserveWhiteSpace(VARIANT_TRUE);
    return doc;
}

hostcom::ref<IXMLDOMElement> create_element(IXMLDOMDocument* doc, const wchar_t* name) {
    hostcom::ref<IXMLDOMElement> element;
    hostcom::bstr tag(name);
    if (tag.ok()) doc->createElement(tag.get(), element.put());
    return element;
}

bool append(IXMLDOMNode* parent, IXMLDOMNode* child) {
    if (!parent || !child) return false;
    hostcom::ref<IXMLDOMNode> added;
    return SUCCEEDED(parent->appendChild(child, added.put()));
}

bool set_attribute(IXMLDOMElement* element, const wchar_t* name, const std::wstring& value) {
    hostcom::bstr key(name);
    hostcom::variant text;
    VARIANT* v = text.put();
    V_VT(v) = VT_BSTR;
    V_BSTR(v) = SysAllocStringLen(value.data(), static_cast<UINT>(value.size()));
    return key.ok() && V_BSTR(v) && SUCCEEDED(element->setAttribute(key.get(), *v));
}

std::optional<std::wstring> attribute(IXMLDOMElement* element, const wchar_t* name) {
    hostcom::bstr key(name);
    hostcom::variant value;
    if (!key.ok() || element->getAttribute(key.get(), value.put()) != S_OK || value.vt() != VT_BSTR)
        return std::nullopt;
    return hostcom::bstr::text_of(V_BSTR(&value.get()));
}

bool append_text_element(IXMLDOMDocument* doc, IXMLDOMNode* parent, const wchar_t* name, const std::wstring& text) {
    hostcom::ref<IXMLDOMElement> element = create_element(doc, name);
    if (!element) return false;
    if (!text.empty()) {
        hostcom::bstr data(text);
        hostcom::ref<IXMLDOMText> node;
        if (!data.ok() || FAILED(doc->createTextNode(data.get(), node.put())) || !append(element, node))
            return false;
    }
    return append(parent, element.get());
}

std::wstring direct_text(IXMLDOMNode* node) {
    std::wstring text;
    hostcom::ref<IXMLDOMNode> child;
    node->get_firstChild(child.put());
    while (child) {
        DOMNodeType type = NODE_INVALID;
        child->get_nodeType(&type);
        if (type == NODE_TEXT || type == NODE_CDATA_SECTION) {
            hostcom::variant value;
            if (SUCCEEDED(child->get_nodeValue(value.put())) && value.vt() == VT_BSTR)
                text += hostcom::bstr::text_of(V_BSTR(&value.get()));
        }
        hostcom::ref<IXMLDOMNode> next;
        child->get_nextSibling(next.put());
        child = std::move(next);
    }
    return text;
}

std::wstring node_name(IXMLDOMNode* node) {
    hostcom::bstr name;
    node->get_nodeName(name.put());
    return name.str();
}

std::vector<hostcom::ref<IXMLDOMElement>> child_elements(IXMLDOMNode* node) {
    std::vector<hostcom::ref<IXMLDOMElement>> out;
    hostcom::ref<IXMLDOMNode> child;
    node->get_firstChild(child.put());
    while (child) {
        DOMNodeType type = NODE_INVALID;
        child->get_nodeType(&type);
        if (type == NODE_ELEMENT) out.push_back(child.query<IXMLDOMElement>(IID_IXMLDOMElement));
        hostcom::ref<IXMLDOMNode> next;
        child->get_nextSibling(next.put());
        child = std::move(next);
    }
    return out;
}

}  // namespace xrtc
