// The material's channels and values: what is set reads back, refused values change nothing,
// a material of the drawing changes only while open for write, and the two data blocks.
#include <cmath>
#include <cstring>

#include "db/objects/XrDbObject.h"
#include "material_testing.h"

namespace {

// Gives the source, texture, blend factor and mapper each a chosen value, so that a channel which
// loses one of them on the way can be noticed when the maps are compared. The texture is a local
// that ends with this call, so the returned map must not depend on it; a test below reads the file
// name from such a map.
XrGiMaterialMap imageMap(const wchar_t* file, double blend) {
    XrGiMaterialMap map;
    map.setSource(XrGiMaterialMap::kFile);
    XrGiImageFileTexture texture(file);
    map.setTexture(&texture);
    map.setBlendFactor(blend);
    XrGiMapper mapper;
    mapper.setProjection(XrGiMapper::kBox);
    mapper.setUTiling(XrGiMapper::kMirror);
    mapper.setVTiling(XrGiMapper::kCrop);
    mapper.setAutoTransform(XrGiMapper::kObject);
    mapper.setTransform(XrGeMatrix3d::scaling(2.0, XrGePoint3d::kOrigin));
    map.setMapper(mapper);
    return map;
}

// The factor is set after the colour is built, since the constructor used here takes the colour
// alone.
XrGiMaterialColor overridden(std::uint8_t r, std::uint8_t g, std::uint8_t b, double factor) {
    XrGiMaterialColor c(rgb(r, g, b));
    c.setFactor(factor);
    return c;
}

TEST(Material, EveryChannelReadsBackWhatWasSet) {
    // This material belongs to no drawing, so its setters work without a write open.
    XrDbMaterial m;
    ASSERT_EQ(m.setDescription(L"Red clay"), Xr::eOk);
    ASSERT_EQ(m.setMode(XrDbMaterial::kAdvanced), Xr::eOk);
    ASSERT_EQ(m.setIlluminationModel(1), Xr::eOk);
    ASSERT_EQ(m.setChannelFlags(XrDbMaterial::kUseDiffuse | XrDbMaterial::kUseBump), Xr::eOk);
    // The colours, file names and blend factors differ from channel to channel, so a setter or
    // getter that reaches the wrong channel gives a mismatch.
    const XrGiMaterialColor ambient = overridden(10, 20, 30, 0.5);
    const XrGiMaterialColor diffuse = overridden(200, 50, 25, 0.75);
    const XrGiMaterialColor specular = overridden(255, 255, 255, 1.0);
    const XrGiMaterialMap d = imageMap(L"clay.png", 0.8), s = imageMap(L"shine.png", 0.1),
                          r = imageMap(L"sky.jpg", 0.3), o = imageMap(L"holes.png", 0.6),
                          b = imageMap(L"bumps.png", 0.75), f = imageMap(L"glass.png", 0.2);
    ASSERT_EQ(m.setAmbient(ambient), Xr::eOk);
    ASSERT_EQ(m.setDiffuse(diffuse, d), Xr::eOk);
    ASSERT_EQ(m.setSpecular(specular, s, 0.25), Xr::eOk);
    ASSERT_EQ(m.setReflection(r), Xr::eOk);
    ASSERT_EQ(m.setOpacity(0.75, o), Xr::eOk);
    ASSERT_EQ(m.setBump(b), Xr::eOk);
    ASSERT_EQ(m.setRefraction(1.5, f), Xr::eOk);

    EXPECT_EQ(m.description(), L"Red clay");
    EXPECT_EQ(m.mode(), XrDbMaterial::kAdvanced);
    EXPECT_EQ(m.illuminationModel(), 1);
    EXPECT_EQ(m.channelFlags(), std::uint32_t(XrDbMaterial::kUseDiffuse | XrDbMaterial::kUseBump));
    XrGiMaterialColor color;
    XrGiMaterialMap map;
    // These three are reused for each getter. That still catches a getter which writes nothing,
    // because neighbouring channels differ: value, for example, must go from 0.25 to 0.75 to 1.5.
    double value = 0;
    m.ambient(color);
    EXPECT_EQ(color, ambient);
    m.diffuse(color, map);
    EXPECT_EQ(color, diffuse);
    EXPECT_EQ(map, d);
    m.specular(color, map, value);
    EXPECT_EQ(color, specular);
    EXPECT_EQ(map, s);
    EXPECT_EQ(value, 0.25);
    m.reflection(map);
    EXPECT_EQ(map, r);
    m.opacity(value, map);
    EXPECT_EQ(value, 0.75);
    EXPECT_EQ(map, o);
    m.bump(map);
    EXPECT_EQ(map, b);
    // Guards the checks above: if the comparison called any two maps equal, they would all pass.
    EXPECT_NE(map, d) << "maps that differ compare unequal";
    m.refraction(value, map);
    EXPECT_EQ(value, 1.5);
    EXPECT_EQ(map, f);
    ASSERT_NE(map.texture(), nullptr);
    // The cast holds because imageMap put an XrGiImageFileTexture into this map.
    EXPECT_EQ(static_cast<const XrGiImageFileTexture*>(map.texture())->sourceFileName(), L"glass.png");
}

// One row ties a setter to its getter through member pointers, with a value the setter must take
// and one it must refuse.
struct ScalarCase {
    const char* what;
    Xr::ErrorStatus (XrDbMaterial::*set)(double);
    double (XrDbMaterial::*get)() const;
    double good, refused;
};

// The values bracket the limits and do not state them: colour bleed takes 150 and refuses 1001, so
// its upper limit lies somewhere between. NAN compares false with every number, so a range check
// written as "below low or above high" would let it through.
const ScalarCase kScalars[] = {
    {"translucence", &XrDbMaterial::setTranslucence, &XrDbMaterial::translucence, 0.4, 1.5},
    {"self-illumination", &XrDbMaterial::setSelfIllumination, &XrDbMaterial::selfIllumination, 0.3, -0.1},
    {"colour factor", &XrDbMaterial::setColorFactor, &XrDbMaterial::colorFactor, 0.6, 2.0},
    {"luminance", &XrDbMaterial::setLuminance, &XrDbMaterial::luminance, 1500.0, -1.0},
    {"colour bleed", &XrDbMaterial::setColorBleedScale, &XrDbMaterial::colorBleedScale, 150.0, 1001.0},
    {"indirect bump", &XrDbMaterial::setIndirectBumpScale, &XrDbMaterial::indirectBumpScale, 0.0, -5.0},
    {"reflectance", &XrDbMaterial::setReflectanceScale, &XrDbMaterial::reflectanceScale, 250.0, HUGE_VAL},
    {"transmittance", &XrDbMaterial::setTransmittanceScale, &XrDbMaterial::transmittanceScale, 75.0, NAN},
};

TEST(Material, ScalarValuesTakeTheirRangeAndRefuseTheRest) {
    for (const ScalarCase& c : kScalars) {
        SCOPED_TRACE(c.what);
        // A new material for each row keeps one setter's effect out of the next row.
        XrDbMaterial m;
        ASSERT_EQ((m.*c.set)(c.good), Xr::eOk);
        EXPECT_EQ((m.*c.get)(), c.good);
        EXPECT_EQ((m.*c.set)(c.refused), Xr::eInvalidInput);
        // The refused value must not have been stored: translucence still reads 0.4 after 1.5 was
        // turned down.
        EXPECT_EQ((m.*c.get)(), c.good);
    }
    XrDbMaterial m;
    // These two take a mode and a flag, not a double, so they do not fit the table.
    EXPECT_EQ(m.setLuminanceMode(XrDbMaterial::kLuminance), Xr::eOk);
    EXPECT_EQ(m.luminanceMode(), XrDbMaterial::kLuminance);
    EXPECT_EQ(m.setTwoSided(false), Xr::eOk);
    EXPECT_FALSE(m.twoSided());
}

TEST(Material, RefusedChannelsLeaveTheMaterialAsItWas) {
    XrDbMaterial m;
    XrGiMaterialColor before;
    XrGiMaterialMap beforeMap;
    m.diffuse(before, beforeMap);
    // The colour passed with this map is acceptable and only the blend factor of 1.5 is not. The
    // setter has to check both before it stores either, or the diffuse colour read back below
    // would have changed.
    XrGiMaterialMap tooStrong = imageMap(L"a.png", 1.5);
    EXPECT_EQ(m.setDiffuse(overridden(1, 2, 3, 1.0), tooStrong), Xr::eInvalidInput);
    XrGiMaterialMap badSource;
    badSource.setSource(7);
    EXPECT_EQ(m.setBump(badSource), Xr::eInvalidInput);
    EXPECT_EQ(m.setSpecular(before, beforeMap, 1.2), Xr::eInvalidInput);
    EXPECT_EQ(m.setOpacity(-0.5, beforeMap), Xr::eInvalidInput);
    // 0.5 is refused here while 1.5 was taken in the channel test, so the lower limit of
    // refraction lies between them.
    EXPECT_EQ(m.setRefraction(0.5, beforeMap), Xr::eInvalidInput);
    EXPECT_EQ(m.setChannelFlags(0x100), Xr::eInvalidInput);
    XrGiMaterialColor after;
    XrGiMaterialMap afterMap;
    m.diffuse(after, afterMap);
    EXPECT_EQ(after, before);
    EXPECT_EQ(afterMap, beforeMap);
    double opacity = 0;
    m.opacity(opacity, afterMap);
    // 1.0 is the opacity of a new material, so the refused -0.5 left no trace.
    EXPECT_EQ(opacity, 1.0);
}

TEST(Material, AMaterialOfTheDrawingChangesOnlyWhileOpenForWrite) {
    XrDbDatabase db;
    const XrDbObjectId id = addMaterial(db, L"Brick");
    XrDbObjectPointer<XrDbMaterial> m(id, XrDb::kForRead);
    EXPECT_EQ(m->setDescription(L"x"), Xr::eNotOpenForWrite);
    // "Stone" is a valid name that no other material holds, so the read open is the only reason to
    // refuse it.
    EXPECT_EQ(m->setName(L"Stone"), Xr::eNotOpenForWrite);
    EXPECT_EQ(m->setTranslucence(0.5), Xr::eNotOpenForWrite);
    EXPECT_EQ(m->setBump(XrGiMaterialMap::kNull), Xr::eNotOpenForWrite);
    EXPECT_EQ(xrdbSetMaterialBlob(m.get(), "ab", 2, nullptr, 0, L"n"), Xr::eNotOpenForWrite);
    EXPECT_EQ(m->description(), L"");
}

TEST(MaterialBlob, BothBlocksAndTheNameComeBackAsCopies) {
    XrDbMaterial m;
    // sizeof counts the terminator of each array, so the blocks are 12 and 4 bytes long.
    const char first[] = "first block", second[] = "2nd";
    ASSERT_EQ(xrdbSetMaterialBlob(&m, first, sizeof first, second, sizeof second, L"Library"), Xr::eOk);
    void* data = nullptr;
    long size = 0;
    wchar_t* name = nullptr;
    ASSERT_EQ(xrdbGetMaterialBlob(&m, 0, &data, &size, &name), Xr::eOk);
    EXPECT_EQ(size, long(sizeof first));
    EXPECT_EQ(std::memcmp(data, first, sizeof first), 0);
    // A different address shows that the caller got a block of its own, which it must release with
    // xrHeapFree, as it must the name.
    EXPECT_NE(data, static_cast<const void*>(first));
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, L"Library");
    xrHeapFree(data);
    xrHeapFree(name);
    // The name argument can be left out, and then there is only the block to free.
    ASSERT_EQ(xrdbGetMaterialBlob(&m, 1, &data, &size), Xr::eOk);
    EXPECT_EQ(size, long(sizeof second));
    EXPECT_EQ(std::memcmp(data, second, sizeof second), 0);
    xrHeapFree(data);

