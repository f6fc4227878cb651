/*
 * Turns an item's tool data into XML text and puts parsed text back in its place. New text passes
 * the limits, the parser, the doctype check and the root name check before the item is touched.
 * For an open tool the new data is also loaded into it, and the item's former node is put back
 * when that fails. Each failure returns an HRESULT with its reason in `why`.
 */
#include "tool_data_text.h"

#include <msxml2.h>

#include "hostcom/bstr.h"
#include "hostcom/ref.h"
#include "hostcom/xml_dom.h"
#include "hostcom/xml_limits.h"
#include "tc/tool_data_limits.h"
#include "tool_player.h"

namespace xrtcplayer {
namespace {

std::wstring trimmed(std::wstring text) {
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) text.pop_back();
    return text;
}

}  // namespace

HRESULT tool_data_xml(XrTcTool& tool, std::wstring& xml, std::wstring& why) {
    hostcom::ref<IXMLDOMNode> data;
    if (tool.GetToolData(data.put()) != Xr::eOk || !data) return why = L"the item has no tool data", E_FAIL;
    hostcom::bstr text;
    HRESULT hr = data->get_xml(text.put());
    if (FAILED(hr)) return why = L"the tool data could not be written as text", hr;
    xml = text.str();
    return S_OK;
}

HRESULT set_tool_data_xml(XrTcTool& tool, const std::wstring& xml, std::wstring& why) {
    // An empty answer means the text is within the limits.
    if (std::wstring beyond = hostcom::xml::beyond_limits(xml, xrtc::kToolDataLimits); !beyond.empty())
        return why = L"the tool data is refused: " + beyond, E_INVALIDARG;
    hostcom::ref<IXMLDOMDocument> doc = hostcom::xml::new_document();
    if (!doc) return why = L"MSXML 6 is not available", REGDB_E_CLASSNOTREG;
    hostcom::bstr text(xml);
    if (!text.ok()) return why = L"out of memory", E_OUTOFMEMORY;
    VARIANT_BOOL loaded = VARIANT_FALSE;
    // loadXML answers malformed text with S_FALSE, which FAILED does not catch, so `loaded` has to
    // be tested as well.
    if (FAILED(doc->loadXML(text.get(), &loaded)) || loaded != VARIANT_TRUE) {
        hostcom::ref<IXMLDOMParseError> error;
        hostcom::bstr reason;
        if (SUCCEEDED(doc->get_parseError(error.put())) && error) error->get_reason(reason.put());
        const std::wstring r = trimmed(reason.str());
        why = L"the tool data is not readable as XML" + (r.empty() ? std::wstring() : L" (" + r + L")");
        return E_INVALIDARG;
    }
    // MSXML under Wine loads a doctype whatever ProhibitDTD says: refuse it here.
    hostcom::ref<IXMLDOMDocumentType> doctype;
    // Without a doctype the call still succeeds and leaves the pointer null, so the pointer
    // decides.
    if (SUCCEEDED(doc->get_doctype(doctype.put())) && doctype)
        return why = L"the tool data carries a document type declaration", E_INVALIDARG;
    hostcom::ref<IXMLDOMElement> root;
    hostcom::bstr name;
    if (FAILED(doc->get_documentElement(root.put())) || !root || FAILED(root->get_nodeName(name.put())) ||
        name.str() != L"ToolData")
        return why = L"the tool data must be one <ToolData> element", E_INVALIDARG;
    auto node = root.query<IXMLDOMNode>(IID_IXMLDOMNode);
    if (!node || tool.SetToolData(node.get()) != Xr::eOk) return why = L"the tool data could not be replaced", E_FAIL;
    return S_OK;
}

HRESULT load_tool_data_xml(tool_player& player, const std::wstring& xml, std::wstring& why) {
    XrTcTool* item = player.item();
    if (!item) return why = L"the tool's item is no longer loaded", E_FAIL;
    // The item keeps what it held when the tool refuses the new data.
    hostcom::ref<IXMLDOMNode> kept;
    // Has to come before set_tool_data_xml, which replaces the node. An item without tool data
    // leaves `kept` null.
    if (item->HasToolData() && item->GetToolData(kept.put()) != Xr::eOk)
        return why = L"the item's tool data could not be kept", E_FAIL;
    HRESULT hr = set_tool_data_xml(*item, xml, why);
    // The item was not changed in this case, so there is nothing to put back.
    if (FAILED(hr)) return hr;
    hr = player.load();
    if (FAILED(hr)) {
        why = player.failure();
        // The item is looked up again by its ID because the tool's own code ran in between, and
        // the earlier pointer may no longer be valid.
        if (XrTcTool* again = player.item(); again && kept) again->SetToolData(kept.get());
    }
    return hr;
}

}  // namespace xrtcplayer
