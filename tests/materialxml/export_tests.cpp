// Host materials made into definitions: the header, the body kind by mode, the physical values,
// and a definition written, read back and imported giving the same material.
#include <string>

#include "materialxml/colour_values.h"
#include "materialxml/material_xml_exporter.h"
#include "materialxml/material_xml_importer.h"
#include "materialxml/velo_xdata.h"
#include "materialxml_testing.h"

namespace {

using mxml::velo_item;

// Exports host materials through CMaterialXmlExporter and checks the resulting text, or the
// records behind it. A test fills a material, either with sourceMaterial or by its own calls, and
// then hands the id to exported, which reopens the material, writes the definition and returns the
// text on one line for has to search. Write pointers sit in inner scopes so that they are gone
// before exported opens the same material for reading. Other tests drive the exporter directly to
// look at the identifier, the colour records, the map list and a refused header. The last one
// sends the text through the importer and compares the two materials.
XrCmColor rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    XrCmColor c;
    c.setRGB(r, g, b);
    return c;
}

class Export : public MaterialXmlTest {
protected:
    // A physical material with values of its own, data blocks and xdata mirrors.
    XrDbObjectId sourceMaterial(const wchar_t* name = L"Brick") {
        XrDbObjectId id = addMaterial(name);
        XrDbObjectPointer<XrDbMaterial> m(id, XrDb::kForWrite);
        // Checks in this helper are EXPECT ones because it returns a value; the ASSERT macros can
        // only be used in functions returning void.
        EXPECT_EQ(m->setDescription(L"Red brick"), Xr::eOk);
        XrGiMaterialMap map;
        // Written as transparency, the complement: 1 - 0.75 = 0.25. Quarters are exact in binary,
        // so the value also survives the way back unchanged.
        EXPECT_EQ(m->setOpacity(0.75, map), Xr::eOk);
        EXPECT_EQ(m->setRefraction(1.5, map), Xr::eOk);
        // A percentage here and a fraction in the definition: 150 is written as 1.5.
        EXPECT_EQ(m->setColorBleedScale(150), Xr::eOk);
        EXPECT_EQ(m->setTransmittanceScale(25), Xr::eOk);
        EXPECT_EQ(m->setTwoSided(false), Xr::eOk);
        EXPECT_EQ(m->setTranslucence(0.5), Xr::eOk);
        // Self-illumination goes out as a luminance in percent, so 0.25 becomes 25.
        EXPECT_EQ(m->setSelfIllumination(0.25), Xr::eOk);
        EXPECT_EQ(m->setIlluminationModel(1), Xr::eOk);
        // Together with the colour factor of 0.5 this gives two colours in the text: the plain
        // 200, 100, 51 and the scaled 100, 50, 25. The odd 51 is what shows the rounding, since
        // 25.5 is cut to 25.
        EXPECT_EQ(m->setDiffuse(XrGiMaterialColor(rgb(200, 100, 51)), map), Xr::eOk);
        EXPECT_EQ(m->setColorFactor(0.5), Xr::eOk);
        // Only these two channels are on, so the text must say true for diffuse and bump and false
        // for opacity, although opacity has a value.
        EXPECT_EQ(m->setChannelFlags(XrDbMaterial::kUseDiffuse | XrDbMaterial::kUseBump), Xr::eOk);
        const unsigned char first[] = {1, 2, 3}, second[] = {4, 5};
        EXPECT_EQ(xrdbSetMaterialBlob(m.get(), first, 3, second, 2, L"lib"), Xr::eOk);
        EXPECT_TRUE(mxml::set_velo_int(*m.get(), velo_item::kUnits, 19));
        EXPECT_TRUE(mxml::set_velo_int(*m.get(), velo_item::kValue2, 2));
        // Bits 0 and 2 are set and bit 1 is left clear, so a shifted or swapped bit shows up in
        // the three optionBit attributes.
        EXPECT_TRUE(mxml::set_velo_flag(*m.get(), 0x1, true));
        EXPECT_TRUE(mxml::set_velo_flag(*m.get(), 0x4, true));
        EXPECT_TRUE(mxml::set_velo_text(*m.get(), velo_item::kLibraryText, L"Masonry"));
        return id;
    }

