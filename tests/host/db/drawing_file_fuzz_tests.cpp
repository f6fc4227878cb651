// Drawing files changed at random (a fixed seed, so a failure repeats): each is refused whole or
// read as a drawing that holds only finite values and saves as a fixed point.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>
#include <string>

#include "db/cameras/XrDbCamera.h"
#include "db/cameras/XrDbImpCamera.h"
#include "db/cameras/XrDbViewTableRecord.h"
#include "db/entities/XrDb3dSolid.h"
#include "db/entities/XrDbLine.h"
#include "db/xdata/XrDbRegAppTable.h"
#include "db/xdata/XrResbuf.h"
#include "drawing_file_testing.h"
#include "ed/XrEdResbuf.h"
#include "hostdb_testing.h"
#include "material_testing.h"

namespace {

using drawingfile::Bytes;

bool finiteLight(const XrDbLight& l) {
    const XrGiShadowParameters& s = l.shadowParameters();
    const double values[] = {l.intensity(), l.lightAttenuation().startLimit(), l.lightAttenuation().endLimit(),
                             l.hotspot(), l.falloff(), l.physicalIntensity(), l.lampColorTemp(),
                             l.lampColorRGB().red, l.lampColorRGB().green, l.lampColorRGB().blue,
                             l.webRotation().x, l.webRotation().y, l.webRotation().z, l.illuminanceDistance(),
                             s.extendedLightRadius(), s.extendedLightLength(), s.extendedLightWidth()};
    // Infinities and NaN have to be tested for explicitly: a NaN makes every ordered comparison
    // false, so a range check could let it through.
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return l.position().isFinite() && l.targetLocation().isFinite();
}

bool finiteView(const XrDbViewTableRecord& v) {
    for (double d : {v.lensLength(), v.height(), v.width(), v.viewTwist(), v.frontClipDistance(), v.backClipDistance()})
        if (!std::isfinite(d)) return false;
    return v.target().isFinite() && v.viewDirection().isFinite();
}

bool finiteXData(const XrDbObject& obj) {
    // The result is collected instead of returned early, because the chain is the caller's to free
    // and has to reach xrutRelRb below whatever is found.
    bool all = true;
    resbuf* chain = obj.xData();
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
        // Groups 1040 to 1042 carry one real and 1010 to 1013 a point. The member of the union to
        // read depends on this code, so other groups are passed over.
        if (rb->restype >= 1040 && rb->restype <= 1042) all = all && std::isfinite(rb->resval.rreal);
        if (rb->restype >= 1010 && rb->restype <= 1013)
            all = all && XrGePoint3d(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]).isFinite();
    }
    if (chain) xrutRelRb(chain);
    return all;
}

// The real values of the lights, lines, solids and views, and every object's extended data.
bool everyValueFinite(const XrDbDatabase& db) {
    for (XrDbObjectId id : drawingfile::everyHandle(db)) {
        // Erased objects are opened as well, and an object that does not open counts as a failure,
        // so nothing behind a handle goes unchecked.
        XrDbObjectPointer<XrDbObject> obj(id, XrDb::kForRead, true);
        if (!obj) return false;
        if (!finiteXData(*obj.get())) return false;
        // The casts are not exclusive: a light is an entity too, so it passes through both the
        // linetype scale check and its own.
        if (auto* e = xrrxCast<XrDbEntity>(obj.get()); e && !std::isfinite(e->linetypeScale())) return false;
        if (auto* l = xrrxCast<XrDbLight>(obj.get()); l && !finiteLight(*l)) return false;
        if (auto* l = xrrxCast<XrDbLine>(obj.get()); l && !(l->startPoint().isFinite() && l->endPoint().isFinite()))
            return false;
        if (auto* v = xrrxCast<XrDbViewTableRecord>(obj.get()); v && !finiteView(*v)) return false;
        if (auto* s = xrrxCast<XrDb3dSolid>(obj.get()))
            for (const XrGePoint3d& p : s->body().vertices())
                if (!p.isFinite()) return false;
    }
    return true;
}

