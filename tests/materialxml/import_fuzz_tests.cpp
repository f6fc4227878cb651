// Whole imports of damaged definition text: truncated and mutated text, elements of the wrong
// kind, huge numbers, sub-textures that refer back, deep nesting and document type declarations.
// No input may crash or hang the import; text that is no definition is refused, and an import
// refused before it reaches the material leaves every field of it as it was.
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "materialxml/material_xml_exporter.h"
#include "materialxml/material_xml_importer.h"
#include "materialxml/velo_xdata.h"
#include "material_snapshot.h"
#include "materialxml_testing.h"

namespace {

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

// A pick of the texts a mutation puts in place of a number.
const wchar_t* const kHugeNumbers[] = {L"1e39",  L"-1e39", L"3.4028235e38", L"1e308", L"2147483648", L"-2147483649",
                                       L"99999999999999999999", L"NaN", L"INF", L"-0", L"1e-46", L"0x10", L""};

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
            EXPECT_TRUE(mxml::setVeloInt(*m.get(), mxml::VeloItem::kUnits, 4));
            const unsigned char first[] = {1, 2, 3}, second[] = {4, 5};
            if (!shader) {
                EXPECT_EQ(xrdbSetMaterialBlob(m.get(), first, 3, second, 2, L"lib"), Xr::eOk);
            }
        }
        XrDbObjectPointer<XrDbMaterial> m(id, XrDb::kForRead);
        CMaterialXmlExporter exporter(m.get());
        auto root = exporter.exportDefinition();
        EXPECT_TRUE(root);
        return root ? textOf(root.get()) : std::wstring();
    }

    // Whether the serializer takes the text as a definition at all.
    static bool readsAsDefinition(const std::wstring& text) {
        auto serializer = mxml::makeSerializer();
        auto xml = com::make_bstr(text);
        com::unique_variant answer;
        if (FAILED(serializer->read(xml.get(), answer.put()))) return false;
        return static_cast<bool>(mxml::recordIn<IXrDefMaterial>(*answer.get()));
    }

    bool importText(const std::wstring& text) {
        XrDbObjectPointer<XrDbMaterial> m(target_, XrDb::kForWrite);
        EXPECT_EQ(m.openStatus(), Xr::eOk);
        auto xml = com::make_bstr(text);
        return CMaterialXmlImporter(m.get(), xml.get()).import();
    }

    std::vector<std::wstring> seeds_;
    XrDbObjectId target_;
};

// One damaged text; `refuse` is set when the damage must make any reader refuse it.
class Mutator {
public:
    explicit Mutator(std::mt19937& random) : random_(random) {}

    std::wstring mutate(std::wstring text, bool& refuse) {
        const int steps = 1 + pick(3);
        for (int i = 0; i < steps && !text.empty(); ++i) {
            // The damage that any reader refuses is drawn less often than the kinds that reach
            // the conversion.
            switch (pick(12)) {
            case 0: truncate(text), refuse = true; break;
            case 1: doctype(text), refuse = true; break;
            case 2: foreignRoot(text), refuse = true; break;
            case 3: case 4: scramble(text); break;
            case 5: case 6: renameElement(text); break;
            case 7: case 8: hugeNumber(text); break;
            case 9: case 10: cycle(text); break;
            default: nest(text); break;
            }
        }
        return text;
    }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    size_t pickIn(size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(random_) : 0; }

