// The graphics values of materials: variant trees (nesting, independent copies, equality in any
// key order), and maps, mappers and textures that copy and compare by value.
#include <gtest/gtest.h>

#include "db/materials/XrGiMaterial.h"

namespace {

XrCmColor rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    XrCmColor c;
    c.setRGB(r, g, b);
    return c;
}

// A Checker definition with a Noise sub-texture under "Map1".
XrGiVariant checker() {
    // noise starts as an empty table, while map1, map2 and tree start as empty variants that
    // become tables with their first element. The reals 0.5 and 0.25 are exact in binary, so the
    // tests can compare them with plain equality.
    XrGiVariant noise = XrGiVariant::table();
    noise.setElem(L"Shader", XrGiVariant(L"Noise"));
    noise.setElem(L"NoiseType", XrGiVariant(2));
    noise.setElem(L"Size", XrGiVariant(0.5));
    XrGiVariant map1;
    map1.setElem(L"Color", XrGiVariant(rgb(255, 0, 0)));
    map1.setElem(L"SubTexture", noise);
    XrGiVariant map2;
    map2.setElem(L"Color", XrGiVariant(rgb(0, 0, 255)));
    XrGiVariant tree;
    tree.setElem(L"Shader", XrGiVariant(L"Checker"));
    tree.setElem(L"Map1", map1);
    tree.setElem(L"Map2", map2);
    tree.setElem(L"soften", XrGiVariant(0.25));
    tree.setElem(L"enabled", XrGiVariant(true));
    return tree;
}

TEST(GiVariant, ATreeKeepsItsKindsAndNestingAndKeyOrder) {
    const XrGiVariant tree = checker();
    ASSERT_EQ(tree.type(), XrGiVariant::kTable);
    ASSERT_EQ(tree.getElemCount(), 5);
    std::wstring key;
    // Indexes follow the order of insertion: Shader went in first and is 0, enabled went in last
    // and is 4. Index 5, equal to the count, answers null.
    tree.getElem(0, &key);
    EXPECT_EQ(key, L"Shader");
    tree.getElem(4, &key);
    EXPECT_EQ(key, L"enabled");
    EXPECT_EQ(tree.getElem(5), nullptr);
    EXPECT_EQ(tree.getElem(L"Shader")->asString(), L"Checker");
    EXPECT_EQ(tree.getElem(L"soften")->type(), XrGiVariant::kDouble);
    EXPECT_EQ(tree.getElem(L"soften")->asDouble(), 0.25);
    EXPECT_TRUE(tree.getElem(L"enabled")->asBoolean());
    const XrGiVariant* sub = tree.getElem(L"Map1")->getElem(L"SubTexture");
    // Stops the test here, since the next lines go through the pointer.
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->getElem(L"NoiseType")->type(), XrGiVariant::kInt);
    EXPECT_EQ(sub->getElem(L"NoiseType")->asInt(), 2);
    EXPECT_EQ(tree.getElem(L"Map2")->getElem(L"Color")->asColor(), rgb(0, 0, 255));
    EXPECT_EQ(tree.getElem(L"shader"), nullptr) << "keys are exact";
    EXPECT_EQ(tree.getElem(L"Shader")->asDouble(), 0.0) << "another kind reads as its empty value";
}

TEST(GiVariant, CopiesAreIndependentAndEqualityIgnoresKeyOrder) {
    const XrGiVariant original = checker();
    XrGiVariant copy = original;
    EXPECT_EQ(copy, original);
    // getElem on a variant that is not const points into the variant itself, so this changes Size
    // in place, two tables below the top. If copies shared their subtables, the original would now
    // read 0.75 as well.
    copy.getElem(L"Map1")->getElem(L"SubTexture")->setElem(L"Size", XrGiVariant(0.75));
    EXPECT_NE(copy, original) << "a change deep in the copy";
    EXPECT_EQ(original.getElem(L"Map1")->getElem(L"SubTexture")->getElem(L"Size")->asDouble(), 0.5);

    XrGiVariant reordered;
    // Running from index 4 down to 0 inserts enabled, soften, Map2, Map1, Shader. Only the top
    // level is reversed; the subtables are copied as they are.
    for (int i = original.getElemCount() - 1; i >= 0; --i) {
        std::wstring key;
        const XrGiVariant* v = original.getElem(i, &key);
        reordered.setElem(key.c_str(), *v);
    }
    EXPECT_EQ(reordered, original);

    XrGiVariant assigned;
    assigned = original;
    EXPECT_EQ(assigned.deleteElem(L"enabled"), Xr::eOk);
    // The first call removed the key, so the second has nothing to delete and says so.
    EXPECT_EQ(assigned.deleteElem(L"enabled"), Xr::eKeyNotFound);
    EXPECT_NE(assigned, original);
    EXPECT_EQ(original.getElemCount(), 5);
}