// A spot light with extended data, a line, a box, a camera with its view and a material with a
// procedural map: values off their defaults.
void buildFixture(XrDbDatabase& db) {
    // Registered before the light's extended data refers to the name.
    ASSERT_EQ(xrdbRegApp(&db, L"XR_APP"), Xr::eOk);
    const XrDbObjectId light = addLight(db, L"Spot");
    ASSERT_EQ(changeLight(light, [](XrDbLight& l) {
                  // The initializer list runs every setter from left to right, and the loop then
                  // returns the first failure, so one refused value makes the whole change fail.
                  const Xr::ErrorStatus all[] = {
                      l.setLightType(XrDbLight::kSpotLight), l.setPosition({1.5, -2.25, 3}),
                      l.setTargetLocation({0.5, 0.75, -1}), l.setHotspotAndFalloff(0.25, 0.5), l.setIntensity(2.5),
                      l.setLightAttenuation({2, true, 0.5, 12.5}), l.setLampColorRGB({0.25, 0.5, 0.75}),
                      l.setWebRotation({10, 20, 30}), l.setIlluminanceDistance(3.5)};
                  for (Xr::ErrorStatus es : all)
                      if (es != Xr::eOk) return es;
                  // The chain is built from its end, since each node needs the address of the
                  // next. Read from app it gives the application name, then the real 0.125, then
                  // the point (7.5, -8, 9).
                  resbuf point{nullptr, 1010, {}};
                  point.resval.rpoint[0] = 7.5, point.resval.rpoint[1] = -8, point.resval.rpoint[2] = 9;
                  resbuf real{&point, 1040, {}};
                  real.resval.rreal = 0.125;
                  resbuf app{&real, 1001, {}};
                  app.resval.rstring = const_cast<wchar_t*>(L"XR_APP");
                  return l.setXData(&app);
              }),
              Xr::eOk);
    appendToModelSpace(db, new XrDbLine({1, 2, 3}, {-4, 5.5, 6.25}));
    auto* box = new XrDb3dSolid;
    ASSERT_EQ(box->createBox(1.5, 2, 2.5), Xr::eOk);
    appendToModelSpace(db, box);
    auto* camera = new XrDbCamera;
    {
        XrDbObjectPointer<XrDbViewTableRecord> view(camera->view(), XrDb::kForWrite);
        ASSERT_EQ(view->setName(L"Front"), Xr::eOk);
        ASSERT_EQ(view->setTarget({1, 2, 3}), Xr::eOk);
        ASSERT_EQ(view->setLensLength(35.5), Xr::eOk);
        ASSERT_EQ(view->setFrontClipDistance(2.5), Xr::eOk);
    }
    {
        XrDbObjectPointer<XrDbBlockTableRecord> modelSpace(db.modelSpaceId(), XrDb::kForWrite);
        XrDbObjectId id;
        ASSERT_EQ(XrDbImpCamera::appendCamera(camera, modelSpace.get(), &id), Xr::eOk);
    }
    const XrDbObjectId brick = addMaterial(db, L"Brick");
    XrDbObjectPointer<XrDbMaterial> material(brick, XrDb::kForWrite);
    ASSERT_TRUE(material);
    // A nested table of named values puts strings and counts of variable length into the file,
    // which gives the changes below more structure to hit.
    XrGiVariant tree = XrGiVariant::table();
    tree.setElem(L"scale", XrGiVariant(2.5));
    tree.setElem(L"name", XrGiVariant(L"checker"));
    XrGiGenericTexture generic;
    generic.setDefinition(tree);
    XrGiMaterialMap map;
    map.setSource(XrGiMaterialMap::kProcedural);
    map.setTexture(&generic);
    map.setBlendFactor(0.75);
    XrGiMapper mapper;
    // A turn about an axis that misses the origin fills both the rotation and the translation part
    // of the matrix.
    mapper.setTransform(XrGeMatrix3d::rotation(0.5, XrGeVector3d(0, 0, 1), XrGePoint3d(1, 2, 3)));
    map.setMapper(mapper);
    XrGiMaterialColor color(rgb(200, 100, 50));
    color.setFactor(0.5);
    ASSERT_EQ(material->setDiffuse(color, map), Xr::eOk);
    ASSERT_EQ(material->setOpacity(0.5, XrGiMaterialMap::kNull), Xr::eOk);
}

