// The MSXML6 DOM steps every host library that reads or writes XML shares, with owned results.
#pragma once
#include <windows.h>
#include <msxml2.h>

#include <string>

#include "bstr.h"
#include "ref.h"
#include "variant.h"

namespace hostcom::xml {

// mingw-w64 has no msxml6.h: the class id of DOMDocument60.
inline constexpr CLSID kDomDocument60 = {0x88d96a05, 0xf192, 0x11d4, {0xa6, 0x5f, 0x00, 0x40, 0x96, 0x32, 0x51, 0xe5}};

// A new MSXML6 document that keeps white space as it is and resolves nothing from outside;
// empty when MSXML6 is missing.
inline ref<IXMLDOMDocument> new_document() {
    ref<IXMLDOMDocument> doc;
    if (FAILED(CoCreateInstance(kDomDocument60, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument, doc.put_void())))
        return {};
    doc->put_async(VARIANT_FALSE);
    doc->put_validateOnParse(VARIANT_FALSE);
    doc->put_resolveExternals(VARIANT_FALSE);
    doc->put_preserveWhiteSpace(VARIANT_TRUE);
    return doc;
}

inline ref<IXMLDOMElement> create_element(IXMLDOMDocument* doc, const std::wstring& name) {
    ref<IXMLDOMElement> element;
    bstr tag(name);
    if (tag.ok()) doc->createElement(tag.get(), element.put());
    return element;
}

// Appends `child` to `parent`; false on failure.
inline bool append(IXMLDOMNode* parent, IXMLDOMNode* child) {
    if (!parent || !child) return false;
    ref<IXMLDOMNode> added;
    return SUCCEEDED(parent->appendChild(child, added.put()));
}

inline bool set_attribute(IXMLDOMElement* element, const std::wstring& name, const std::wstring& value) {
    bstr key(name);
    variant text;
    VARIANT* v = text.put();
    V_VT(v) = VT_BSTR;
    V_BSTR(v) = SysAllocStringLen(value.data(), static_cast<UINT>(value.size()));
    return key.ok() && V_BSTR(v) && SUCCEEDED(element->setAttribute(key.get(), *v));
}

inline std::wstring node_name(IXMLDOMNode* node) {
    bstr name;
    node->get_nodeName(name.put());
    return name.str();
}

}  // namespace hostcom::xml
