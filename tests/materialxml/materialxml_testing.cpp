/*
 * Builds the material, DOM node, definition text and import run that the material XML tests start
 * from. importInto opens a material already in the drawing, parses the text through nodeOf and
 * hands both to the importer. Failures are reported as non-fatal expectations, so a helper carries
 * on and its caller may receive a null id, an empty node or false.
 */
#include "materialxml_testing.h"

#include "hostcom/xml_dom.h"

#include "materialxml/material_xml_importer.h"

XrDbObjectId MaterialXmlTest::addMaterial(const wchar_t* name) {
    XrDbObjectPointer<XrDbDictionary> dict(db_.materialDictionaryId(), XrDb::kForWrite);
    EXPECT_EQ(dict.openStatus(), Xr::eOk);
    auto* material = new XrDbMaterial;
    XrDbObjectId id;
    EXPECT_EQ(dict->setAt(name, material, id), Xr::eOk);
    // A null id means the dictionary did not take the material, so it still belongs to this
    // function.
    if (id.isNull()) delete material;
    return id;
}

com::com_ptr<IXMLDOMNode> MaterialXmlTest::nodeOf(const std::wstring& xml) {
    com::com_ptr<IXMLDOMDocument> doc;
    EXPECT_HRESULT_SUCCEEDED(
        CoCreateInstance(hostcom::xml::kDomDocument60, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument,
                doc.put_void()));
    if (!doc) return {};
    auto text = com::make_bstr(xml);
    VARIANT_BOOL loaded = VARIANT_FALSE;
    EXPECT_HRESULT_SUCCEEDED(doc->loadXML(text.get(), &loaded));
    EXPECT_EQ(loaded, VARIANT_TRUE) << testing::PrintToString(xml);
    com::com_ptr<IXMLDOMElement> element;
    doc->get_documentElement(element.put());
    // A document without a root element yields an empty pointer, the same result as when the
    // document could not be created.
    return element ? element.query<IXMLDOMNode>(IID_IXMLDOMNode) : com::com_ptr<IXMLDOMNode>();
}

std::wstring MaterialXmlTest::textOf(IXrDefMaterial* root) {
    auto serializer = mxml::make_serializer();
    VARIANT v = mxml::dispatch_variant(root);
    com::unique_bstr text;
    EXPECT_HRESULT_SUCCEEDED(serializer->write(v, text.put()));
    return std::wstring(com::bstr_view(text.get()));
}

bool MaterialXmlTest::importInto(XrDbObjectId id, const std::wstring& xml, bool library_data) {
    XrDbObjectPointer<XrDbMaterial> material(id, XrDb::kForWrite);
    EXPECT_EQ(material.openStatus(), Xr::eOk);
    auto node = nodeOf(xml);
    CMaterialXmlImporter importer(material.get(), node.get(), library_data);
    return importer.import();
}

// The pieces are pasted in unescaped. headerAttributes follows the tag name directly, so a
// non-empty value must begin with a space.
std::wstring physicalDefinition(const std::wstring& parameters, const std::wstring& headerAttributes,
                                const std::wstring& headerChildren) {
    return L"<Material" + headerAttributes + L">" + headerChildren +
           L"<body><ArchitecturalMaterial name=\"m\"><physical><PhysicalParameters>" + parameters +
           L"</PhysicalParameters></physical></ArchitecturalMaterial></body></Material>";
}
