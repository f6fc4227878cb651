/*
 * Reads and builds small pieces of an MSXML tree: attributes, text and child elements. The walks
 * go through for_each_child, whose callback picks nodes by type, and a node or attribute value is
 * used only when it arrives as a BSTR. Failed calls show as nullopt, false or skipped text.
 */
#include "xml_dom.h"

#include "hostcom/bstr.h"
#include "hostcom/variant.h"

namespace xrtc {
std::optional<std::wstring> attribute(IXMLDOMElement* element, const wchar_t* name) {
    hostcom::bstr key(name);
    hostcom::variant value;
    // A missing attribute gives S_FALSE, which is no failure code, so the test is for S_OK
    // exactly.
    if (!key.ok() || element->getAttribute(key.get(), value.put()) != S_OK || value.vt() != VT_BSTR)
        return std::nullopt;
    return hostcom::bstr::text_of(V_BSTR(&value.get()));
}

bool append_text_element(IXMLDOMDocument* doc, IXMLDOMNode* parent, const wchar_t* name, const std::wstring& text) {
    hostcom::ref<IXMLDOMElement> element = create_element(doc, name);
    if (!element) return false;
    // Empty text gets no text node; direct_text reads the childless element back as empty.
    if (!text.empty()) {
        hostcom::bstr data(text);
        hostcom::ref<IXMLDOMText> node;
        if (!data.ok() || FAILED(doc->createTextNode(data.get(), node.put())) || !append(element, node))
            return false;
    }
    return append(parent, element.get());
}

// Text can be split over several text and CDATA nodes, so the pieces are joined in order. Text
// inside child elements is left out.
std::wstring direct_text(IXMLDOMNode* node) {
    std::wstring text;
    for_each_child(node, [&](const hostcom::ref<IXMLDOMNode>& child, DOMNodeType type) {
        if (type != NODE_TEXT && type != NODE_CDATA_SECTION) return;
        hostcom::variant value;
        if (SUCCEEDED(child->get_nodeValue(value.put())) && value.vt() == VT_BSTR)
            text += hostcom::bstr::text_of(V_BSTR(&value.get()));
    });
    return text;
}

void normalize_line_ends(IXMLDOMNode* node) {
    for_each_child(node, [](const hostcom::ref<IXMLDOMNode>& child, DOMNodeType type) {
        if (type == NODE_ELEMENT) return normalize_line_ends(child.get());
        if (type != NODE_TEXT && type != NODE_CDATA_SECTION && type != NODE_COMMENT) return;
        hostcom::variant value;
        if (FAILED(child->get_nodeValue(value.put())) || value.vt() != VT_BSTR) return;
        const std::wstring text = hostcom::bstr::text_of(V_BSTR(&value.get()));
        if (text.find(L'\r') == std::wstring::npos) return;
        std::wstring fixed;
        // A CR before LF is dropped and a lone CR becomes LF: "a CR LF b CR c" turns into "a LF b
        // LF c".
        for (size_t i = 0; i < text.size(); ++i)
            if (text[i] != L'\r') fixed += text[i];
            else if (i + 1 == text.size() || text[i + 1] != L'\n') fixed += L'\n';
        hostcom::variant replaced;
        V_VT(replaced.put()) = VT_BSTR;
        V_BSTR(replaced.ptr()) = SysAllocStringLen(fixed.data(), static_cast<UINT>(fixed.size()));
        if (V_BSTR(replaced.ptr())) child->put_nodeValue(replaced.get());
    });
}

std::vector<hostcom::ref<IXMLDOMElement>> child_elements(IXMLDOMNode* node) {
    std::vector<hostcom::ref<IXMLDOMElement>> out;
    for_each_child(node, [&](const hostcom::ref<IXMLDOMNode>& child, DOMNodeType type) {
        if (type == NODE_ELEMENT) out.push_back(child.query<IXMLDOMElement>(IID_IXMLDOMElement));
    });
    return out;
}

}  // namespace xrtc