    // Returns an empty string when the export fails, so the caller's searches for expected parts
    // fail as well instead of a null root being used. Spaces are kept because attribute values
    // such as "Red brick" contain them.
    std::wstring exported(XrDbObjectId id, bool library_data = true) {
        XrDbObjectPointer<XrDbMaterial> m(id, XrDb::kForRead);
        CMaterialXmlExporter exporter(m.get(), library_data);
        auto root = exporter.export_definition();
        EXPECT_TRUE(root);
        std::wstring text = root ? textOf(root.get()) : std::wstring();
        // The layout between elements is the serializer's.
        std::erase_if(text, [](wchar_t c) { return c == L'\r' || c == L'\n' || c == L'\t'; });
        return text;
    }
};

// A literal match: a single attribute is found wherever it stands in its element, but a part
// spanning several elements needs them adjacent, which is why exported removes the line breaks and
// tabs.
bool has(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }

TEST_F(Export, HeaderAndPhysicalBodyInTheText) {
    std::wstring xml = exported(sourceMaterial());
    // Host unit 19 appears as code 8, and the blocks {1, 2, 3} and {4, 5} as hex digits, two for
    // each byte. The first diffuseColour part has a ColourValue around it and holds the unscaled
    // colour; the second has none and holds the scaled one.
    for (const wchar_t* part :
         {L"<ArchitecturalMaterial name=\"Brick\"", L"application=\"VELO\"", L"description=\"Red brick\"",
          L"unitsCode=\"8\"", L"formatVersion=\"1\"", L"xdataValue2=\"2\"", L"optionBit0=\"1\"",
          L"optionBit1=\"false\"", L"optionBit2=\"true\"", L"diffuseEnabled=\"true\"", L"bumpEnabled=\"true\"",
          L"opacityEnabled=\"false\"", L"firstData=\"010203\"", L"secondData=\"0405\"", L"blockKind=\"10\"",
          L"libraryText=\"Masonry\"", L"<transparency><FloatValue value=\"0.25\"/>",
          L"<colourBleed><FloatValue value=\"1.5\"/>", L"<luminance><FloatValue value=\"25\"/>",
          L"<twoSided><FloatValue value=\"0\"/>", L"<extra1><FloatValue value=\"1\"/>",
          L"refractionExtra2=\"10\"",
          L"<diffuseColour><ColourValue><value><IntegerColour red=\"200\" green=\"100\" blue=\"51\" useObjectColour=\"false\"/>",
          L"<diffuseColour><IntegerColour red=\"100\" green=\"50\" blue=\"25\"", L"<shading><IntegerValue value=\"1\"/>"})
        EXPECT_TRUE(has(xml, part)) << testing::PrintToString(std::wstring(part)) << "\n" << testing::PrintToString(xml);
}

TEST_F(Export, IdentifierIsANewGuidEachTime) {
    XrDbObjectId id = sourceMaterial();
    XrDbObjectPointer<XrDbMaterial> m(id, XrDb::kForRead);
    // Both exporters read the same open material, so a difference between the identifiers can only
    // come from the exporters themselves.
    CMaterialXmlExporter a(m.get()), b(m.get());
    ASSERT_HRESULT_SUCCEEDED(a.export_header());
    ASSERT_HRESULT_SUCCEEDED(b.export_header());
    com::unique_bstr first, second;
    ASSERT_HRESULT_SUCCEEDED(a.definition()->get_identifier(first.put()));
    ASSERT_HRESULT_SUCCEEDED(b.definition()->get_identifier(second.put()));
    // The braced GUID form: 32 hex digits, 4 hyphens and 2 braces make 38 characters.
    EXPECT_EQ(SysStringLen(first.get()), 38u);
    EXPECT_EQ(first.get()[0], L'{');
    EXPECT_NE(std::wstring(com::bstr_view(first.get())), std::wstring(com::bstr_view(second.get())));
}

