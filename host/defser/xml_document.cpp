/*
 * Wraps the MSXML calls for creating a document, building its elements and attributes, and reading
 * names and values back. Strings cross as BSTRs owned by small wrappers, so early returns free
 * them. Failures show up as an empty reference, false or empty text, not as an HRESULT. COM must
 * be initialised on the calling thread before newDocument.
 */
#include "xml_document.h"

#include "hostcom/bstr.h"
#include "hostcom/variant.h"

namespace defser {
namespace {

// mingw-w64 has no msxml6.h: the class id of DOMDocument60.
const CLSID kClsidDomDocument60 = {0x88d96a05, 0xf192, 0x11d4, {0xa6, 0x5f, 0x00, 0x40, 0x96, 0x32, 0x51, 0xe5}};

}  // namespace

hostcom::ref<IXMLDOMDocument> newDocument() {
    hostcom::ref<IXMLDOMDocument> doc;
    if (FAILED(CoCreateInstance(kClsidDomDocument60, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument,
                                doc.put_void())))
        return {};
    // With async off, a load has finished when the call returns, so the tree can be read at once.
    doc->put_async(VARIANT_FALSE);
    doc->put_validateOnParse(VARIANT_FALSE);
    doc->put_resolveExternals(VARIANT_FALSE);
    // Keeps whitespace-only text nodes, which the parser would otherwise drop; code walking the
    // children has to expect them.
    doc->put_preserveWhiteSpace(VARIANT_TRUE);
    return doc;
}

hostcom::ref<IXMLDOMElement> createElement(IXMLDOMDocument* doc, const std::wstring& name) {
    hostcom::ref<IXMLDOMElement> element;
    hostcom::bstr tag(name);
    if (tag.ok()) doc->createElement(tag.get(), element.put());
    return element;
}

bool appendChild(IXMLDOMNode* parent, IXMLDOMNode* child) {
    if (!parent || !child) return false;
    hostcom::ref<IXMLDOMNode> added;
    return SUCCEEDED(parent->appendChild(child, added.put()));
}

bool setAttribute(IXMLDOMElement* element, const std::wstring& name, const std::wstring& value) {
    hostcom::bstr key(name);
    hostcom::variant text;
    VARIANT* v = text.put();
    V_VT(v) = VT_BSTR;
    // The variant owns this string and frees it on each path. A failed allocation leaves null,
    // which the return line tests before the call.
    V_BSTR(v) = SysAllocStringLen(value.data(), static_cast<UINT>(value.size()));
    return key.ok() && V_BSTR(v) && SUCCEEDED(element->setAttribute(key.get(), *v));
}

std::wstring nodeName(IXMLDOMNode* node) {
    hostcom::bstr name;
    node->get_nodeName(name.put());
    return name.str();
}

std::wstring nodeText(IXMLDOMNode* node) {
    hostcom::variant value;
    // An element has no value of its own and yields a null variant, so it gives empty text; its
    // content is in its child text nodes.
    if (FAILED(node->get_nodeValue(value.put())) || value.vt() != VT_BSTR) return {};
    return hostcom::bstr::text_of(V_BSTR(&value.get()));
}

}  // namespace defser
