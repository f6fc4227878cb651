// A material of every body kind, channel, map source, texture kind, projection and tiling mode
// written as definition text in one drawing and read into a fresh material of another, then
// compared field by field with what the definition carries and what it leaves alone.
#include <numbers>
#include <string>

#include "materialxml/material_xml_exporter.h"
#include "materialxml/material_xml_importer.h"
#include "materialxml/velo_xdata.h"
#include "material_snapshot.h"
#include "materialxml_testing.h"

namespace {

using mxml::velo_item;

XrCmColor rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    XrCmColor c;
    c.setRGB(r, g, b);
    return c;
}

// Factor and method are set apart from the colour because they travel differently: the method is
// carried by a definition, while the factor comes back as 1.0 whatever it was.
XrGiMaterialColor colour(std::uint8_t r, std::uint8_t g, std::uint8_t b, double factor, bool inherit = false) {
    XrGiMaterialColor c(rgb(r, g, b));
    c.setFactor(factor);
    if (inherit) c.setMethod(XrGiMaterialColor::kInherit);
    return c;
}

// A colour as the definition brings it back: its components and method, factor 1.0.
XrGiMaterialColor carried(XrGiMaterialColor c) {
    // Works on its own copy, so the source snapshot is unchanged. For example, the diffuse (200,
    // 100, 51) with factor 0.5 is expected back as the same colour with factor 1.0.
    c.setFactor(1.0);
    return c;
}

// ---- bodies ----

enum class Body { kPhysical, kPhysicalLuminance, kShaderKind1, kShaderKind2 };

// The name goes into each failure message, which is the only way to tell which pass of the loop
// went wrong.
struct BodyCase {
    const char* name;
    Body body;
};

const BodyCase kBodies[] = {
    {"physical body, self-illumination", Body::kPhysical},
    {"physical body, luminance", Body::kPhysicalLuminance},
    {"shader kind 1 (shading flag 1)", Body::kShaderKind1},
    {"shader kind 2 (shading flag 0)", Body::kShaderKind2},
};

// The two physical cases share one body kind and differ just in their luminance mode. Code that
// needs to know which record is written asks this instead of comparing enumerators.
bool physical(Body b) { return b == Body::kPhysical || b == Body::kPhysicalLuminance; }

// Values unlike the fresh material's in every field, so that a field kept and a field carried
// can be told apart.
void fillBody(XrDbMaterial& m, Body body) {
    const XrGiMaterialMap none;
    ASSERT_EQ(m.setDescription(L"Round trip"), Xr::eOk);
    ASSERT_EQ(m.setMode(physical(body) ? XrDbMaterial::kRealistic : XrDbMaterial::kAdvanced), Xr::eOk);
    ASSERT_EQ(m.setIlluminationModel(body == Body::kShaderKind2 ? 0 : 1), Xr::eOk);
    ASSERT_EQ(m.setColorFactor(0.75), Xr::eOk);
    ASSERT_EQ(m.setAmbient(colour(10, 20, 30, 0.5)), Xr::eOk);
    ASSERT_EQ(m.setDiffuse(colour(200, 100, 51, 0.5), none), Xr::eOk);
    ASSERT_EQ(m.setSpecular(colour(90, 80, 70, 0.25, true), none, 0.375), Xr::eOk);
    ASSERT_EQ(m.setOpacity(0.625, none), Xr::eOk);
    ASSERT_EQ(m.setRefraction(1.5, none), Xr::eOk);
    ASSERT_EQ(m.setTranslucence(0.125), Xr::eOk);
    ASSERT_EQ(m.setSelfIllumination(0.3), Xr::eOk);
    ASSERT_EQ(m.setLuminanceMode(body == Body::kPhysicalLuminance ? XrDbMaterial::kLuminance
                                                                     : XrDbMaterial::kSelfIllumination),
              Xr::eOk);
    ASSERT_EQ(m.setLuminance(42.5), Xr::eOk);
    ASSERT_EQ(m.setTwoSided(false), Xr::eOk);
    ASSERT_EQ(m.setColorBleedScale(150), Xr::eOk);
    ASSERT_EQ(m.setIndirectBumpScale(75), Xr::eOk);
    ASSERT_EQ(m.setReflectanceScale(120), Xr::eOk);
    ASSERT_EQ(m.setTransmittanceScale(25), Xr::eOk);
    ASSERT_TRUE(mxml::set_velo_int(m, velo_item::kUnits, 19));
    ASSERT_TRUE(mxml::set_velo_int(m, velo_item::kValue2, 2));
    ASSERT_TRUE(mxml::set_velo_flag(m, 0x1, true));
    ASSERT_TRUE(mxml::set_velo_flag(m, 0x4, true));
    ASSERT_TRUE(mxml::set_velo_text(m, velo_item::kLibraryText, L"Masonry"));
}

