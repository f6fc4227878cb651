// Whole imports of damaged definition text: truncated and mutated text, elements of the wrong
// kind, huge numbers, sub-textures that refer back, deep nesting and document type declarations.
// No input may crash or hang the import; text that is no definition is refused, and an import
// refused before it reaches the material leaves every field of it as it was; an accepted one
// carries over to a fresh material and back as the same definition.
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "materialxml/material_xml_exporter.h"
#include "materialxml/material_xml_importer.h"
#include "materialxml/velo_xdata.h"
#include "definition_mutator.h"
#include "material_snapshot.h"
#include "materialxml_testing.h"

namespace {

using definition_fuzz::Mutator;

constexpr unsigned kSeed = 20261224;
constexpr int kInputs = 3000;

XrGiMaterialMap mapWith(const XrGiMaterialTexture& texture, int source, double blend) {
    XrGiMaterialMap map;
    map.setSource(source);
    map.setTexture(&texture);
    map.setBlendFactor(blend);
    return map;
}

XrGiVariant colourMap(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    XrCmColor c;
    c.setRGB(r, g, b);
    XrGiVariant map = XrGiVariant::table();
    map.setElem(L"Color", XrGiVariant(c));
    return map;
}

// A checker whose first map holds a noise sub-texture.
XrGiGenericTexture checkerWithSubTexture() {
    XrGiVariant noise = XrGiVariant::table();
    noise.setElem(L"Shader", XrGiVariant(L"Noise"));
    noise.setElem(L"Size", XrGiVariant(0.5));
    XrGiVariant map1 = colourMap(255, 255, 255);
    map1.setElem(L"SubTexture", noise);
    XrGiVariant tree = XrGiVariant::table();
    tree.setElem(L"Shader", XrGiVariant(L"Checker"));
    tree.setElem(L"Map1", map1);
    tree.setElem(L"Map2", colourMap(0, 0, 0));
    tree.setElem(L"soften", XrGiVariant(0.25));
    XrGiGenericTexture texture;
    texture.setDefinition(tree);
    return texture;
}

class ImportFuzz : public MaterialXmlTest {
protected:
    void SetUp() override {
        seeds_.push_back(seedText(true));
        seeds_.push_back(seedText(false));
        target_ = addMaterial(L"Target");
        XrDbObjectPointer<XrDbMaterial> m(target_, XrDb::kForWrite);
        ASSERT_EQ(m->setDescription(L"untouched"), Xr::eOk);
        ASSERT_EQ(m->setLuminance(7.5), Xr::eOk);
        const unsigned char block[] = {9, 9};
        ASSERT_EQ(xrdbSetMaterialBlob(m.get(), block, 2, nullptr, 0, L"mine"), Xr::eOk);
    }

    // A definition with every channel mapped: an image file, procedural maps with a sub-texture,
    // wood and marble; physical with data blocks, or shader.
    std::wstring seedText(bool shader) {
        XrDbObjectId id = addMaterial(shader ? L"SeedShader" : L"SeedPhysical");
        {
            XrDbObjectPointer<XrDbMaterial> m(id, XrDb::kForWrite);
            EXPECT_EQ(m->setMode(shader ? XrDbMaterial::kAdvanced : XrDbMaterial::kRealistic), Xr::eOk);
            EXPECT_EQ(m->setDescription(L"seed"), Xr::eOk);
            XrCmColor c;
            c.setRGB(200, 100, 50);
            const XrGiImageFileTexture image(L"brick.png");
            EXPECT_EQ(m->setDiffuse(XrGiMaterialColor(c), mapWith(image, XrGiMaterialMap::kFile, 0.8)), Xr::eOk);
            EXPECT_EQ(m->setOpacity(0.5, mapWith(checkerWithSubTexture(), XrGiMaterialMap::kProcedural, 0.5)), Xr::eOk);
            EXPECT_EQ(m->setBump(mapWith(XrGiWoodTexture(), XrGiMaterialMap::kProcedural, 0.75)), Xr::eOk);
            EXPECT_EQ(m->setReflection(mapWith(XrGiMarbleTexture(), XrGiMaterialMap::kProcedural, 0.25)), Xr::eOk);
            EXPECT_EQ(m->setChannelFlags(XrDbMaterial::kUseAll), Xr::eOk);
            EXPECT_TRUE(mxml::set_velo_int(*m.get(), mxml::velo_item::kUnits, 4));
            const unsigned char first[] = {1, 2, 3}, second[] = {4, 5};
            if (!shader) {
                EXPECT_EQ(xrdbSetMaterialBlob(m.get(), first, 3, second, 2, L"lib"), Xr::eOk);
            }
        }
        XrDbObjectPointer<XrDbMaterial> m(id, XrDb::kForRead);
        CMaterialXmlExporter exporter(m.get());
        auto root = exporter.export_definition();
        EXPECT_TRUE(root);
        return root ? textOf(root.get()) : std::wstring();
    }