TEST(GiVariant, KindsDifferAndSettingReplaces) {
    EXPECT_NE(XrGiVariant(1), XrGiVariant(1.0)) << "an integer is not a real";
    EXPECT_NE(XrGiVariant(true), XrGiVariant(1));
    EXPECT_EQ(XrGiVariant(L"a"), XrGiVariant(L"a"));
    EXPECT_NE(XrGiVariant(L"a"), XrGiVariant(L"A"));
    EXPECT_EQ(XrGiVariant(), XrGiVariant());
    EXPECT_NE(XrGiVariant::table(), XrGiVariant());

    // A number refuses elements, while the empty variant below accepts one and turns into a table.
    XrGiVariant v(3);
    EXPECT_EQ(v.setElem(L"k", XrGiVariant(1)), Xr::eNotApplicable) << "a number holds no elements";
    XrGiVariant t;
    EXPECT_EQ(t.setElem(L"", XrGiVariant(1)), Xr::eInvalidInput);
    ASSERT_EQ(t.setElem(L"k", XrGiVariant(1)), Xr::eOk);
    // The same key again replaces the value, even with one of another kind, so the count stays at
    // 1.
    ASSERT_EQ(t.setElem(L"k", XrGiVariant(L"two")), Xr::eOk);
    EXPECT_EQ(t.getElemCount(), 1);
    EXPECT_EQ(t.getElem(L"k")->asString(), L"two");
    // The source is the table being changed, so its contents must be copied before the new element
    // is stored in it.
    ASSERT_EQ(t.setElem(L"self", t), Xr::eOk) << "a table takes a copy of itself";
    EXPECT_EQ(t.getElem(L"self")->getElem(L"k")->asString(), L"two");
    // A plain value replaces the whole table, so k and self are both gone. Numbers do convert to
    // each other, unlike a string read as a number: 2.5 reads as the integer 2.
    t.set(2.5);
    EXPECT_EQ(t.getElemCount(), 0);
    EXPECT_EQ(t.asInt(), 2);
}

TEST(GiMaterialMap, CopiesCompareByValueAndTexturesAreCopiedIn) {
    XrGiGenericTexture generic;
    generic.setDefinition(checker());
    XrGiMaterialMap map;
    map.setSource(XrGiMaterialMap::kProcedural);
    map.setTexture(&generic);
    map.setBlendFactor(0.5);
    XrGiMapper mapper;
    mapper.setAutoTransform(XrGiMapper::kObject);
    mapper.setTransform(XrGeMatrix3d::translation({1, 2, 0}));
    map.setMapper(mapper);

    // generic changes after it was given to the map: its soften is now 0.5 while the map's copy
    // must still say 0.25.
    XrGiVariant changed = checker();
    changed.setElem(L"soften", XrGiVariant(0.5));
    generic.setDefinition(changed);
    ASSERT_NE(map.texture(), nullptr);
    // The cast has no check of its own and relies on the map keeping the kind of texture it was
    // given.
    EXPECT_EQ(static_cast<const XrGiGenericTexture*>(map.texture())->definition(), checker())
        << "the map holds its own copy";

    const XrGiMaterialMap copy = map;
    EXPECT_EQ(copy, map);
    XrGiMaterialMap other = map;
    // other's texture now has soften 0.5 against 0.25 in map, and nothing else differs.
    other.setTexture(&generic);
    EXPECT_NE(other, map) << "textures compare by value";
    // Starting again from map before each change leaves one difference at a time, so each
    // inequality has a single cause.
    other = map;
    XrGiMapper shifted = mapper;
    shifted.setTransform(XrGeMatrix3d::translation({1, 2, 0.5}));
    other.setMapper(shifted);
    EXPECT_NE(other, map);
    other = map;
    other.setTexture(nullptr);
    EXPECT_NE(other, map);
    EXPECT_EQ(XrGiMaterialMap(), XrGiMaterialMap::kNull);
    EXPECT_EQ(XrGiMaterialMap::kNull.texture(), nullptr);
}

TEST(GiTextures, EachKindComparesItsOwnValues) {
    XrGiWoodTexture wood;
    XrGiWoodTexture wood2 = wood;
    EXPECT_EQ(wood, wood2);
    wood2.setGrainThickness(0.9);
    EXPECT_NE(wood, wood2);
    XrGiMarbleTexture marble;
    // Seen through the base class the two have the same static type, so the comparison has to tell
    // the kinds apart at run time.
    EXPECT_NE(static_cast<const XrGiMaterialTexture&>(wood), static_cast<const XrGiMaterialTexture&>(marble));
    XrGiMarbleTexture marble2;
    marble2.setVeinColor(XrGiMaterialColor(XrCmColor(XrCmColor::kByLayer)));
    EXPECT_NE(marble, marble2);
    // clone() hands over a new object that the caller must delete, which the unique_ptr does.
    std::unique_ptr<XrGiMaterialTexture> clone(marble2.clone());
    EXPECT_EQ(*clone, marble2);
    EXPECT_NE(XrGiImageFileTexture(L"a.png"), XrGiImageFileTexture(L"b.png"));

    XrGiMaterialColor inherit;
    XrGiMaterialColor factor;
    // The factor counts in the comparison even when no color was set.
    factor.setFactor(0.5);
    EXPECT_NE(inherit, factor);
    EXPECT_EQ(inherit.method(), XrGiMaterialColor::kInherit);
}

}  // namespace