// What the fresh material becomes. Both kinds carry the description, mode, shading flag,
// diffuse colour, gloss, opacity, refraction, translucence and the header's xdata mirrors.
// A physical body does not carry the ambient or specular colour, nor the colour factor; it
// carries the self-illumination or the luminance by the luminance mode, and the scales.
// A shader body carries the ambient and specular colours, self-illumination and colour factor,
// but not the luminance mode, luminance, two-sided flag or the four scales.
// Neither carries the specular or refraction maps. Colours come back with factor 1.0.
Snapshot expectedBody(const Snapshot& source, const Snapshot& fresh, Body body) {
    // Starts from the target as it was before the import and copies over just what a definition
    // carries. A field not named here is thereby expected to be unchanged, so a new snapshot field
    // counts as left alone until it is added.
    Snapshot e = fresh;
    e.description = source.description;
    e.mode = source.mode;
    e.shading = source.shading;
    e.diffuse = carried(source.diffuse);
    e.gloss = source.gloss;
    e.opacity = source.opacity;
    e.refraction = source.refraction;
    e.translucence = source.translucence;
    e.value2 = source.value2;
    e.flags = source.flags;
    e.units = source.units;
    // No texture entries: the definition's material has no length unit.
    e.units = 0;
    // The bodies alone have no maps, so no channel is switched on. The map tests overwrite both
    // this and the units once they know that a texture entry is written.
    e.channels = 0;
    if (physical(body)) {
        e.luminanceMode = source.luminanceMode;
        // In the luminance case 42.5 arrives and the self-illumination 0.3 is dropped, so the
        // target keeps its fresh value. In the other case it is the reverse.
        if (source.luminanceMode == XrDbMaterial::kSelfIllumination) e.selfIllumination = source.selfIllumination;
        else e.luminance = source.luminance;
        e.twoSided = source.twoSided;
        e.colourBleed = source.colourBleed;
        e.indirectBump = source.indirectBump;
        e.reflectance = source.reflectance;
        e.transmittance = source.transmittance;
        // The library text is expected from a physical body only; after a shader body the target
        // keeps its own.
        e.libraryText = source.libraryText;
    } else {
        // The ambient (10, 20, 30) with factor 0.5 is expected with factor 1.0. Specular is
        // treated the same way and keeps its inherit method.
        e.ambient = carried(source.ambient);
        e.specular = carried(source.specular);
        e.selfIllumination = source.selfIllumination;
        e.colourFactor = source.colourFactor;
    }
    return e;
}

class RoundTrip : public MaterialXmlTest {
protected:
    // The source's definition text read into a new material of the other drawing; its id.
    XrDbObjectId carriedOver(XrDbObjectId source, const char* name) {
        std::wstring xml;
        {
            XrDbObjectPointer<XrDbMaterial> m(source, XrDb::kForRead);
            CMaterialXmlExporter exporter(m.get());
            auto root = exporter.export_definition();
            EXPECT_TRUE(root) << name;
            if (root) xml = textOf(root.get());
        }
        XrDbObjectId target = freshMaterial();
        fresh_ = snapshotOf(target);
        {
            XrDbObjectPointer<XrDbMaterial> m(target, XrDb::kForWrite);
            auto node = nodeOf(xml);
            EXPECT_TRUE(CMaterialXmlImporter(m.get(), node.get()).import()) << name;
        }
        return target;
    }

    // The counter gives each material a new name, Fresh1, Fresh2 and so on, so that a later one
    // never takes the dictionary entry of an earlier one.
    XrDbObjectId freshMaterial() {
        XrDbObjectPointer<XrDbDictionary> dict(other_.materialDictionaryId(), XrDb::kForWrite);
        auto* material = new XrDbMaterial;
        XrDbObjectId id;
        EXPECT_EQ(dict->setAt((L"Fresh" + std::to_wstring(++made_)).c_str(), material, id), Xr::eOk);
        // On success the dictionary's database owns the material. A null id means it was never
        // taken over, so it must be deleted here or it would leak.
        if (id.isNull()) delete material;
        return id;
    }

    XrDbDatabase other_;  // the drawing the definitions go to
    // The state of the last target before its import; set by carriedOver and read when an
    // expectation is built.
    Snapshot fresh_;
    int made_ = 0;
};

// Writes a material of each body kind, carries it to the other drawing and compares all fields at
// once, so a field carried by mistake fails just as a lost one does.
TEST_F(RoundTrip, EveryBodyKindCarriesItsFieldsAndLeavesTheOthers) {
    for (const BodyCase& c : kBodies) {
        XrDbObjectId source = addMaterial((L"Body" + std::to_wstring(static_cast<int>(c.body))).c_str());
        {
            // The inner scope closes the material, so the snapshot after it can open the material
            // anew and sees the values as stored.
            XrDbObjectPointer<XrDbMaterial> m(source, XrDb::kForWrite);
            fillBody(*m.get(), c.body);
        }
        const Snapshot before = snapshotOf(source);
        const XrDbObjectId target = carriedOver(source, c.name);
        expectSame(expectedBody(before, fresh_, c.body), snapshotOf(target), c.name);
    }
}

