// The element and attribute names other readers look for: the document element "Material", the
// body elements "ArchitecturalMaterial" and "StandardMtl" with the material name in "name",
// found with the XPath expressions those readers use.
#include <msxml2.h>

#include "definition_graphs.h"

#include "hostcom/xml_dom.h"

namespace defser_test {
namespace {

class ElementNameTest : public GraphTest {
protected:
    // The "name" attribute of the first element found by `xpath`; "(none)" when none is found.
    std::wstring nameAt(const std::wstring& xml, const wchar_t* xpath, std::wstring* documentElement = nullptr) {
        hostcom::ref<IXMLDOMDocument> doc;
        EXPECT_HRESULT_SUCCEEDED(
            CoCreateInstance(hostcom::xml::kDomDocument60, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument,
                    doc.put_void()));
        if (!doc) return L"(no MSXML)";
        hostcom::bstr text(xml);
        VARIANT_BOOL ok = VARIANT_FALSE;
        EXPECT_HRESULT_SUCCEEDED(doc->loadXML(text.get(), &ok));
        EXPECT_TRUE(ok);
        hostcom::ref<IXMLDOMElement> root;
        doc->get_documentElement(root.put());
        if (documentElement && root) {
            hostcom::bstr tag;
            root->get_tagName(tag.put());
            *documentElement = tag.str();
        }
        hostcom::bstr query(xpath);
        hostcom::ref<IXMLDOMNode> node;
        if (doc->selectSingleNode(query.get(), node.put()) != S_OK || !node) return L"(none)";
        hostcom::ref<IXMLDOMElement> element = node.query<IXMLDOMElement>(IID_IXMLDOMElement);
        hostcom::bstr key(L"name");
        hostcom::variant value;
        element->getAttribute(key.get(), value.put());
        return value.vt() == VT_BSTR ? hostcom::bstr::text_of(V_BSTR(&value.get())) : L"(no name)";
    }

    hostcom::ref<IDispatch> named(const wchar_t* bodyKind, const wchar_t* name) {
        hostcom::ref<IDispatch> root = create(L"Material");
        hostcom::ref<IDispatch> body = create(bodyKind);
        hostcom::variant text;
        *text.put() = textValue(name);
        EXPECT_HRESULT_SUCCEEDED(put(body.get(), L"name", text.get()));
        putRecord(root.get(), L"body", body.get());
        return root;
    }
};

TEST_F(ElementNameTest, PhysicalBodyIsArchitecturalMaterialWithItsName) {
    std::wstring documentElement;
    const std::wstring xml = write(named(L"ArchitecturalMaterial", L"Brick \u00e9 & <Co>").get());
    EXPECT_EQ(nameAt(xml, L".//ArchitecturalMaterial", &documentElement), L"Brick \u00e9 & <Co>");
    EXPECT_EQ(documentElement, L"Material");
    EXPECT_EQ(nameAt(xml, L".//StandardMtl"), L"(none)");
}

TEST_F(ElementNameTest, ShaderBodyIsStandardMtlWithItsName) {
    const std::wstring xml = write(named(L"StandardMtl", L"Glass").get());
    EXPECT_EQ(nameAt(xml, L".//ArchitecturalMaterial"), L"(none)");
    EXPECT_EQ(nameAt(xml, L".//StandardMtl"), L"Glass");
}

TEST_F(ElementNameTest, BodyFoundInsideAToolDataNode) {
    // Readers hand over the node that holds the definition, inside other XML.
    const std::wstring xml = L"<ToolData><Stuff/>" + write(named(L"StandardMtl", L"Steel").get()) + L"</ToolData>";
    std::wstring documentElement;
    EXPECT_EQ(nameAt(xml, L".//StandardMtl", &documentElement), L"Steel");
    EXPECT_EQ(documentElement, L"ToolData");
}

}  // namespace
}  // namespace defser_test