TEST_F(Export, UnitsWithoutACodeWriteCodeZero) {
    struct Case {
        int host;
        const wchar_t* code;
    };
    // Host units and codes are numbered differently: 10 becomes 9 and 19 becomes 8, while 6 stays
    // 6. Unit 12 has no code and is written as 0, with the export still succeeding.
    const Case cases[] = {{10, L"unitsCode=\"9\""}, {19, L"unitsCode=\"8\""}, {12, L"unitsCode=\"0\""}, {6, L"unitsCode=\"6\""}};
    int n = 0;
    for (const Case& c : cases) {
        XrDbObjectId id = addMaterial((L"U" + std::to_wstring(n++)).c_str());
        {
            XrDbObjectPointer<XrDbMaterial> m(id, XrDb::kForWrite);
            ASSERT_TRUE(mxml::set_velo_int(*m.get(), velo_item::kUnits, c.host));
        }
        EXPECT_TRUE(has(exported(id), c.code)) << c.host;
    }
}

TEST_F(Export, BodyKindByMode) {
    XrDbObjectId id = addMaterial(L"Shiny");
    {
        XrDbObjectPointer<XrDbMaterial> m(id, XrDb::kForWrite);
        // The same material is exported twice with only its mode changed, so the mode alone
        // decides the body.
        ASSERT_EQ(m->setMode(XrDbMaterial::kAdvanced), Xr::eOk);
    }
    std::wstring xml = exported(id);
    EXPECT_TRUE(has(xml, L"<StandardMtl name=\"Shiny\"")) << testing::PrintToString(xml);
    EXPECT_FALSE(has(xml, L"ArchitecturalMaterial"));
    {
        XrDbObjectPointer<XrDbMaterial> m(id, XrDb::kForWrite);
        // The host accepts mode 5, but no body kind belongs to it. The export still returns a
        // definition, one without a body element.
        ASSERT_EQ(m->setMode(5), Xr::eOk);
    }
    xml = exported(id);
    EXPECT_FALSE(has(xml, L"<body>")) << testing::PrintToString(xml);
}

TEST_F(Export, IndexColoursAreWrittenAsTheirRgb) {
    struct Case {
        std::int16_t index;
        long red, green, blue;
    };
    // Index 7 is written as black, 0, 0, 0.
    const Case cases[] = {{1, 255, 0, 0}, {5, 0, 0, 255}, {7, 0, 0, 0}};
    auto serializer = mxml::make_serializer();
    for (const Case& c : cases) {
        XrCmColor indexed;
        ASSERT_EQ(indexed.setColorIndex(c.index), Xr::eOk);
        auto record = mxml::colour_record(XrGiMaterialColor(indexed), serializer.get());
        // No expected component is negative, so a getter that leaves its output alone fails the
        // comparison.
        long r = -1, g = -1, b = -1;
        record->get_red(&r);
        record->get_green(&g);
        record->get_blue(&b);
        EXPECT_EQ(r, c.red) << c.index;
        EXPECT_EQ(g, c.green) << c.index;
        EXPECT_EQ(b, c.blue) << c.index;
    }
}

TEST_F(Export, TheMapListIsKeptForTheMaps) {
    XrDbObjectId id = sourceMaterial();
    {
        XrDbObjectPointer<XrDbMaterial> m(id, XrDb::kForRead);
        CMaterialXmlExporter exporter(m.get());
        ASSERT_TRUE(exporter.export_definition());
        // The list is asked for after export_definition, which builds the body that holds it.
        ASSERT_NE(exporter.map_list(), nullptr);
        com::unique_variant holder;
        ASSERT_HRESULT_SUCCEEDED(exporter.definition()->get_body(holder.put()));
        auto body = mxml::record_in<IXrDefPhysicalBody>(*holder.get());
        ASSERT_TRUE(body);
        com::com_ptr<IXrDefMapList> maps;
        ASSERT_HRESULT_SUCCEEDED(body->get_maps(maps.put()));
        // Compares pointers, not contents: the exporter must hand out the very list in the body,
        // so that entries added through it become part of the definition.
        EXPECT_EQ(maps.get(), exporter.map_list());
    }
    XrDbObjectId target = addMaterial(L"Copy");
    // The target stays open for writing while exported opens the source; that works because they
    // are different materials.
    XrDbObjectPointer<XrDbMaterial> m(target, XrDb::kForWrite);
    auto node = nodeOf(exported(id));
    CMaterialXmlImporter importer(m.get(), node.get());
    ASSERT_TRUE(importer.import());
    EXPECT_NE(importer.map_list(), nullptr);
}