// ---- maps ----

enum class Channel { kDiffuse, kOpacity, kBump, kReflection };
// The kinds fall into three groups. kImage, kWood and kMarble are texture classes of their own,
// kImageTree is an image written as a generic tree, and the others are generic trees, kSubTexture
// being a checker with a noise inside.
enum class Texture { kImage, kChecker, kTile, kSpeckle, kGradientRamp, kNoise, kWave, kImageTree, kWood, kMarble, kSubTexture };

// One row of the table: where the map goes, what it shows and how it is placed. The name describes
// the row in failure messages; the fields are filled by position, so their order must match the
// rows of kMaps.
struct MapCase {
    const char* name;
    Channel channel;
    int source;
    Texture texture;
    int projection, uTiling, vTiling, autoTransform;
    // Scale, offset and turn are combined into one matrix by mapperOf; nothing else reads them.
    double uScale, vScale, uOffset, vOffset, degrees;
    double blend;
    // False puts the map on its channel without switching the channel on. The map must still be
    // carried, and the target's channel flag must stay off.
    bool enabled;
};

constexpr int kFile = XrGiMaterialMap::kFile, kProc = XrGiMaterialMap::kProcedural, kScene = XrGiMaterialMap::kScene;
constexpr int kNoAuto = XrGiMapper::kNone, kObject = XrGiMapper::kObject;

// Image-file mappers: every projection and tiling mode, scales, offsets and turns the importer
// can rebuild (equal scales when turned). Procedural maps: every texture kind on every channel.
const MapCase kMaps[] = {
    {"image, inherited projection, tile/mirror", Channel::kDiffuse, kFile, Texture::kImage, 0, 1, 4, kNoAuto, 2, 3, 0.5, 0.25, 0, 0.8, true},
    {"image, planar, crop/crop", Channel::kDiffuse, kFile, Texture::kImage, 1, 2, 2, kObject, 1, 1, 0, 0, 0, 1.0, true},
    {"image, box, clamp/inherit, turned 30", Channel::kOpacity, kFile, Texture::kImage, 2, 3, 0, kNoAuto, 2, 2, 0.25, 0.5, 30, 0.5, true},
    {"image, cylinder, mirror/tile, turned 210", Channel::kBump, kFile, Texture::kImage, 3, 4, 1, kObject, 0.5, 0.5, 1, 2, 210, 0.75, false},
    {"image, sphere, crop/mirror, turned 330", Channel::kReflection, kFile, Texture::kImage, 4, 2, 4, kNoAuto, 4, 4, -1, 0.5, 330, 0.25, true},
    {"scene map", Channel::kDiffuse, kScene, Texture::kImage, 1, 1, 1, kNoAuto, 1, 1, 0, 0, 0, 0.5, true},
    {"checker on diffuse", Channel::kDiffuse, kProc, Texture::kChecker, 1, 1, 1, kNoAuto, 2, 2, 0, 0, 0, 0.6, true},
    {"tile on opacity", Channel::kOpacity, kProc, Texture::kTile, 1, 1, 1, kNoAuto, 1, 1, 0, 0, 0, 0.4, true},
    {"speckle on bump", Channel::kBump, kProc, Texture::kSpeckle, 1, 1, 1, kNoAuto, 1, 1, 0, 0, 0, 0.25, true},
    {"gradient ramp on reflection", Channel::kReflection, kProc, Texture::kGradientRamp, 1, 1, 1, kNoAuto, 1, 1, 0, 0, 0, 0.5, true},
    {"noise on diffuse", Channel::kDiffuse, kProc, Texture::kNoise, 1, 1, 1, kNoAuto, 1, 1, 0, 0, 0, 0.5, false},
    {"wave on opacity", Channel::kOpacity, kProc, Texture::kWave, 1, 1, 1, kNoAuto, 1, 1, 0, 0, 0, 0.5, true},
    {"image tree on bump", Channel::kBump, kProc, Texture::kImageTree, 1, 2, 2, kObject, 2, 2, 0.5, 0, 0, 0.5, true},
    {"native wood on reflection", Channel::kReflection, kProc, Texture::kWood, 3, 4, 4, kObject, 3, 3, 0, 0, 45, 0.5, true},
    {"native marble on diffuse", Channel::kDiffuse, kProc, Texture::kMarble, 1, 1, 1, kNoAuto, 1, 1, 0, 0, 0, 0.5, true},
    {"checker with a noise sub-texture on bump", Channel::kBump, kProc, Texture::kSubTexture, 1, 1, 1, kNoAuto, 1, 1, 0, 0, 0, 0.5, true},
};

