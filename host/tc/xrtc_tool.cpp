/*
 * Hands out and replaces the XML tree that a tool item keeps as its tool data. The item holds both
 * the node and its document, and GetToolData makes an empty ToolData element on first use. Callers
 * get the stored node itself, so what they write into it changes the item, while SetToolData
 * stores a copy.
 */
#include "XrTcCatalogItem.h"
#include "rx/xr_guarded.h"
#include "xml_dom.h"

namespace {
const wchar_t kToolDataName[] = L"ToolData";
}

Xr::ErrorStatus XrTcTool::GetToolData(IXMLDOMNode** data) {
    return xrrx::guarded(Xr::eOutOfMemory, [&] {
        if (!data) return Xr::eInvalidInput;
        *data = nullptr;
        if (!data_) {
            hostcom::ref<IXMLDOMDocument> doc = xrtc::new_document();
            if (!doc) return Xr::eNotApplicable;
            hostcom::ref<IXMLDOMElement> root = xrtc::create_element(doc.get(), kToolDataName);
            if (!root || !xrtc::append(doc, root)) return Xr::eOutOfMemory;
            // Set only after the root is in place, so a failed call leaves the next one to start
            // afresh.
            doc_ = std::move(doc);
            data_ = root.query<IXMLDOMNode>(IID_IXMLDOMNode);
        }
        *data = data_.get();
        (*data)->AddRef();
        return Xr::eOk;
    });
}

Xr::ErrorStatus XrTcTool::SetToolData(IXMLDOMNode* data) {
    return xrrx::guarded(Xr::eOutOfMemory, [&] {
        if (!data) return Xr::eInvalidInput;
        hostcom::ref<IXMLDOMDocument> doc = xrtc::new_document();
        if (!doc) return Xr::eNotApplicable;
        // The node as it sits in the new document: the one handed out from now on.
        hostcom::ref<IXMLDOMNode> copy, placed;
        if (FAILED(data->cloneNode(VARIANT_TRUE, copy.put())) || FAILED(doc->appendChild(copy.get(), placed.put())) ||
            !placed)
            return Xr::eOutOfMemory;
        // Until here the old data is untouched; nodes handed out earlier belong to the old
        // document from now on.
        doc_ = std::move(doc);
        data_ = std::move(placed);
        return Xr::eOk;
    });
}
