// Damaged "Light" tool data: every element taken out in turn and every attribute given a bad
// value, and a few of the wrong kind. A load answers S_OK or E_FAIL, never crashes, and never
// changes the data it reads.
#include "hostcom/xml_dom.h"
#include "lights_fixture.h"

namespace {

com::com_ptr<IXMLDOMDocument> parsed(const std::wstring& xml) {
    com::com_ptr<IXMLDOMDocument> doc;
    EXPECT_EQ(S_OK, CoCreateInstance(hostcom::xml::kDomDocument60, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument,
                                     doc.put_void()));
    auto text = com::make_bstr(xml);
    VARIANT_BOOL ok = VARIANT_FALSE;
    if (doc) doc->loadXML(text.get(), &ok);
    return ok == VARIANT_TRUE ? doc : com::com_ptr<IXMLDOMDocument>();
}

std::wstring xml_of(IXMLDOMNode* node) {
    com::unique_bstr text;
    node->get_xml(text.put());
    return tooltest::text(text.get());
}

long count_of(IXMLDOMDocument* doc, const wchar_t* path) {
    com::com_ptr<IXMLDOMNodeList> nodes;
    auto query = com::make_bstr(path);
    long n = 0;
    if (SUCCEEDED(doc->selectNodes(query.get(), nodes.put())) && nodes) nodes->get_length(&n);
    return n;
}

com::com_ptr<IXMLDOMNode> nth(IXMLDOMDocument* doc, const wchar_t* path, long i) {
    com::com_ptr<IXMLDOMNodeList> nodes;
    auto query = com::make_bstr(path);
    com::com_ptr<IXMLDOMNode> node;
    if (SUCCEEDED(doc->selectNodes(query.get(), nodes.put())) && nodes) nodes->get_item(i, node.put());
    return node;
}

TEST_F(LightsToolTest, DamagedToolDataIsAnsweredWithoutChangingIt) {
    set_lighting_units(1);
    tool->put_LightType(3);
    auto seed = save();
    ASSERT_EQ(S_OK, load(seed.get()));  // from now on its own photometry is written
    put_lamp_intensity(2, 3.5);
    auto shape = com::make_bstr(L"Rectangle");
    tool->put_ShadowShape(shape.get());
    const std::wstring original = xml_of(save().get());

    int tried = 0;
    auto try_load = [&](IXMLDOMDocument* doc) {
        com::com_ptr<IXMLDOMElement> root;
        doc->get_documentElement(root.put());
        auto node = root.try_query<IXMLDOMNode>(IID_IXMLDOMNode);
        const std::wstring before = xml_of(node.get());
        const HRESULT hr = load(node.get());
        EXPECT_TRUE(hr == S_OK || hr == E_FAIL) << std::hex << hr << " " << before;
        EXPECT_EQ(before, xml_of(node.get()));
        ++tried;
    };

    const long elements = count_of(parsed(original).get(), L"//*");
    for (long i = 1; i < elements; ++i) {  // the document element stays
        auto doc = parsed(original);
        auto victim = nth(doc.get(), L"//*", i);
        com::com_ptr<IXMLDOMNode> parent, removed;
        victim->get_parentNode(parent.put());
        parent->removeChild(victim.get(), removed.put());
        try_load(doc.get());
    }
    const wchar_t* bad_values[] = {L"", L"abc", L"1e308", L"-1e308", L"99999999999999999999", L"-7", L"1.#INF"};
    const long attributes = count_of(parsed(original).get(), L"//@*");
    for (long i = 0; i < attributes; ++i)
        for (const wchar_t* bad : bad_values) {
            auto doc = parsed(original);
            auto attribute = nth(doc.get(), L"//@*", i);
            auto value = com::make_bstr(bad);
            attribute->put_text(value.get());
            try_load(doc.get());
        }
    // Elements of the wrong kind where a shape or a part is looked for.
    for (const wchar_t* xml : {L"<ToolData><Light><AreaShadow>text</AreaShadow></Light></ToolData>",
                               L"<ToolData><Light><Photometry>text</Photometry></Light></ToolData>",
                               L"<ToolData>Light</ToolData>", L"<Light/>"})
        try_load(parsed(xml).get());
    // A document type declaration is no concern of the tool's: such data loads like any other.
    if (auto doc = parsed(L"<!DOCTYPE ToolData [<!ENTITY e '1e999'>]><ToolData><Light><MapSize PropertyValue='&e;'/>"
                          L"</Light></ToolData>"))
        try_load(doc.get());
    EXPECT_GT(tried, 200);
    RecordProperty("inputs", tried);
}

}  // namespace