XrGiMapper mapperOf(const MapCase& c) {
    XrGiMapper m;
    m.setProjection(c.projection);
    m.setUTiling(c.uTiling);
    m.setVTiling(c.vTiling);
    m.setAutoTransform(c.autoTransform);
    XrGeMatrix3d scaling;
    scaling.entry[0][0] = c.uScale;
    scaling.entry[1][1] = c.vScale;
    const double angle = c.degrees * std::numbers::pi / 180.0;
    // Read from right to left for a point: turn, then shift, then scale. The offset is therefore
    // scaled too: the first row's scale 2 and offset 0.5 move u by 1.0, and its 3 and 0.25 move v
    // by 0.75.
    m.setTransform(scaling * XrGeMatrix3d::translation(XrGeVector3d{c.uOffset, c.vOffset, 0.0}) *
                   XrGeMatrix3d::rotation(angle, XrGeVector3d::kZAxis, XrGePoint3d::kOrigin));
    return m;
}

// The mapper a definition gives back: projection 2, the tiling modes it has codes for (others
// read as tile), an automatic transform of object or none, the same matrix.
XrGiMapper carriedMapper(const XrGiMapper& source) {
    // For example, the box row with clamp and inherit comes back as tile and tile, while crop and
    // mirror in the sphere row are kept as they are.
    auto tiling = [](int t) { return t == XrGiMapper::kCrop || t == XrGiMapper::kMirror ? t : XrGiMapper::kTile; };
    XrGiMapper m = source;
    // Whatever the source had, inherited, planar, cylinder or sphere, is read back as 2. Only the
    // box row, which has 2 already, keeps its own projection.
    m.setProjection(2);
    m.setUTiling(tiling(source.uTiling()));
    m.setVTiling(tiling(source.vTiling()));
    m.setAutoTransform(source.autoTransform() == XrGiMapper::kObject ? XrGiMapper::kObject : XrGiMapper::kNone);
    return m;
}

XrGiVariant table(std::initializer_list<std::pair<const wchar_t*, XrGiVariant>> elements) {
    XrGiVariant t = XrGiVariant::table();
    for (const auto& [key, value] : elements) t.setElem(key, value);
    return t;
}

// The smallest form of a tree's map: a table with a colour and no sub-texture.
XrGiVariant colourMap(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return table({{L"Color", XrGiVariant(rgb(r, g, b))}}); }

// Holds all five keys and all sixteen matrix entries, because a table lacking any of them would
// not count as a mapper. The entries are copied as doubles without rounding, so the trees can be
// compared exactly.
XrGiVariant mapperTree(const XrGiMapper& m) {
    XrGiVariant transform = XrGiVariant::table();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            transform.setElem((L"Row" + std::to_wstring(r) + L"Col" + std::to_wstring(c)).c_str(),
                              XrGiVariant(m.transform().entry[r][c]));
    return table({{L"Projection", XrGiVariant(m.projection())}, {L"UTiling", XrGiVariant(m.uTiling())},
                  {L"VTiling", XrGiVariant(m.vTiling())}, {L"AutoTransform", XrGiVariant(m.autoTransform())},
                  {L"Transform", transform}});
}

// Used both as a tree of its own and as the checker's sub-texture. It has no "Mapper" key, so a
// map that shows it keeps the target's fresh mapper.
XrGiVariant noiseTree() {
    return table({{L"Shader", XrGiVariant(L"Noise")}, {L"Map1", colourMap(1, 2, 3)}, {L"Map2", colourMap(4, 5, 6)},
                  {L"NoiseType", XrGiVariant(2)}, {L"Size", XrGiVariant(0.5)}, {L"ThresholdLow", XrGiVariant(0.125)},
                  {L"ThresholdHigh", XrGiVariant(0.875)}, {L"Levels", XrGiVariant(3.0)}, {L"Phase", XrGiVariant(0.25)}});
}