// One change to the body of a file: bits, bytes, a double or a count planted, bytes cut or
// repeated; the header is made good again, so that the change meets the contents' checks.
Bytes mutate(const Bytes& file, std::mt19937& rng) {
    // The first four are not finite and must not come through a read. The rest are finite
    // extremes: 1e308 is a legal value, but doubling it overflows.
    static const double kDoubles[] = {std::numeric_limits<double>::quiet_NaN(),
                                      std::numeric_limits<double>::signaling_NaN(),
                                      std::numeric_limits<double>::infinity(),
                                      -std::numeric_limits<double>::infinity(),
                                      -0.0,
                                      1e308,
                                      -1e308,
                                      std::numeric_limits<double>::denorm_min()};
    // Small counts, the limits of signed and unsigned 32-bit numbers, and sizes far beyond what
    // the file holds.
    static const std::uint32_t kCounts[] = {0, 1, 2, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0x8001, 0x10000, 1u << 22};
    static const unsigned char kBytes[] = {0x00, 0x01, 0x7F, 0x80, 0xFF};
    Bytes b = file;
    // The first 24 bytes are left out of the draw, as the header is rebuilt at the end. In a file
    // of 1024 bytes the body is 1000 and the position falls between 24 and 1023.
    const std::size_t body = b.size() - 24;
    const std::size_t at = 24 + rng() % body;
    switch (rng() % 6) {
    // Flips a single bit, so this case always alters the file; planting a byte may happen to write
    // the value already there.
    case 0: b[at] ^= static_cast<unsigned char>(1u << (rng() % 8)); break;
    case 1: b[at] = kBytes[rng() % std::size(kBytes)]; break;
    case 2:
        // Written when all 8 bytes fit before the end; otherwise the file stays as it is. memcpy
        // is used because the position need not be aligned for a double.
        if (at + 8 <= b.size()) std::memcpy(b.data() + at, &kDoubles[rng() % std::size(kDoubles)], 8);
        break;
    case 3:
        if (at + 4 <= b.size()) {
            const std::uint32_t v = kCounts[rng() % std::size(kCounts)];
            // Lowest byte first, whatever the byte order of the machine.
            for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
        }
        break;
    // Cuts 1 to 16 bytes, stopping at the end: at 1020 of 1024 with 11 bytes drawn, the last 4 go.
    case 4: b.erase(b.begin() + at, b.begin() + std::min(b.size(), at + 1 + rng() % 16)); break;
    default: {
        const std::size_t n = std::min(b.size() - at, std::size_t(1 + rng() % 16));
        // Copied out first, because the insertion moves the bytes it would otherwise be reading
        // from.
        const Bytes copy(b.begin() + at, b.begin() + at + n);
        b.insert(b.begin() + at, copy.begin(), copy.end());
    }
    }
    drawingfile::fixHeader(b);
    return b;
}

TEST(DrawingFileFuzz, EveryChangedFileIsRefusedWholeOrReadsFiniteAndSavesAsAFixedPoint) {
    const std::wstring input = drawingfile::tempPath(L"fuzz_in.xrdraw"), first = drawingfile::tempPath(L"fuzz_1.xrdraw"),
                       second = drawingfile::tempPath(L"fuzz_2.xrdraw");
    Bytes original;
    {
        XrDbDatabase db;
        // A fatal assertion inside buildFixture returns from that function alone; this wrapper
        // makes it end the test as well.
        ASSERT_NO_FATAL_FAILURE(buildFixture(db));
        ASSERT_EQ(db.saveAs(input.c_str()), Xr::eOk);
        original = drawingfile::readBytes(input);
        // Shows that the fixture starts out finite, so a value that is not finite later must come
        // from a change.
        ASSERT_TRUE(everyValueFinite(db));
    }
    // The standard fixes mt19937's output for a given seed. Taking remainders of it directly,
    // without a library distribution, keeps the sequence of draws the same between standard
    // libraries.
    std::mt19937 rng(20270104);
    int read = 0, refused = 0;
    for (int n = 0; n < 3000; ++n) {
        // Each input starts from the original bytes, so changes do not pile up and a failing
        // number stands for one change.
        const Bytes changed = mutate(original, rng);
        drawingfile::writeBytes(input, changed);
        XrDbDatabase db(false, true);
        const Xr::ErrorStatus es = db.readDwgFile(input.c_str());
        SCOPED_TRACE(testing::Message() << "input " << n);
        if (es != Xr::eOk) {
            ++refused;
            // Damage may be reported as bad contents or, when a planted count asks for too much,
            // as lack of memory. Any other status fails the test.
            EXPECT_TRUE(es == Xr::eFileContents || es == Xr::eOutOfMemory) << es;
            // Refused whole means that nothing read before the error remains: no handles, no model
            // space and no file name.
            EXPECT_TRUE(drawingfile::everyHandle(db).empty());
            EXPECT_TRUE(db.modelSpaceId().isNull());
            EXPECT_TRUE(db.filename().empty());
            continue;
        }
        ++read;
        EXPECT_TRUE(everyValueFinite(db));
        ASSERT_EQ(db.saveAs(first.c_str()), Xr::eOk) << "what reads saves";
        XrDbDatabase again(false, true);
        ASSERT_EQ(again.readDwgFile(first.c_str()), Xr::eOk);
        ASSERT_EQ(again.saveAs(second.c_str()), Xr::eOk);
        // The comparison is between the two saved files, not with the changed input, which need
        // not be laid out as the program itself would write it. What the program wrote once it
        // must write again byte for byte.
        ASSERT_EQ(drawingfile::readBytes(first), drawingfile::readBytes(second)) << "save, read and save again";
    }
    for (const std::wstring& f : {input, first, second}) DeleteFileW(f.c_str());
    // Both roads were taken, or the changes were too tame or too wild to tell anything.
    EXPECT_GT(read, 100);
    EXPECT_GT(refused, 100);
    std::printf("drawing file fuzz: %d read, %d refused\n", read, refused);
}

}  // namespace
