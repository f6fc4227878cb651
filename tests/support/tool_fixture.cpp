#include "tool_fixture.h"

#include "hostcom/xml_dom.h"

namespace tooltest {

const com::qi_entry fake_site::interface_map[] = {com::entry<fake_site, IVeloToolSite>(), {}};

com::com_ptr<IUnknown> new_camera_tool() {
    com::com_ptr<IClassFactory> factory;
    EXPECT_EQ(S_OK, testing_support::the_module().get_class_object(CLSID_XrCameraToolPalette, IID_IClassFactory,
                                                                   factory.put_void()));
    com::com_ptr<IUnknown> tool;
    if (factory) {
        EXPECT_EQ(S_OK, factory->CreateInstance(nullptr, IID_IUnknown, tool.put_void()));
    }
    return tool;
}

palette_tool::palette_tool() {
    auto made = new_camera_tool();
    if (!made) return;
    com::com_ptr<IVeloTool> first = made.try_query<IVeloTool>();
    site = com::make_self<fake_site>();
    EXPECT_EQ(S_OK, first->SetToolSite(static_cast<IVeloToolSite*>(site.get())));
    com::com_ptr<IUnknown> stock;
    EXPECT_EQ(S_OK, first->GetStockTool(stock.put()));
    com::com_ptr<IUnknown> created;
    EXPECT_EQ(S_OK, stock.try_query<IVeloStockTool>()->CreateTool(created.put()));
    tool = created.try_query<IVeloTool>();
    camera = created.try_query<IXrCameraToolPalette>(IID_IXrCameraToolPalette);
}

com::com_ptr<IXMLDOMNode> xml_node(const wchar_t* xml) {
    com::com_ptr<IXMLDOMDocument> doc;
    EXPECT_EQ(S_OK, CoCreateInstance(hostcom::xml::kDomDocument60, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument,
            doc.put_void()));
    if (!doc) return {};
    VARIANT_BOOL ok = VARIANT_FALSE;
    auto source = com::make_bstr(xml);
    EXPECT_EQ(S_OK, doc->loadXML(source.get(), &ok));
    com::com_ptr<IXMLDOMElement> root;
    doc->get_documentElement(root.put());
    return root ? root.try_query<IXMLDOMNode>(IID_IXMLDOMNode) : com::com_ptr<IXMLDOMNode>();
}

com::com_ptr<IXMLDOMNode> select(IXMLDOMNode* node, const wchar_t* path) {
    com::com_ptr<IXMLDOMNode> found;
    auto query = com::make_bstr(path);
    if (node) node->selectSingleNode(query.get(), found.put());
    return found;
}

std::wstring attribute(IXMLDOMNode* node, const wchar_t* path, const wchar_t* name) {
    auto found = path ? select(node, path) : com::com_ptr<IXMLDOMNode>(node);
    if (!found) return L"<absent>";
    auto element = found.try_query<IXMLDOMElement>(IID_IXMLDOMElement);
    com::unique_variant value;
    auto attributeName = com::make_bstr(name);
    if (!element || element->getAttribute(attributeName.get(), value.put()) != S_OK || V_VT(value.get()) != VT_BSTR)
        return L"<absent>";
    return text(V_BSTR(value.get()));
}

std::wstring child_names(IXMLDOMNode* node) {
    std::wstring names;
    com::com_ptr<IXMLDOMNode> child;
    if (!node || node->get_firstChild(child.put()) != S_OK) return names;
    while (child) {
        com::unique_bstr name;
        child->get_nodeName(name.put());
        if (!names.empty()) names += L",";
        names += text(name.get());
        com::com_ptr<IXMLDOMNode> next;
        if (child->get_nextSibling(next.put()) != S_OK) break;
        child = std::move(next);
    }
    return names;
}

}  // namespace tooltest