// A complete tree of the kind (every key the kind has), so that what comes back compares whole.
// Trees whose mapper is carried hold it as "Mapper" in the form an import gives back.
XrGiVariant treeOf(Texture texture, const XrGiMapper& mapper) {
    // The tree already holds the mapper in the form an import writes. Otherwise the source's tree
    // and the imported one would differ in projection or tiling, and expectedMap could not reuse
    // the source's texture as it stands.
    const XrGiVariant withMapper = mapperTree(carriedMapper(mapper));
    switch (texture) {
    case Texture::kChecker:
        return table({{L"Shader", XrGiVariant(L"Checker")}, {L"Map1", colourMap(255, 255, 255)},
                      {L"Map2", colourMap(0, 0, 0)}, {L"soften", XrGiVariant(0.25)}, {L"Mapper", withMapper}});
    case Texture::kTile: {
        XrGiVariant t = table({{L"Shader", XrGiVariant(L"Tile")}, {L"Map1", colourMap(180, 60, 40)},
                               {L"Map2", colourMap(200, 200, 200)}});
        // The keys are grouped by type: doubles here, then ints, then booleans. Type counts in the
        // comparison, so a key moved to the wrong group would come back unequal even if its number
        // were the same.
        for (const wchar_t* key : {L"HorizontalCount", L"VerticalCount", L"ColorVariance", L"VerticalGap",
                                   L"HorizontalGap", L"LineShift", L"RandomShift", L"FadeVariance", L"EdgeRoughness",
                                   L"ChangeRow", L"ChangeColumn"})
            t.setElem(key, XrGiVariant(1.5));
        for (const wchar_t* key : {L"Holes", L"RandomSeed", L"LockGapSymmetry", L"PerColumn", L"PerRow", L"BrickType"})
            t.setElem(key, XrGiVariant(3));
        t.setElem(L"UseRowEdit", XrGiVariant(true));
        // Written out although false: the import fills in missing keys, so leaving it out would
        // make the two trees differ.
        t.setElem(L"UseColumnEdit", XrGiVariant(false));
        return t;
    }
    case Texture::kSpeckle:
        return table({{L"Shader", XrGiVariant(L"Speckle")}, {L"Map1", colourMap(9, 8, 7)}, {L"Map2", colourMap(6, 5, 4)},
                      {L"Size", XrGiVariant(2.5)}});
    case Texture::kGradientRamp: {
        // A ramp has just one map, so Map2 is left out on purpose; adding it would give a key that
        // does not come back.
        XrGiVariant t = table({{L"Shader", XrGiVariant(L"GradientRamp")}, {L"Map1", colourMap(10, 20, 30)},
                               {L"Type", XrGiVariant(1)}, {L"InterpType", XrGiVariant(2)}, {L"NoiseType", XrGiVariant(0)}});
        for (const wchar_t* key : {L"Amount", L"Size", L"Phase", L"NoiseLevels", L"NoiseThresholdLow",
                                   L"NoiseThresholdHigh", L"NoiseThresholdSmooth"})
            t.setElem(key, XrGiVariant(0.5));
        // Flags that are given come back and those not given stay absent, so two of them are
        // enough here.
        XrGiVariant key = table({{L"Name", XrGiVariant(L"start")}, {L"Color", XrGiVariant(rgb(1, 1, 1))},
                                 {L"Position", XrGiVariant(0.25)}, {L"InterpType", XrGiVariant(1)},
                                 {L"Flag1", XrGiVariant(true)}, {L"Flag2", XrGiVariant(false)}});
        t.setElem(L"Keys", table({{L"Key1", key}}));
        return t;
    }
    case Texture::kNoise: return noiseTree();
    case Texture::kWave: {
        XrGiVariant t = table({{L"Shader", XrGiVariant(L"Wave")}, {L"Map1", colourMap(0, 0, 255)},
                               {L"Map2", colourMap(255, 255, 0)}, {L"NumWaveSets", XrGiVariant(3)},
                               {L"Distribution", XrGiVariant(1)}, {L"RandomSeed", XrGiVariant(7)}});
        for (const wchar_t* key : {L"WaveRadius", L"WaveLenMin", L"WaveLenMax", L"Amplitude", L"Phase"})
            t.setElem(key, XrGiVariant(0.75));
        return t;
    }
    case Texture::kImageTree:
        return table({{L"Shader", XrGiVariant(L"Image")}, {L"FileName", XrGiVariant(L"tree.png")}, {L"Mapper", withMapper}});
    case Texture::kSubTexture: {
        // Begins with the complete checker, including its mapper, and then replaces Map1 by one
        // with the same white and a noise beneath it. The remaining keys stay the checker's own,
        // and the recursion goes one level deep.
        XrGiVariant t = treeOf(Texture::kChecker, mapper);
        XrGiVariant map1 = colourMap(255, 255, 255);
        map1.setElem(L"SubTexture", noiseTree());
        t.setElem(L"Map1", map1);
        return t;
    }
    // Image, wood and marble have no tree. setTexture deals with them before it would ask for one.
    default: return {};
    }
}

