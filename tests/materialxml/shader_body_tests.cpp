// Shader bodies: the kind by the shading flag, the seven kinds read, basic and extended
// parameters both ways.
#include <string>

#include "materialxml/material_xml_exporter.h"
#include "materialxml_testing.h"

namespace {

using M = XrDbMaterial;

// Case-sensitive substring test, so a fragment such as "<Shader2" matches an element's opening
// whatever attributes follow it.
bool has(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }

XrGiMaterialColor overridden(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    XrCmColor c;
    c.setRGB(r, g, b);
    return XrGiMaterialColor(c);
}

// Reads the gloss through the same getter that reports the specular colour and map; those two are
// filled in and dropped.
double glossOf(const M& m) {
    XrGiMaterialColor c;
    XrGiMaterialMap map;
    double gloss = 0;
    m.specular(c, map, gloss);
    return gloss;
}

// Fixture pairing a builder for a fully populated material with an exporter to text, so a test can
// go from database object to XML and back through importInto.
class ShaderBody : public MaterialXmlTest {
protected:
    // The three colours differ from one another, so a mix-up between ambient, diffuse and specular
    // shows when they are compared. Checks are EXPECT rather than ASSERT because a fatal assertion
    // cannot be used in a function that returns a value. The write pointer ends with the function,
    // and callers then open the returned id again.
    XrDbObjectId shaderMaterial(const wchar_t* name, int shading) {
        XrDbObjectId id = addMaterial(name);
        XrDbObjectPointer<M> m(id, XrDb::kForWrite);
        XrGiMaterialMap map;
        EXPECT_EQ(m->setMode(M::kAdvanced), Xr::eOk);
        EXPECT_EQ(m->setIlluminationModel(shading), Xr::eOk);
        EXPECT_EQ(m->setAmbient(overridden(10, 20, 30)), Xr::eOk);
        EXPECT_EQ(m->setDiffuse(overridden(200, 100, 50), map), Xr::eOk);
        EXPECT_EQ(m->setSpecular(overridden(1, 2, 3), map, 0.25), Xr::eOk);
        EXPECT_EQ(m->setOpacity(0.5, map), Xr::eOk);
        EXPECT_EQ(m->setSelfIllumination(0.75), Xr::eOk);
        EXPECT_EQ(m->setRefraction(1.5, map), Xr::eOk);
        EXPECT_EQ(m->setColorFactor(0.5), Xr::eOk);
        EXPECT_EQ(m->setTranslucence(0.25), Xr::eOk);
        return id;
    }
    std::wstring exported(XrDbObjectId id) {
        XrDbObjectPointer<M> m(id, XrDb::kForRead);
        CMaterialXmlExporter exporter(m.get());
        auto root = exporter.export_definition();
        EXPECT_TRUE(root);
        // A null root has already failed the expectation above; the empty string only lets the
        // caller run on without dereferencing it. Spaces are kept below, since they separate
        // attributes.
        std::wstring text = root ? textOf(root.get()) : std::wstring();
        // The layout between elements is the serializer's.
        std::erase_if(text, [](wchar_t c) { return c == L'\r' || c == L'\n' || c == L'\t'; });
        return text;
    }
};

TEST_F(ShaderBody, KindFollowsTheShadingFlagAndParametersComeBack) {
    struct Case {
        int shading;
        const wchar_t* kind;
    };
    // Flag 0 must give Shader2 and flag 1 Shader1, so the numbers do not line up.
    const Case cases[] = {{0, L"<Shader2"}, {1, L"<Shader1"}};
    int n = 0;
    for (const Case& c : cases) {
        // Gives each pass its own material names: Source0 and Target0, then Source1 and Target1.
        const std::wstring suffix = std::to_wstring(n++);
        XrDbObjectId source = shaderMaterial((L"Source" + suffix).c_str(), c.shading);
        const std::wstring xml = exported(source);
        EXPECT_TRUE(has(xml, c.kind)) << testing::PrintToString(xml);
        // Fractions are written as percentages: the gloss of 0.25 becomes 25, and the colour
        // factor of 0.5 becomes 50 below.
        EXPECT_TRUE(has(xml, L"<gloss><FloatValue value=\"25\"/>")) << testing::PrintToString(xml);
        EXPECT_TRUE(has(xml, L"colourFactor=\"50\"")) << testing::PrintToString(xml);

        XrDbObjectId target = addMaterial((L"Target" + suffix).c_str());
        // Fatal, because after a failed import the comparisons below would only describe an
        // untouched target.
        ASSERT_TRUE(importInto(target, xml));
        XrDbObjectPointer<M> a(source, XrDb::kForRead), b(target, XrDb::kForRead);
        EXPECT_EQ(b->mode(), M::kAdvanced);
        EXPECT_EQ(b->illuminationModel(), c.shading);
        XrGiMaterialColor ca, cb;
        XrGiMaterialMap map;
        a->ambient(ca);
        b->ambient(cb);
        EXPECT_EQ(cb, ca);
        a->diffuse(ca, map);
        b->diffuse(cb, map);
        EXPECT_EQ(cb, ca);
        double ga = 0, gb = 0, oa = 0, ob = 0, ra = 0, rb = 0;
        a->specular(ca, map, ga);
        b->specular(cb, map, gb);
        EXPECT_EQ(cb, ca);
        EXPECT_DOUBLE_EQ(gb, ga);
        a->opacity(oa, map);
        b->opacity(ob, map);
        EXPECT_DOUBLE_EQ(ob, oa);
        a->refraction(ra, map);
        b->refraction(rb, map);
        EXPECT_DOUBLE_EQ(rb, ra);
        // These three are checked against the literals set in shaderMaterial instead of against
        // the source.
        EXPECT_DOUBLE_EQ(b->selfIllumination(), 0.75);
        EXPECT_DOUBLE_EQ(b->colorFactor(), 0.5);
        EXPECT_DOUBLE_EQ(b->translucence(), 0.25);
    }
}

TEST_F(ShaderBody, OtherKindsAreReadAndWrittenBackAsKindTwo) {
    for (int kind = 3; kind <= 7; ++kind) {
        const std::wstring element = L"Shader" + std::to_wstring(kind);
        // The same parameters go into each kind from 3 to 7, so any difference in the outcome
        // comes from the element name alone.
        const std::wstring xml = L"<Material><body><StandardMtl name=\"s\"><shader><" + element +
                                 L"><basic><BasicParameters><gloss><FloatValue value=\"40\"/></gloss>"
                                 L"</BasicParameters></basic><extended><ExtendedParameters refraction=\"2\" "
                                 L"colourFactor=\"20\" translucence=\"10\"/></extended></" +
                                 element + L"></shader></StandardMtl></body></Material>";
        XrDbObjectId id = addMaterial((L"K" + std::to_wstring(kind)).c_str());
        {
            XrDbObjectPointer<M> m(id, XrDb::kForWrite);
            // Starts from flag 1 so that the 0 expected later can only come from the import. The
            // inner scope ends the write access before importInto works on the same material.
            ASSERT_EQ(m->setIlluminationModel(1), Xr::eOk);
        }
        ASSERT_TRUE(importInto(id, xml)) << kind;
        {
            XrDbObjectPointer<M> m(id, XrDb::kForRead);
            EXPECT_EQ(m->mode(), M::kAdvanced);
            EXPECT_EQ(m->illuminationModel(), 0) << kind;
            // Kind 4 carries nothing the host takes.
            EXPECT_DOUBLE_EQ(glossOf(*m.get()), kind == 4 ? 0.5 : 0.4) << kind;
            // Compared as floats to absorb rounding in the conversion from 20 percent to 0.2. For
            // kind 4 the factor stays at 1.0 even though mode and flag are set.
            EXPECT_FLOAT_EQ(static_cast<float>(m->colorFactor()), kind == 4 ? 1.0f : 0.2f) << kind;
        }
        // With the flag now 0, an export names Shader2, so the kind that was read is not
        // preserved.
        EXPECT_TRUE(has(exported(id), L"<Shader2")) << kind;
    }
}

TEST_F(ShaderBody, TheShadersMapsReachTheChannels) {
    // The slot finds its texture by reference: textureReference "{A}" matches the entry's
    // identifier, channel 9 selects reflection, and amount 30 becomes a blend factor of 0.3.
    const std::wstring xml =
        L"<Material><body><StandardMtl name=\"s\"><shader><Shader1><maps><MapList><textures>"
        L"<TextureEntry identifier=\"{A}\" name=\"s\"><texture><ImageFile><bitmap><Bitmap><file>"
        L"<File fileName=\"metal.png\"/></file></Bitmap></bitmap></ImageFile></texture></TextureEntry></textures>"
        L"<slots><MapSlot channel=\"9\" textureReference=\"{A}\" amount=\"30\" enabled=\"true\"/></slots>"
        L"</MapList></maps></Shader1></shader></StandardMtl></body></Material>";
    XrDbObjectId id = addMaterial(L"Metal");
    ASSERT_TRUE(importInto(id, xml));
    XrDbObjectPointer<M> m(id, XrDb::kForRead);
    EXPECT_EQ(m->illuminationModel(), 1);
    // Equality rather than a bit test, so the import must leave no other channel switched on.
    EXPECT_EQ(m->channelFlags(), std::uint32_t(M::kUseReflection));
    XrGiMaterialMap map;
    m->reflection(map);
    // Fatal, since the next line dereferences the texture. The static_cast there is unchecked and
    // relies on an ImageFile element producing an XrGiImageFileTexture.
    ASSERT_NE(map.texture(), nullptr);
    EXPECT_EQ(static_cast<const XrGiImageFileTexture*>(map.texture())->sourceFileName(), L"metal.png");
    EXPECT_DOUBLE_EQ(map.blendFactor(), 0.3);
}

// Two ways to be refused: a shader element whose child is not one of the kinds, and a StandardMtl
// with no shader element at all.
TEST_F(ShaderBody, AShaderOfNoKindIsRefused) {
    XrDbObjectId id = addMaterial(L"None");
    EXPECT_FALSE(importInto(id,
                            L"<Material><body><StandardMtl name=\"s\"><shader><FloatValue value=\"1\"/>"
                            L"</shader></StandardMtl></body></Material>"));
    EXPECT_FALSE(importInto(id, L"<Material><body><StandardMtl name=\"s\"/></body></Material>"));
}

TEST_F(ShaderBody, OtherShadingFlagsWriteNoShader) {
    XrDbObjectId id = shaderMaterial(L"Odd", 2);
    const std::wstring xml = exported(id);
    // This check must accompany the negative one below: a failed export yields empty text, in
    // which "<Shader" would be absent as well.
    EXPECT_TRUE(has(xml, L"<StandardMtl name=\"Odd\"")) << testing::PrintToString(xml);
    EXPECT_FALSE(has(xml, L"<Shader")) << testing::PrintToString(xml);
}

}  // namespace