TEST_F(Export, WithoutLibraryDataNoBlocksAreWritten) {
    std::wstring xml = exported(sourceMaterial(), false);
    EXPECT_FALSE(has(xml, L"firstData")) << testing::PrintToString(xml);
    EXPECT_FALSE(has(xml, L"secondData"));
    // The material's own name is written as name="Brick", so this match can only come from the
    // data block.
    EXPECT_FALSE(has(xml, L"name=\"lib\""));
}

TEST_F(Export, EmptyFirstBlockFailsTheHeader) {
    XrDbObjectId id = addMaterial(L"Empty");
    {
        XrDbObjectPointer<XrDbMaterial> m(id, XrDb::kForWrite);
        // C++ has no arrays of length zero, so the array has one element and the size argument of
        // 0 makes the block empty.
        const unsigned char none[1] = {};
        ASSERT_EQ(xrdbSetMaterialBlob(m.get(), none, 0, nullptr, 0, L"lib"), Xr::eOk);
    }
    XrDbObjectPointer<XrDbMaterial> m(id, XrDb::kForRead);
    CMaterialXmlExporter exporter(m.get());
    EXPECT_HRESULT_FAILED(exporter.export_header());
    EXPECT_FALSE(exporter.export_definition());
    // The same material gives a header once library data is left out, which pins the failure above
    // on the empty block. It also shows that library data is on by default.
    EXPECT_HRESULT_SUCCEEDED(CMaterialXmlExporter(m.get(), false).export_header());
}

TEST_F(Export, WrittenDefinitionImportsToTheSameMaterial) {
    XrDbObjectId source = sourceMaterial();
    std::wstring xml = exported(source);
    XrDbObjectId target = addMaterial(L"Copy");
    ASSERT_TRUE(importInto(target, xml));

    XrDbObjectPointer<XrDbMaterial> a(source, XrDb::kForRead), b(target, XrDb::kForRead);
    double opacityA = 0, opacityB = 0, refractionA = 0, refractionB = 0;
    XrGiMaterialMap map;
    a->opacity(opacityA, map);
    b->opacity(opacityB, map);
    a->refraction(refractionA, map);
    b->refraction(refractionB, map);
    EXPECT_DOUBLE_EQ(opacityB, opacityA);
    EXPECT_DOUBLE_EQ(refractionB, refractionA);
    EXPECT_DOUBLE_EQ(b->colorBleedScale(), a->colorBleedScale());
    EXPECT_DOUBLE_EQ(b->transmittanceScale(), a->transmittanceScale());
    // Compared at float precision, so a difference in the last digits of a double is allowed here,
    // unlike for the scales above.
    EXPECT_FLOAT_EQ(static_cast<float>(b->translucence()), static_cast<float>(a->translucence()));
    EXPECT_FLOAT_EQ(static_cast<float>(b->selfIllumination()), static_cast<float>(a->selfIllumination()));
    EXPECT_EQ(b->twoSided(), a->twoSided());
    // Compared with the literal from sourceMaterial, so two materials that both lost the value
    // would not pass as equal.
    EXPECT_EQ(b->illuminationModel(), 1);
    EXPECT_EQ(b->description(), L"Red brick");
    XrGiMaterialColor colourA, colourB;
    a->diffuse(colourA, map);
    b->diffuse(colourB, map);
    // The text also holds the colour scaled to 100, 50, 25; equality here means the importer took
    // the unscaled one.
    EXPECT_EQ(colourB, colourA);
    EXPECT_EQ(b->blob(0).bytes, a->blob(0).bytes);
    EXPECT_EQ(b->blob(1).bytes, a->blob(1).bytes);
    EXPECT_EQ(b->blobName(), L"lib");
    // The units item is left out of this loop because it does not carry over: the source holds 19
    // and the copy 0.
    for (velo_item item : {velo_item::kValue2, velo_item::kFlags})
        EXPECT_EQ(mxml::velo_int(*b.get(), item), mxml::velo_int(*a.get(), item)) << static_cast<int>(item);
    // A definition without texture entries leaves the material without a length unit.
    EXPECT_EQ(mxml::velo_int(*b.get(), velo_item::kUnits), 0);
    EXPECT_EQ(mxml::velo_text(*b.get(), velo_item::kLibraryText), L"Masonry");
}

}  // namespace