// The map's mapper must be set before this is called, since a generic tree takes its "Mapper"
// table from it.
void setTexture(XrGiMaterialMap& map, Texture texture) {
    if (texture == Texture::kImage) {
        const XrGiImageFileTexture image(L"brick.png");
        map.setTexture(&image);
    } else if (texture == Texture::kWood) {
        XrGiWoodTexture wood;
        // The factor is 1.0 because that is what a colour returns with; any other would make the
        // textures unequal. The inherit method is carried and can be tested here.
        wood.setColor1(colour(100, 50, 25, 1.0, true));
        wood.setAxialNoise(0.5);
        wood.setRadialNoise(2.0);
        wood.setGrainThickness(0.25);
        map.setTexture(&wood);
    } else if (texture == Texture::kMarble) {
        XrGiMarbleTexture marble;
        marble.setVeinColor(colour(30, 30, 40, 1.0));
        marble.setVeinSpacing(3.0);
        marble.setVeinWidth(0.5);
        map.setTexture(&marble);
    } else {
        XrGiGenericTexture generic;
        generic.setDefinition(treeOf(texture, map.mapper()));
        map.setTexture(&generic);
    }
}

XrGiMaterialMap mapOf(const MapCase& c) {
    XrGiMaterialMap map;
    map.setSource(c.source);
    map.setBlendFactor(c.blend);
    // The mapper comes before the texture: with the two lines swapped, the trees would hold the
    // default mapper and not that of the row.
    map.setMapper(mapperOf(c));
    setTexture(map, c.texture);
    return map;
}

// Ties a channel to its flag on the material and its map in the snapshot. The pointer to member
// lets one test body read and replace the right map without a switch.
struct ChannelRow {
    Channel channel;
    std::uint32_t flag;
    XrGiMaterialMap Snapshot::*map;
};
const ChannelRow kChannels[] = {
    {Channel::kDiffuse, XrDbMaterial::kUseDiffuse, &Snapshot::diffuseMap},
    {Channel::kOpacity, XrDbMaterial::kUseOpacity, &Snapshot::opacityMap},
    {Channel::kBump, XrDbMaterial::kUseBump, &Snapshot::bumpMap},
    {Channel::kReflection, XrDbMaterial::kUseReflection, &Snapshot::reflectionMap},
};

const ChannelRow& rowOf(Channel channel) {
    // Each enumerator of Channel has a row, so the search always ends inside the loop; the return
    // after it just gives the function a value on every path.
    for (const ChannelRow& row : kChannels)
        if (row.channel == channel) return row;
    return kChannels[0];
}

void putMap(XrDbMaterial& m, Channel channel, const XrGiMaterialMap& map) {
    XrGiMaterialColor c;
    XrGiMaterialMap old;
    double value = 0;
    switch (channel) {
    // The diffuse colour and the opacity can be set only together with their map, so the present
    // value is read first and written back. Without that, the values from fillBody would be
    // replaced by defaults. Bump and reflection have no such value.
    case Channel::kDiffuse: m.diffuse(c, old); ASSERT_EQ(m.setDiffuse(c, map), Xr::eOk); break;
    case Channel::kOpacity: m.opacity(value, old); ASSERT_EQ(m.setOpacity(value, map), Xr::eOk); break;
    case Channel::kBump: ASSERT_EQ(m.setBump(map), Xr::eOk); break;
    case Channel::kReflection: ASSERT_EQ(m.setReflection(map), Xr::eOk); break;
    }
}

// The map a definition gives back on its channel. Scene maps are not written: the channel keeps
// the fresh map. An image tree comes back as an image file; wood and marble keep the fresh map's
// mapper (their mappers are not exchanged) and generic trees take theirs from "Mapper".
XrGiMaterialMap expectedMap(const MapCase& c, const XrGiMaterialMap& source, const XrGiMaterialMap& fresh) {
    // The source map is ignored entirely, including its blend factor of 0.5, since no texture
    // entry is written for it.
    if (c.source == kScene) return fresh;
    // For the other sources the starting point is the source map, so source, blend factor and
    // texture are expected unchanged unless a case below says otherwise.
    XrGiMaterialMap e = source;
    switch (c.texture) {
    case Texture::kImage: e.setMapper(carriedMapper(source.mapper())); break;
    case Texture::kImageTree: {
        const XrGiImageFileTexture image(L"tree.png");
        // Both the source kind and the texture's class change: a procedural tree naming tree.png
        // comes back as a file map whose texture is an image file with that name.
        e.setSource(kFile);
        e.setTexture(&image);
        e.setMapper(carriedMapper(source.mapper()));
        break;
    }
    case Texture::kWood:
    case Texture::kMarble: e.setMapper(fresh.mapper()); break;
    default: {
        const XrGiVariant* mapper =
            static_cast<const XrGiGenericTexture*>(source.texture())->definition().getElem(L"Mapper");
        e.setMapper(mapper ? carriedMapper(source.mapper()) : fresh.mapper());
        break;
    }
    }
    return e;
}