    // The first block alone: the second goes.
    ASSERT_EQ(xrdbSetMaterialBlob(&m, first, 4, nullptr, 0, L"Other"), Xr::eOk);
    EXPECT_EQ(xrdbGetMaterialBlob(&m, 1, &data, &size), Xr::eKeyNotFound);
    // data still held the address freed above, so the failed call must have set it to null.
    // Otherwise a caller that frees it regardless would free it twice.
    EXPECT_EQ(data, nullptr);
    ASSERT_EQ(xrdbGetMaterialBlob(&m, 0, &data, &size), Xr::eOk);
    EXPECT_EQ(size, 4);
    xrHeapFree(data);
}

TEST(MaterialBlob, AnEmptyFirstBlockIsThereAndNoFirstBlockClearsBoth) {
    XrDbMaterial m;
    // A made-up address and size, never followed, show whether a failed call clears its outputs.
    void* data = reinterpret_cast<void*>(1);
    long size = 9;
    EXPECT_EQ(xrdbGetMaterialBlob(&m, 0, &data, &size), Xr::eKeyNotFound) << "a new material has none";
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(size, 0);
    // A pointer that is not null with size 0 stores an empty block. Reading it gives eOk with size
    // 0, while a block that is not there gives eKeyNotFound.
    ASSERT_EQ(xrdbSetMaterialBlob(&m, "", 0, nullptr, 0, L"Empty"), Xr::eOk);
    ASSERT_EQ(xrdbGetMaterialBlob(&m, 0, &data, &size), Xr::eOk);
    EXPECT_EQ(size, 0) << "an empty block the exporter must refuse";
    EXPECT_EQ(data, nullptr);
    // Without a first block the second is not kept either, although a valid one is passed, and the
    // call still succeeds.
    ASSERT_EQ(xrdbSetMaterialBlob(&m, nullptr, 0, "x", 1, L"n"), Xr::eOk);
    EXPECT_EQ(xrdbGetMaterialBlob(&m, 0, &data, &size), Xr::eKeyNotFound);
    EXPECT_EQ(xrdbGetMaterialBlob(&m, 1, &data, &size), Xr::eKeyNotFound);

    // A null block may not claim a size, a size may not be negative, and the block index is 0 or
    // 1.
    EXPECT_EQ(xrdbSetMaterialBlob(&m, nullptr, 4, nullptr, 0, nullptr), Xr::eInvalidInput);
    EXPECT_EQ(xrdbSetMaterialBlob(&m, "ab", -1, nullptr, 0, nullptr), Xr::eInvalidInput);
    EXPECT_EQ(xrdbGetMaterialBlob(&m, 2, &data, &size), Xr::eInvalidInput);
    EXPECT_EQ(xrdbGetMaterialBlob(nullptr, 0, &data, &size), Xr::eInvalidInput);
}

}  // namespace

namespace {

TEST(MaterialBlob, OutOfMemoryHandsOutNothingAndLeaksNothing) {
    XrDbMaterial m;
    ASSERT_EQ(xrdbSetMaterialBlob(&m, "abc", 3, nullptr, 0, L"Library"), Xr::eOk);
    for (int failAfter : {0, 1}) {  // the block's copy, then the name's
        SCOPED_TRACE(failAfter);
        // Counted before the failing call, so that the comparison at the end covers just what that
        // call allocated.
        const long blocks = xrHeapBlockCount();
        void* data = nullptr;
        long size = 0;
        wchar_t* name = nullptr;
        // With 0 the first allocation fails and nothing has to be undone. With 1 the block's copy
        // already exists when the name's fails, so it has to be freed before the call returns.
        xrHeapFailAfter(failAfter);
        EXPECT_EQ(xrdbGetMaterialBlob(&m, 0, &data, &size, &name), Xr::eOutOfMemory);
        // Ends the forced failure before the checks, so that it cannot reach later allocations.
        xrHeapFailAfter(-1);
        EXPECT_EQ(data, nullptr);
        EXPECT_EQ(name, nullptr);
        EXPECT_EQ(xrHeapBlockCount(), blocks);
    }
}

}  // namespace