    // Cut before the last ">": no longer well-formed.
    void truncate(std::wstring& text) {
        const size_t last = text.rfind(L'>');
        if (last != std::wstring::npos) text.resize(pickIn(last));
    }
    void scramble(std::wstring& text) {
        static const wchar_t kChars[] = L"<>/\"'=& ;:a0-9.e\x00e9\xfffe";
        for (int i = 0, n = 1 + pick(5); i < n; ++i) text[pickIn(text.size())] = kChars[pickIn(sizeof kChars / sizeof *kChars - 1)];
    }
    // Positions of every "<Name" start (element names, not closing tags).
    std::vector<size_t> elementStarts(const std::wstring& text) {
        std::vector<size_t> at;
        for (size_t i = text.find(L'<'); i != std::wstring::npos; i = text.find(L'<', i + 1))
            if (i + 1 < text.size() && iswalpha(text[i + 1])) at.push_back(i + 1);
        return at;
    }
    static size_t nameEnd(const std::wstring& text, size_t start) {
        size_t end = start;
        while (end < text.size() && (iswalnum(text[end]) || text[end] == L'_')) ++end;
        return end;
    }
    // An element (opening tag only, or both tags when they match up) under another record's name.
    void renameElement(std::wstring& text) {
        const auto starts = elementStarts(text);
        if (starts.size() < 2) return;
        const size_t at = starts[pickIn(starts.size())], from = starts[pickIn(starts.size())];
        const std::wstring name = text.substr(from, nameEnd(text, from) - from);
        const std::wstring old = text.substr(at, nameEnd(text, at) - at);
        text.replace(at, old.size(), name);
        if (pick(2) == 0) {
            const size_t close = text.find(L"</" + old + L">", at);
            if (close != std::wstring::npos) text.replace(close + 2, old.size(), name);
        }
    }
    // A quoted attribute value replaced by a number out of every range.
    void hugeNumber(std::wstring& text) {
        std::vector<size_t> values;
        for (size_t i = text.find(L"=\""); i != std::wstring::npos; i = text.find(L"=\"", i + 1)) values.push_back(i + 2);
        if (values.empty()) return;
        const size_t at = values[pickIn(values.size())];
        const size_t end = text.find(L'"', at);
        if (end == std::wstring::npos) return;
        text.replace(at, end - at, kHugeNumbers[pickIn(std::size(kHugeNumbers))]);
    }
    // Some texture reference pointed at a random entry's identifier (often the entry holding it).
    void cycle(std::wstring& text) {
        std::vector<std::wstring> ids;
        for (size_t i = text.find(L"identifier=\"{"); i != std::wstring::npos; i = text.find(L"identifier=\"{", i + 1))
            ids.push_back(text.substr(i + 12, 38));
        std::vector<size_t> references;
        for (size_t i = text.find(L"Reference=\"{"); i != std::wstring::npos; i = text.find(L"Reference=\"{", i + 1))
            references.push_back(i + 11);
        if (ids.empty() || references.empty()) return;
        text.replace(references[pickIn(references.size())], 38, ids[pickIn(ids.size())]);
    }
    // Nested elements at some element boundary: records or plain wrappers, shallow to very deep.
    void nest(std::wstring& text) {
        const auto starts = elementStarts(text);
        if (starts.empty()) return;
        const size_t at = starts[pickIn(starts.size())] - 1;
        const int depth = 1 + pick(pick(2) ? 40 : 4000);
        static const wchar_t* const kOpen[] = {L"<ColourValue><value>", L"<x>", L"<MapList><textures>"};
        static const wchar_t* const kClose[] = {L"</value></ColourValue>", L"</x>", L"</textures></MapList>"};
        const size_t kind = pickIn(3);
        std::wstring open, close;
        for (int i = 0; i < depth; ++i) open += kOpen[kind], close += kClose[kind];
        text.insert(at, open + close);
    }
    void doctype(std::wstring& text) {
        const size_t root = text.find(L"<Material");
        text.insert(root == std::wstring::npos ? 0 : root,
                    pick(2) ? L"<!DOCTYPE Material [<!ENTITY e \"x\">]>" : L"<!DOCTYPE Material SYSTEM \"none.dtd\">");
    }
    // The root renamed, both tags: well-formed, but no definition.
    void foreignRoot(std::wstring& text) {
        for (const wchar_t* tag : {L"<Material", L"</Material>"}) {
            const size_t at = tag[1] == L'/' ? text.rfind(tag) : text.find(tag);
            if (at != std::wstring::npos) text.replace(at + (tag[1] == L'/' ? 2 : 1), 8, L"Catalog_");
        }
    }

    std::mt19937& random_;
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