// Puts one map at a time on a filled material and carries it over. Expecting the fresh maps on the
// other channels also catches a map that lands on the wrong one.
TEST_F(RoundTrip, EveryMapSourceTextureKindProjectionAndTilingOnEveryChannel) {
    int n = 0;
    for (const MapCase& c : kMaps) {
        XrDbObjectId source = addMaterial((L"Map" + std::to_wstring(++n)).c_str());
        {
            XrDbObjectPointer<XrDbMaterial> m(source, XrDb::kForWrite);
            // Odd rows get a shader body and even rows a physical one, so maps are tried with
            // both. The expectation further down repeats the same choice and has to change along
            // with this line.
            fillBody(*m.get(), n % 2 ? Body::kShaderKind2 : Body::kPhysical);
            // Follows fillBody, which would otherwise clear the map again by passing empty ones.
            putMap(*m.get(), c.channel, mapOf(c));
            ASSERT_EQ(m->setChannelFlags(c.enabled ? rowOf(c.channel).flag : 0), Xr::eOk);
        }
        const Snapshot before = snapshotOf(source);
        const XrDbObjectId target = carriedOver(source, c.name);
        Snapshot expected = expectedBody(before, fresh_, n % 2 ? Body::kShaderKind2 : Body::kPhysical);
        const ChannelRow& row = rowOf(c.channel);
        // Replaces just this channel's map, by pointer to member; the other maps in the
        // expectation stay those of the fresh material.
        expected.*row.map = expectedMap(c, before.*row.map, fresh_.*row.map);
        // A scene map writes no entry, so its channel stays off even though the source had it on,
        // and the units stay 0. A disabled map does write one: its channel stays off, but the
        // units come through.
        if (c.source != kScene) {
            expected.channels = c.enabled ? row.flag : 0;
            // A definition with texture entries keeps the material's length unit.
            expected.units = before.units;
        }
        expectSame(expected, snapshotOf(target), c.name);
    }
}

// With one map at a time, a mix-up between entries could go unseen. Four unlike maps on one
// material show that each texture, mapper and blend factor goes to its own channel.
TEST_F(RoundTrip, FourChannelsAtOnceEachReachTheirOwn) {
    XrDbObjectId source = addMaterial(L"All");
    // Picks an image, a tile, a checker with a noise and a native wood. The checker adds an entry
    // for its sub-texture, which must not be taken for a fifth channel map.
    const MapCase* cases[] = {&kMaps[0], &kMaps[7], &kMaps[15], &kMaps[13]};  // diffuse, opacity, bump, reflection
    {
        XrDbObjectPointer<XrDbMaterial> m(source, XrDb::kForWrite);
        fillBody(*m.get(), Body::kShaderKind1);
        for (const MapCase* c : cases) putMap(*m.get(), c->channel, mapOf(*c));
        // Switches on each channel the material has, more than a definition carries. Only the four
        // below are expected back.
        ASSERT_EQ(m->setChannelFlags(XrDbMaterial::kUseAll), Xr::eOk);
    }
    const Snapshot before = snapshotOf(source);
    const XrDbObjectId target = carriedOver(source, "four channels");
    Snapshot expected = expectedBody(before, fresh_, Body::kShaderKind1);
    // The definition has texture entries, so the units value 19 from fillBody is carried instead
    // of the 0 that expectedBody assumes.
    expected.units = before.units;
    expected.channels = XrDbMaterial::kUseDiffuse | XrDbMaterial::kUseOpacity | XrDbMaterial::kUseBump |
                        XrDbMaterial::kUseReflection;
    for (const MapCase* c : cases) {
        const ChannelRow& row = rowOf(c->channel);
        expected.*row.map = expectedMap(*c, before.*row.map, fresh_.*row.map);
    }
    expectSame(expected, snapshotOf(target), "four channels");
}

}  // namespace