    // Whether the serializer takes the text as a definition at all.
    static bool readsAsDefinition(const std::wstring& text) {
        auto serializer = mxml::make_serializer();
        auto xml = com::make_bstr(text);
        com::unique_variant answer;
        if (FAILED(serializer->read(xml.get(), answer.put()))) return false;
        return static_cast<bool>(mxml::record_in<IXrDefMaterial>(*answer.get()));
    }

    bool importText(const std::wstring& text) {
        XrDbObjectPointer<XrDbMaterial> m(target_, XrDb::kForWrite);
        EXPECT_EQ(m.openStatus(), Xr::eOk);
        auto xml = com::make_bstr(text);
        return CMaterialXmlImporter(m.get(), xml.get()).import();
    }

    // An accepted text imported into a fresh material exports a definition that, imported into a
    // fresh material of the same name elsewhere, exports the same definition again; empty when so.
    std::string notFixed(const std::wstring& text, int i) {
        const std::wstring name = L"Carried" + std::to_wstring(i);
        const XrDbObjectId first = addMaterial(name.c_str());
        XrDbObjectId second;
        {
            XrDbObjectPointer<XrDbDictionary> dict(other_.materialDictionaryId(), XrDb::kForWrite);
            if (dict->setAt(name.c_str(), new XrDbMaterial, second) != Xr::eOk) return "no second material";
        }
        const std::wstring once = exportedAfterImport(first, text);
        if (once.empty()) return "the accepted text does not import or export from a fresh material";
        const std::wstring twice = exportedAfterImport(second, once);
        if (withoutIdentifiers(once) == withoutIdentifiers(twice)) return {};
        return "not a fixed point: " + testing::PrintToString(once.substr(0, 300));
    }

    std::wstring exportedAfterImport(XrDbObjectId id, const std::wstring& text) {
        {
            XrDbObjectPointer<XrDbMaterial> m(id, XrDb::kForWrite);
            auto xml = com::make_bstr(text);
            if (!CMaterialXmlImporter(m.get(), com::bstr_view(xml.get())).import()) return {};
        }
        XrDbObjectPointer<XrDbMaterial> m(id, XrDb::kForRead);
        CMaterialXmlExporter exporter(m.get());
        auto root = exporter.export_definition();  // a value that cannot be written fails here
        return root ? textOf(root.get()) : std::wstring();
    }

    std::vector<std::wstring> seeds_;
    XrDbObjectId target_;
    XrDbDatabase other_;
};

TEST_F(ImportFuzz, DamagedDefinitionsNeverCrashAndRefusedOnesLeaveTheMaterial) {
    ASSERT_FALSE(seeds_[0].empty());
    ASSERT_FALSE(seeds_[1].empty());
    std::mt19937 random(kSeed);
    Mutator mutator(random);
    int imported = 0, refused = 0, untouched = 0;
    for (int i = 0; i < kInputs; ++i) {
        bool mustRefuse = false;
        const std::wstring text = mutator.mutate(seeds_[i % 2], mustRefuse);
        const bool definition = readsAsDefinition(text);
        const Snapshot before = snapshotOf(target_);
        const bool done = importText(text);
        done ? ++imported : ++refused;
        const std::string where = "input " + std::to_string(i);
        if (mustRefuse) {
            EXPECT_FALSE(done) << where << ": " << testing::PrintToString(text.substr(0, 400));
        }
        if (!definition) {
            ++untouched;
            EXPECT_FALSE(done) << where;
            expectSame(before, snapshotOf(target_), where);
        }
        if (done) {
            const std::string why = notFixed(text, i);
            EXPECT_TRUE(why.empty()) << where << ": " << why;
        }
        if (HasFailure()) break;
    }
    std::printf("material definition import fuzz: %d inputs tried (seed %u): %d imported, %d refused, %d refused "
                "before touching the material\n",
                kInputs, kSeed, imported, refused, untouched);
}

TEST_F(ImportFuzz, TheSeedsThemselvesImport) {
    for (const std::wstring& seed : seeds_) EXPECT_TRUE(importText(seed)) << testing::PrintToString(seed);
}

}  // namespace