namespace {

class FixedPoint : public RoundTrip {
protected:
    std::wstring exported(XrDbObjectId id) {
        XrDbObjectPointer<XrDbMaterial> m(id, XrDb::kForRead);
        CMaterialXmlExporter exporter(m.get());
        auto root = exporter.export_definition();
        EXPECT_TRUE(root);
        return root ? textOf(root.get()) : std::wstring();
    }
    XrDbDatabase third_;
    // The definition of `first` imported into a fresh material of the same name in `into`, exported
    // again.
    std::wstring carried(XrDbDatabase& into, const std::wstring& first, const std::wstring& name,
                         const std::string& what) {
        XrDbObjectId target;
        {
            XrDbObjectPointer<XrDbDictionary> dict(into.materialDictionaryId(), XrDb::kForWrite);
            EXPECT_EQ(dict->setAt(name.c_str(), new XrDbMaterial, target), Xr::eOk);
        }
        {
            XrDbObjectPointer<XrDbMaterial> m(target, XrDb::kForWrite);
            auto xml = com::make_bstr(first);
            EXPECT_TRUE(CMaterialXmlImporter(m.get(), com::bstr_view(xml.get())).import()) << what;
        }
        return exported(target);
    }
    static void expectSameText(const std::wstring& a, const std::wstring& b, const std::string& what) {
        if (a == b) return;
        size_t at = 0;
        while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
        const size_t from = at > 80 ? at - 80 : 0;
        ADD_FAILURE() << what << ": the exports differ at " << at << ":\n"
                      << testing::PrintToString(a.substr(from, 160)) << "\n"
                      << testing::PrintToString(b.substr(from, 160));
    }
    // An import takes the channel flags from the maps and drops the length unit of a definition
    // without texture entries; a definition already settled that way (`settled`) carries over
    // unchanged, and any definition does from its first import on.
    void expectFixed(XrDbObjectId source, const std::wstring& name, const std::string& what, bool settled) {
        const std::wstring first = exported(source);
        const std::wstring second = carried(other_, first, name, what);
        const std::wstring third = carried(third_, second, name, what);
        if (settled) expectSameText(withoutIdentifiers(first), withoutIdentifiers(second), what);
        expectSameText(withoutIdentifiers(second), withoutIdentifiers(third), what + " (imported once)");
    }
};

// A physical body does not carry the colour factor, which scales its appearance copy of the
// diffuse colour: such materials keep the factor of the materials the module makes.
void plainFactor(XrDbMaterial& m, Body body) {
    if (physical(body)) {
        ASSERT_EQ(m.setColorFactor(1.0), Xr::eOk);
    }
}

// Host units values: those of every definition code, and one without a code.
const int kUnits[] = {0, 1, 2, 3, 4, 5, 6, 7, 19, 10, 12};

TEST_F(FixedPoint, AnImportedDefinitionExportsTheSameDefinitionForEveryBodyUnitsAndChannel) {
    int n = 0;
    for (const BodyCase& b : kBodies) {
        for (int units : kUnits) {
            // No maps at all: the channel flags and the length unit have nothing to hang on.
            for (std::uint32_t channels : {0u, static_cast<std::uint32_t>(XrDbMaterial::kUseAll)}) {
                const std::wstring name = L"Plain" + std::to_wstring(++n);
                const XrDbObjectId source = addMaterial(name.c_str());
                {
                    XrDbObjectPointer<XrDbMaterial> m(source, XrDb::kForWrite);
                    fillBody(*m.get(), b.body);
                    plainFactor(*m.get(), b.body);
                    ASSERT_TRUE(mxml::set_velo_int(*m.get(), velo_item::kUnits, units));
                    ASSERT_EQ(m->setChannelFlags(channels), Xr::eOk);
                }
                expectFixed(source, name,
                            std::string(b.name) + ", no maps, units " + std::to_string(units) + ", channels " +
                                std::to_string(channels),
                            units == 0 && channels == 0);
            }
        }
    }
    for (const MapCase& c : kMaps) {
        for (const BodyCase& b : kBodies) {
            const int units = kUnits[n % std::size(kUnits)];
            const std::wstring name = L"Mapped" + std::to_wstring(++n);
            const XrDbObjectId source = addMaterial(name.c_str());
            {
                XrDbObjectPointer<XrDbMaterial> m(source, XrDb::kForWrite);
                fillBody(*m.get(), b.body);
                plainFactor(*m.get(), b.body);
                putMap(*m.get(), c.channel, mapOf(c));
                ASSERT_TRUE(mxml::set_velo_int(*m.get(), velo_item::kUnits, units));
                // every channel flag on, whether or not its map travels
                ASSERT_EQ(m->setChannelFlags(c.enabled ? XrDbMaterial::kUseAll : 0), Xr::eOk);
            }
            expectFixed(source, name, std::string(c.name) + ", " + b.name + ", units " + std::to_string(units),
                        false);
            const std::wstring settledName = L"Settled" + std::to_wstring(n);
            const XrDbObjectId settledSource = addMaterial(settledName.c_str());
            {
                XrDbObjectPointer<XrDbMaterial> m(settledSource, XrDb::kForWrite);
                fillBody(*m.get(), b.body);
                plainFactor(*m.get(), b.body);
                putMap(*m.get(), c.channel, mapOf(c));
                // the flag of the map's own channel alone, and a unit only where an entry travels
                ASSERT_TRUE(mxml::set_velo_int(*m.get(), velo_item::kUnits, c.source == kScene ? 0 : units));
                ASSERT_EQ(m->setChannelFlags(c.enabled && c.source != kScene ? rowOf(c.channel).flag : 0), Xr::eOk);
            }
            expectFixed(settledSource, settledName, std::string(c.name) + ", " + b.name + ", settled", true);
        }
    }
}

}  // namespace
