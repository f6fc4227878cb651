// Drawing files in the host's own format: a lossless round trip of every kind and field, and
// files that are refused whole.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "db/entities/XrDb3dSolid.h"
#include "db/entities/XrDbLine.h"
#include "drawing_file_testing.h"
#include "hostdb_testing.h"

namespace {

using drawingfile::Bytes;
using drawingfile::everyHandle;
using drawingfile::fixChecksum;
using drawingfile::readBytes;
using drawingfile::writeBytes;

// The caller owns the returned light until it appends it to a drawing. The same name and shift
// give the same values, so ReadBackAfterTheDatabaseIsGone can build its expected light afresh.
// Another shift moves at least one value in several groups of fields, so two lights swapped in a
// file would not compare equal. A null name leaves the light unnamed.
XrDbLight* lightWithEveryField(const wchar_t* name, double shift) {
    auto* l = new XrDbLight;
    if (name) {
        EXPECT_EQ(l->setName(name), Xr::eOk);
    }
    // The entity colour is an RGB with names and the light colour a plain index, so both forms of
    // colour pass through the file.
    XrCmColor entityColor;
    entityColor.setRGB(10, 20, 30);
    entityColor.setNames(L"Teal", L"Book A");
    XrCmColor lightColor;
    lightColor.setColorIndex(42);
    XrGiShadowParameters shadow;
    shadow.setShadowsOn(false);
    EXPECT_TRUE(shadow.setShadowType(XrGiShadowParameters::kAreaSampled));
    EXPECT_TRUE(shadow.setShadowMapSize(1024));
    EXPECT_TRUE(shadow.setShadowMapSoftness(7));
    EXPECT_TRUE(shadow.setShadowSamples(99));
    shadow.setShapeVisibility(true);
    EXPECT_TRUE(shadow.setExtendedLightShape(XrGiShadowParameters::kCylinder));
    EXPECT_TRUE(shadow.setExtendedLightRadius(0.125 + shift));
    EXPECT_TRUE(shadow.setExtendedLightLength(2.5));
    // A third has no exact binary form, so a writer that went through a shorter number or through
    // text with too few digits would fail the exact comparison later.
    EXPECT_TRUE(shadow.setExtendedLightWidth(1.0 / 3.0));
    // The setters run in the order listed, since a braced list is evaluated left to right. The
    // light is in no drawing yet, so a layer name is taken without a layer table to look it up in.
    const Xr::ErrorStatus all[] = {
        l->setLayer(L"Lamps"), l->setColor(entityColor), l->setLinetype(L"Dashed"), l->setLinetypeScale(0.1 + shift),
        l->setVisibility(false), l->setLineWeight(35), l->setPlotStyleName(L"Style 2"), l->setMaterial(L"Glass"),
        l->setTransparency(L"45"), l->setLightType(XrDbLight::kWebLight), l->setOn(false), l->setPlottable(true),
        l->setLightColor(lightColor), l->setIntensity(2.75 + shift),
        l->setLightAttenuation(XrGiLightAttenuation(XrGiLightAttenuation::kInverseSquare, true, 0.3, 33.0)),
        l->setPosition(XrGePoint3d(1.1 + shift, -2.2, 3.3)), l->setTargetLocation(XrGePoint3d(4.4, 5.5, -6.6)),
        l->setHotspotAndFalloff(0.1, 0.2 + shift), l->setHasTarget(true), l->setGlyphDisplay(XrDbLight::kGlyphDisplayOff),
        l->setShadowParameters(shadow), l->setPhysicalIntensity(1234.5 + shift),
        l->setPhysicalIntensityMethod(XrDbLight::kIlluminance), l->setLampColorType(XrDbLight::kPreset),
        l->setLampColorTemp(6500.25), l->setLampColorPreset(5), l->setLampColorRGB({0.25, 0.5, 0.75 + shift}),
        l->setWebFile(L"C:\\webs\\wall wash \u00e9.ies"), l->setWebRotation(XrGeVector3d(10, 20.5, -30)),
        l->setIlluminanceDistance(2.0 + shift)};
    // A refused setter would leave its default in place, and the round trip would then pass
    // without having tested that field.
    for (Xr::ErrorStatus es : all) EXPECT_EQ(es, Xr::eOk);
    return l;
}

// Doubles are compared with ==, without a tolerance, because the format has to bring back the same
// value and not a near one.
void expectSameEntity(const XrDbEntity& a, const XrDbEntity& b) {
    EXPECT_EQ(a.layer(), b.layer());
    EXPECT_TRUE(a.color() == b.color());
    EXPECT_EQ(a.linetype(), b.linetype());
    EXPECT_EQ(a.linetypeScale(), b.linetypeScale());
    EXPECT_EQ(a.visible(), b.visible());
    EXPECT_EQ(a.lineWeight(), b.lineWeight());
    EXPECT_EQ(a.plotStyleName(), b.plotStyleName());
    EXPECT_EQ(a.material(), b.material());
    EXPECT_EQ(a.transparency(), b.transparency());
}

void expectSamePoint(const XrGePoint3d& a, const XrGePoint3d& b) {
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.z, b.z);
}

// Compares what the getters report, one field at a time, so a failure names the field. Handle,
// owner and database are left out: the expected light may be one that was never in a drawing. A
// field added to the light needs a line here and a value off its default in lightWithEveryField,
// or its loss in a file goes unseen.
void expectSameLight(const XrDbLight& a, const XrDbLight& b) {
    expectSameEntity(a, b);
    EXPECT_EQ(a.name(), b.name());
    EXPECT_EQ(a.lightType(), b.lightType());
    EXPECT_EQ(a.isOn(), b.isOn());
    EXPECT_EQ(a.isPlottable(), b.isPlottable());
    EXPECT_TRUE(a.lightColor() == b.lightColor());
    EXPECT_EQ(a.intensity(), b.intensity());
    EXPECT_EQ(a.lightAttenuation().attenuationType(), b.lightAttenuation().attenuationType());
    EXPECT_EQ(a.lightAttenuation().useLimits(), b.lightAttenuation().useLimits());
    EXPECT_EQ(a.lightAttenuation().startLimit(), b.lightAttenuation().startLimit());
    EXPECT_EQ(a.lightAttenuation().endLimit(), b.lightAttenuation().endLimit());
    expectSamePoint(a.position(), b.position());
    expectSamePoint(a.targetLocation(), b.targetLocation());
    EXPECT_EQ(a.hotspot(), b.hotspot());
    EXPECT_EQ(a.falloff(), b.falloff());
    EXPECT_EQ(a.hasTarget(), b.hasTarget());
    EXPECT_EQ(a.glyphDisplay(), b.glyphDisplay());
    const XrGiShadowParameters &s = a.shadowParameters(), &t = b.shadowParameters();
    EXPECT_EQ(s.shadowsOn(), t.shadowsOn());
    EXPECT_EQ(s.shadowType(), t.shadowType());
    EXPECT_EQ(s.shadowMapSize(), t.shadowMapSize());
    EXPECT_EQ(s.shadowMapSoftness(), t.shadowMapSoftness());
    EXPECT_EQ(s.shadowSamples(), t.shadowSamples());
    EXPECT_EQ(s.shapeVisibility(), t.shapeVisibility());
    EXPECT_EQ(s.extendedLightShape(), t.extendedLightShape());
    EXPECT_EQ(s.extendedLightRadius(), t.extendedLightRadius());
    EXPECT_EQ(s.extendedLightLength(), t.extendedLightLength());
    EXPECT_EQ(s.extendedLightWidth(), t.extendedLightWidth());
    EXPECT_EQ(a.physicalIntensity(), b.physicalIntensity());
    EXPECT_EQ(a.physicalIntensityMethod(), b.physicalIntensityMethod());
    EXPECT_EQ(a.lampColorType(), b.lampColorType());
    EXPECT_EQ(a.lampColorTemp(), b.lampColorTemp());
    EXPECT_EQ(a.lampColorPreset(), b.lampColorPreset());
    EXPECT_EQ(a.lampColorRGB().red, b.lampColorRGB().red);
    EXPECT_EQ(a.lampColorRGB().green, b.lampColorRGB().green);
    EXPECT_EQ(a.lampColorRGB().blue, b.lampColorRGB().blue);
    EXPECT_EQ(a.webFile(), b.webFile());
    EXPECT_EQ(a.webRotation().x, b.webRotation().x);
    EXPECT_EQ(a.webRotation().y, b.webRotation().y);
    EXPECT_EQ(a.webRotation().z, b.webRotation().z);
    EXPECT_EQ(a.illuminanceDistance(), b.illuminanceDistance());
}

// This is the state a refused read must leave behind: no objects, no model space and no file name.
// Layer 0 is still there and current, because a database built without default contents has it
// too. DefaultContentsOnlyWhenAskedFor holds a fresh one to the same checks.
void expectEmpty(const XrDbDatabase& db) {
    EXPECT_TRUE(everyHandle(db).empty());
    EXPECT_TRUE(db.modelSpaceId().isNull());
    EXPECT_EQ(db.layerNames(), std::vector<std::wstring>{L"0"});
    EXPECT_EQ(db.currentLayer(), L"0");
    EXPECT_TRUE(db.filename().empty());
}

// Tests write their files into one folder, made before each test and deleted with its contents
// after it, also when an ASSERT ended the test early.
class DrawingFile : public ::testing::Test {
protected:
    void SetUp() override { CreateDirectoryW(folder.c_str(), nullptr); }
    void TearDown() override {
        // The shell call takes a list of paths that ends with two nulls. The one appended here
        // ends the path, and the string's own terminator ends the list; without the first, the
        // call would read past the string.
        std::wstring from = folder + L'\0';
        SHFILEOPSTRUCTW op{};
        op.wFunc = FO_DELETE;
        op.pFrom = from.c_str();
        // Without this flag the shell could put up a dialog and hold up an unattended run.
        op.fFlags = FOF_NO_UI;
        SHFileOperationW(&op);
    }
    std::wstring path(const wchar_t* name) const { return folder + L"\\" + name; }

    // A small drawing with one light, saved; its bytes.
    Bytes smallFile(const std::wstring& file) {
        XrDbDatabase db;
        addLight(db, L"Lamp");
        EXPECT_EQ(db.saveAs(file.c_str()), Xr::eOk);
        return readBytes(file);
    }

    // Mode 1 is one the reader takes; RefusedPathsAndArguments shows 0 and 4 refused. The database
    // has to be a bare one, built with (false, true), since one with contents is not read into.
    Xr::ErrorStatus readInto(XrDbDatabase& db, const std::wstring& file) { return db.readDwgFile(file.c_str(), 1, false, nullptr); }

    // The names in the folder: a refused save leaves nothing beside its file.
    std::vector<std::wstring> names() const {
        std::vector<std::wstring> found;
        WIN32_FIND_DATAW data;
        const HANDLE h = FindFirstFileW((folder + L"\\*").c_str(), &data);
        // A folder that cannot be listed gives an empty list, which a caller expecting a file name
        // sees as a mismatch.
        if (h == INVALID_HANDLE_VALUE) return found;
        do {
            const std::wstring name = data.cFileName;
            // The folder's own entry and its parent's come with the listing and are not files of
            // the test.
            if (name != L"." && name != L"..") found.push_back(name);
        } while (FindNextFileW(h, &data));
        // A find handle is closed by FindClose, not by CloseHandle.
        FindClose(h);
        return found;
    }

    // Set when the fixture is built, so it is ready before SetUp creates the folder. GoogleTest
    // builds a new fixture for each test.
    const std::wstring folder = drawingfile::tempPath(L"drawing_file");
};

// Every kind and table, every field off its default; a second block, an erased light, an
// unnamed one, one whose target was reached by moving it; handles, owners and order kept.
TEST_F(DrawingFile, RoundTripKeepsEveryKindAndField) {
    const std::wstring file = path(L"every.xrdraw");
    XrDbDatabase db;
    ASSERT_EQ(db.addLayer(L"Lamps"), Xr::eOk);
    ASSERT_EQ(db.addLayer(L"Walls \u00fc"), Xr::eOk);
    // The name is given in another case on purpose: the table finds it without regard to case, and
    // the file must bring back the table's own spelling, "Walls" with a capital.
    ASSERT_EQ(db.setCurrentLayer(L"walls \u00fc"), Xr::eOk);
    auto* block = new XrDbBlockTableRecord;
    block->setName(L"Fixtures");
    XrDbObjectId blockId;
    ASSERT_EQ(db.addObject(blockId, block, XrDbObjectId()), Xr::eOk);
    // The shifts 0, 1 and 2 keep the three full lights apart, so values that ended up in the wrong
    // light would show.
    const XrDbObjectId first = appendToModelSpace(db, lightWithEveryField(L"Spot A", 0.0));
    const XrDbObjectId erased = appendToModelSpace(db, lightWithEveryField(L"Gone", 1.0));
    // Erasing marks the light but keeps it in the database with its handle, so the file has to
    // carry the erased state as well.
    ASSERT_EQ(changeLight(erased, [](XrDbLight& l) { return l.erase(); }), Xr::eOk);
    XrDbObjectId inBlock;
    {
        // The scope ends the write access to the block before the save reads it.
        XrDbObjectPointer<XrDbBlockTableRecord> record(blockId, XrDb::kForWrite);
        ASSERT_EQ(record->appendXrDbEntity(inBlock, lightWithEveryField(L"In block", 2.0)), Xr::eOk);
    }
    const XrDbObjectId unnamed = appendToModelSpace(db, new XrDbLight);
    ASSERT_EQ(changeLight(unnamed, [](XrDbLight& l) { return l.setPosition(l.targetLocation()); }), Xr::eOk);
    ASSERT_EQ(db.saveAs(file.c_str()), Xr::eOk);
    EXPECT_EQ(db.filename(), file);

    // The target is built without default contents; a plain XrDbDatabase already has its blocks
    // and would be refused with eNotApplicable.
    XrDbDatabase back(false, true);
    ASSERT_EQ(readInto(back, file), Xr::eOk);
    EXPECT_EQ(back.filename(), file);
    EXPECT_EQ(back.layerNames(), db.layerNames());
    EXPECT_EQ(back.currentLayer(), L"Walls \u00fc");
    // Objects are matched by handle, because an id belongs to one database while the handle is
    // what the file carries over.
    EXPECT_EQ(back.modelSpaceId().handle(), db.modelSpaceId().handle());
    const auto before = everyHandle(db), after = everyHandle(back);
    // The loop indexes both lists with i, so a difference in size has to stop the test here.
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(i);
        // The last argument lets erased objects be opened too. Without it the light named Gone
        // could not be compared.
        XrDbObjectPointer<XrDbObject> a(before[i], XrDb::kForRead, true), b(after[i], XrDb::kForRead, true);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(b->database(), &back);
        EXPECT_EQ(b->handle(), a->handle());
        EXPECT_EQ(b->isA(), a->isA());
        EXPECT_EQ(b->isErased(), a->isErased());
        EXPECT_EQ(b->ownerId().handle(), a->ownerId().handle());
        if (auto* ra = xrrxCast<XrDbBlockTableRecord>(a.get())) {
            auto* rb = xrrxCast<XrDbBlockTableRecord>(b.get());
            EXPECT_EQ(rb->name(), ra->name());
            ASSERT_EQ(rb->entityIds().size(), ra->entityIds().size());
            // Each handle of the saved block is looked up in the new database and must stand at
            // the same place k. That proves the order of the entities, and that the ids lead into
            // the new database and not the old one.
            for (std::size_t k = 0; k < ra->entityIds().size(); ++k)
                EXPECT_EQ(back.idFromHandle(ra->entityIds()[k].handle()), rb->entityIds()[k]);
        }
        if (auto* la = xrrxCast<XrDbLight>(a.get())) {
            expectSameLight(*la, *xrrxCast<XrDbLight>(b.get()));
        }
    }
    // The name index is rebuilt: erased lights are not in it.
    EXPECT_EQ(back.lightNamed(L"spot a").handle(), first.handle());
    EXPECT_EQ(back.lightNamed(L"In Block").handle(), inBlock.handle());
    EXPECT_TRUE(back.lightNamed(L"Gone").isNull());
    // Three are Spot A, In block and the unnamed light; Gone is erased and not counted.
    EXPECT_EQ(back.objectsOfClass(XrDbLight::desc()).size(), 3u);
}

// The saving database is destroyed at the end of the inner scope and only the handle is kept as a
// number. The values compared afterwards can therefore come only from the file.
TEST_F(DrawingFile, ReadBackAfterTheDatabaseIsGone) {
    const std::wstring file = path(L"later.xrdraw");
    std::uint64_t handle = 0;
    {
        XrDbDatabase db;
        const XrDbObjectId id = appendToModelSpace(db, lightWithEveryField(L"Kept", 0.5));
        handle = id.handle();
        ASSERT_EQ(db.saveAs(file.c_str()), Xr::eOk);
    }
    // Reactors are not told of a read: its objects were in the drawing already.
    struct Counting : XrDbDatabaseReactor {
        int appended = 0;
        void objectAppended(const XrDbDatabase*, const XrDbObject*) override { ++appended; }
    } counting;
    XrDbDatabase::addGlobalReactor(&counting);
    XrDbDatabase back(false, true);
    // The status is held back and checked after the reactor is removed. An ASSERT that returned
    // earlier would leave the global list pointing at a local object that no longer exists.
    const Xr::ErrorStatus es = readInto(back, file);
    XrDbDatabase::removeGlobalReactor(&counting);
    ASSERT_EQ(es, Xr::eOk);
    EXPECT_EQ(counting.appended, 0);
    const XrDbObjectId id = back.lightNamed(L"Kept");
    EXPECT_EQ(id.handle(), handle);
    // Built from the same name and shift as the saved light. It belongs to no database, so the
    // test has to delete it.
    std::unique_ptr<XrDbLight> expected(lightWithEveryField(L"Kept", 0.5));
    XrDbObjectPointer<XrDbLight> light(id, XrDb::kForRead);
    ASSERT_TRUE(light);
    expectSameLight(*light.get(), *expected);
    // The model space lists it.
    XrDbObjectPointer<XrDbBlockTableRecord> modelSpace(back.modelSpaceId(), XrDb::kForRead);
    ASSERT_TRUE(modelSpace);
    EXPECT_EQ(modelSpace->entityIds(), std::vector<XrDbObjectId>{id});
}

// A drawing of several megabytes goes to the disk in pieces: its header still gives the body's
// length and the checksum of all of it, and every light comes back.
TEST_F(DrawingFile, ALargeDrawingKeepsItsLengthAndChecksum) {
    const std::wstring file = path(L"large.xrdraw");
    constexpr int kLights = 8000;
    {
        XrDbDatabase db;
        for (int i = 0; i < kLights; ++i) addLight(db, (L"Light " + std::to_wstring(i)).c_str());
        ASSERT_EQ(db.saveAs(file.c_str()), Xr::eOk);
    }
    const Bytes bytes = readBytes(file);
    // Makes sure the file is big enough to test writing in pieces: 3 << 20 is 3,145,728 bytes, a
    // little over 393 for each of the 8000 lights.
    ASSERT_GT(bytes.size(), 3u << 20);
    std::uint64_t length = 0;
    std::uint32_t crc = 0;
    // The header takes 24 bytes: the file mark in bytes 0 to 7, the version in 8 to 11, the length
    // of the body in 12 to 19 and its checksum in 20 to 23. The body starts at 24, and neither
    // number counts the header. The copy avoids reading an eight-byte number at offset 12, which
    // is not aligned for one.
    std::memcpy(&length, bytes.data() + 12, 8);
    std::memcpy(&crc, bytes.data() + 20, 4);
    EXPECT_EQ(length, bytes.size() - 24);
    EXPECT_EQ(crc, drawingfile::crc32(bytes.data() + 24, bytes.size() - 24));
    XrDbDatabase back(false, true);
    ASSERT_EQ(readInto(back, file), Xr::eOk);
    EXPECT_EQ(back.objectsOfClass(XrDbLight::desc()).size(), std::size_t(kLights));
    // Lights added one after the other have consecutive handles, so the last is 7999 above the
    // first. A handle dropped or given anew in a later piece would break the distance.
    EXPECT_EQ(back.lightNamed(L"Light 7999").handle(), back.lightNamed(L"Light 0").handle() + kLights - 1);
}

TEST_F(DrawingFile, ALineKeepsItsPointsAndItsPlaceBesideALight) {
    const std::wstring file = path(L"line.xrdraw");
    {
        XrDbDatabase db;
        ASSERT_EQ(db.addLayer(L"Walls"), Xr::eOk);
        auto* line = new XrDbLine(XrGePoint3d(1, 2, 3), XrGePoint3d(-4, 5.5, 0));
        ASSERT_EQ(line->setLayer(L"Walls"), Xr::eOk);
        appendToModelSpace(db, line);
        appendToModelSpace(db, lightWithEveryField(L"Lamp", 0.0));
        ASSERT_EQ(db.saveAs(file.c_str()), Xr::eOk);
    }
    XrDbDatabase back(false, true);
    ASSERT_EQ(readInto(back, file), Xr::eOk);
    XrDbObjectPointer<XrDbBlockTableRecord> modelSpace(back.modelSpaceId(), XrDb::kForRead);
    ASSERT_TRUE(modelSpace);
    // The line was appended first and the light second, and both places are indexed below, so the
    // count must be right before going on.
    ASSERT_EQ(modelSpace->entityIds().size(), 2u);
    XrDbObjectPointer<XrDbLine> line(modelSpace->entityIds()[0], XrDb::kForRead);
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->startPoint().isEqualTo(XrGePoint3d(1, 2, 3)));
    EXPECT_TRUE(line->endPoint().isEqualTo(XrGePoint3d(-4, 5.5, 0)));
    EXPECT_EQ(line->layer(), L"Walls");
    XrDbObjectPointer<XrDbLight> light(modelSpace->entityIds()[1], XrDb::kForRead);
    EXPECT_TRUE(light);
}

// Cuts the file at each length from 0 up to one byte short. Even a cut inside the header counts as
// truncated, because the bytes that are there still match. Five bytes of other text are refused as
// no drawing file instead, as RefusedPathsAndArguments shows, so the mark is judged on as much of
// it as there is.
TEST_F(DrawingFile, EveryTruncationIsRefusedWithNothingLoaded) {
    const std::wstring file = path(L"small.xrdraw"), cut = path(L"cut.xrdraw");
    const Bytes bytes = smallFile(file);
    // The file must be longer than its header, or no cut would fall in the body.
    ASSERT_GT(bytes.size(), 24u);
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        writeBytes(cut, Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n)));
        XrDbDatabase db(false, true);
        // Stops at the first length that goes wrong and prints it, rather than failing again for
        // each longer one.
        ASSERT_EQ(readInto(db, cut), Xr::eFileTruncated) << n;
        expectEmpty(db);
    }
}

// A flipped byte is refused by the check that covers it; nothing is loaded.
TEST_F(DrawingFile, FlippedBytesAreRefusedByTheirCheck) {
    const std::wstring file = path(L"small.xrdraw"), bad = path(L"bad.xrdraw");
    const Bytes bytes = smallFile(file);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        Bytes flipped = bytes;
        // Exclusive or with a mask that is not zero changes the byte whatever its value, so no
        // round tests an undamaged file.
        flipped[i] ^= 0x5A;
        writeBytes(bad, flipped);
        XrDbDatabase db(false, true);
        const Xr::ErrorStatus es = readInto(db, bad);
        SCOPED_TRACE(i);
        // The position decides the status: mark, version, length, then checksum and body. Byte 9,
        // for example, must give eFileVersion and byte 24 eFileChecksum. For the length the status
        // is compared with itself, which passes, and the check that counts follows below.
        const Xr::ErrorStatus expected = i < 8 ? Xr::eNotDrawingFile : i < 12 ? Xr::eFileVersion
                                       : i < 20 ? es : Xr::eFileChecksum;
        EXPECT_EQ(es, expected);
        // A damaged length can come out too long, asking for bytes the file does not have, or too
        // short, leaving some over. Either status is therefore accepted, but not success.
        if (i >= 12 && i < 20) {
            EXPECT_TRUE(es == Xr::eFileTruncated || es == Xr::eFileContents) << es;
        }
        expectEmpty(db);
    }
}

// Past the checksum: a changed byte either still makes a drawing (a value the classes take) or
// is refused whole; never a part of one.
TEST_F(DrawingFile, ChangedContentsWithAGoodChecksumAreAllOrNothing) {
    const std::wstring file = path(L"small.xrdraw"), bad = path(L"bad.xrdraw");
    const Bytes bytes = smallFile(file);
    int refused = 0;
    // Starts behind the header, whose bytes are covered by the test above.
    for (std::size_t i = 24; i < bytes.size(); ++i) {
        // The masks flip the lowest bit, the highest bit and the whole byte: 0x02 becomes 0x03,
        // 0x82 and 0xFD. That gives a small step, a large one and a complement at each position.
        for (unsigned char mask : {0x01, 0x80, 0xFF}) {
            Bytes changed = bytes;
            changed[i] ^= mask;
            // With the checksum made to fit again, the damage gets past it and reaches the code
            // that reads the objects.
            fixChecksum(changed);
            writeBytes(bad, changed);
            XrDbDatabase db(false, true);
            const Xr::ErrorStatus es = readInto(db, bad);
            SCOPED_TRACE(i);
            if (es == Xr::eOk) {
                // A read that reports success must have loaded something; an empty database with
                // eOk would hide a refusal.
                EXPECT_FALSE(everyHandle(db).empty());
                continue;
            }
            ++refused;
            // Running out of memory is accepted as a refusal too, and must leave the database just
            // as empty.
            EXPECT_TRUE(es == Xr::eFileContents || es == Xr::eOutOfMemory) << es;
            expectEmpty(db);
        }
    }
    // Guards the test itself: if each change had been accepted, the checks for a refusal would not
    // have run once.
    EXPECT_GT(refused, 0);
}

// A double that is not finite is refused wherever it stands, so no drawing read holds one. Each
// drawing holds its marker first in the field named; the marker's bits are replaced.
TEST_F(DrawingFile, ADoubleThatIsNotFiniteIsRefusedWhole) {
    // 4.0625 is 65/16 and exact in binary, so its eight bytes can be found in the file. Being
    // constexpr, it can be used in the lambdas without a capture, which they must do without to
    // convert to plain function pointers.
    constexpr double kMarker = 4.0625;
    const struct {
        const char* field;
        Xr::ErrorStatus (*build)(XrDbDatabase&);
    } cases[] = {
        {"light target", [](XrDbDatabase& db) {
             return changeLight(addLight(db), [](XrDbLight& l) { return l.setTargetLocation({kMarker, 0, 0}); });
         }},
        {"light position", [](XrDbDatabase& db) {
             return changeLight(addLight(db), [](XrDbLight& l) { return l.setPosition({0, kMarker, 1}); });
         }},
        {"light end limit", [](XrDbDatabase& db) {
             return changeLight(addLight(db), [](XrDbLight& l) { return l.setLightAttenuation({2, true, 1, kMarker}); });
         }},
        {"lamp RGB", [](XrDbDatabase& db) {
             return changeLight(addLight(db), [](XrDbLight& l) { return l.setLampColorRGB({1, kMarker, 1}); });
         }},
        {"web rotation", [](XrDbDatabase& db) {
             return changeLight(addLight(db), [](XrDbLight& l) { return l.setWebRotation({0, 0, kMarker}); });
         }},
        {"line end", [](XrDbDatabase& db) {
             // A null id means the append failed. It is turned into an error status so that the
             // ASSERT on build stops the case.
             return appendToModelSpace(db, new XrDbLine({0, 0, 0}, {kMarker, 1, 1})).isNull() ? Xr::eInvalidInput
                                                                                            : Xr::eOk;
         }},
        {"solid vertex", [](XrDbDatabase& db) {
             auto* solid = new XrDb3dSolid;
             // The box is centred on the origin, so a length of 8.125 puts vertices at plus and
             // minus 4.0625. The marker is thus a stored coordinate and not the length itself.
             const Xr::ErrorStatus es = solid->createBox(2 * kMarker, 1, 1);
             return appendToModelSpace(db, solid).isNull() ? Xr::eInvalidInput : es;
         }},
    };
    const double inf = std::numeric_limits<double>::infinity();
    const std::wstring file = path(L"marked.xrdraw"), bad = path(L"bad.xrdraw");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        XrDbDatabase db;
        ASSERT_EQ(c.build(db), Xr::eOk);
        ASSERT_EQ(db.saveAs(file.c_str()), Xr::eOk);
        const Bytes bytes = readBytes(file);
        unsigned char marker[8];
        std::memcpy(marker, &kMarker, 8);
        // Finds the first match only, which is why the marker must not occur earlier in the file
        // than in the field under test.
        const auto at = std::search(bytes.begin(), bytes.end(), marker, marker + 8);
        // Without a match the copy below would write past the end of the buffer.
        ASSERT_NE(at, bytes.end());
        for (double value : {std::numeric_limits<double>::quiet_NaN(), inf, -inf}) {
            Bytes changed = bytes;
            // The iterator belongs to the unchanged bytes, so it is turned into an offset before
            // it is used on the copy.
            std::memcpy(changed.data() + (at - bytes.begin()), &value, 8);
            // Without this the checksum would refuse the file first, and the check on the number
            // would not be reached.
            fixChecksum(changed);
            writeBytes(bad, changed);
            XrDbDatabase back(false, true);
            EXPECT_EQ(readInto(back, bad), Xr::eFileContents) << value;
            expectEmpty(back);
        }
    }
}

TEST_F(DrawingFile, RefusedPathsAndArguments) {
    const std::wstring file = path(L"small.xrdraw");
    smallFile(file);
    Bytes wrongVersion = readBytes(file);
    // Byte 8 is the first of the four version bytes, so the mark before it stays intact and the
    // refusal can only be about the version.
    wrongVersion[8] = 3;  // one newer than this host writes
    writeBytes(path(L"v3.xrdraw"), wrongVersion);
    writeBytes(path(L"text.xrdraw"), Bytes{'h', 'e', 'l', 'l', 'o'});
    struct Case {
        std::wstring path;
        int mode;
        Xr::ErrorStatus expected;
    } const cases[] = {
        {path(L"missing.xrdraw"), 1, Xr::eFileNotFound},
        {path(L"no folder\\missing.xrdraw"), 1, Xr::eFileNotFound},
        {folder, 1, Xr::eFileAccess},
        {path(L"text.xrdraw"), 1, Xr::eNotDrawingFile},
        {path(L"v3.xrdraw"), 1, Xr::eFileVersion},
        {L"", 1, Xr::eInvalidInput},
        {file, 0, Xr::eInvalidInput},
        {file, 4, Xr::eInvalidInput},
    };
    // Each case gets a database of its own, so a failure cannot carry over, and after each refusal
    // it must still be empty.
    for (const Case& c : cases) {
        XrDbDatabase db(false, true);
        EXPECT_EQ(db.readDwgFile(c.path.c_str(), c.mode, false, nullptr), c.expected) << c.path;
        expectEmpty(db);
    }
    // A null path needs a call of its own, because the table keeps its paths as strings, which
    // cannot hold null.
    XrDbDatabase none(false, true);
    EXPECT_EQ(none.readDwgFile(nullptr, 1, false, nullptr), Xr::eInvalidInput);
    // A database with contents is not read into; what it holds stays.
    XrDbDatabase full;
    EXPECT_EQ(readInto(full, file), Xr::eNotApplicable);
    EXPECT_FALSE(full.modelSpaceId().isNull());
    EXPECT_TRUE(full.filename().empty());
}

// A kind the format has no entry for: nothing is written, an older file stays whole.
class UnfiledEntity : public XrDbEntity {};

TEST_F(DrawingFile, SaveRefusesAKindWithoutAnEntryAndKeepsTheOldFile) {
    const std::wstring file = path(L"small.xrdraw");
    // The bytes are kept to prove that the refused save did not touch the older file, not even to
    // write the same drawing again.
    const Bytes old = smallFile(file);
    XrDbDatabase db;
    appendToModelSpace(db, new UnfiledEntity);
    EXPECT_EQ(db.saveAs(file.c_str()), Xr::eNotImplemented);
    EXPECT_EQ(readBytes(file), old);
    // A save sets the file name only when it succeeds; the same holds for the three refused paths
    // below.
    EXPECT_TRUE(db.filename().empty());
    XrDbDatabase plain;
    EXPECT_EQ(plain.saveAs(path(L"no folder\\x.xrdraw").c_str()), Xr::eFileAccess);
    EXPECT_EQ(plain.saveAs(folder.c_str()), Xr::eFileAccess);
    EXPECT_EQ(plain.saveAs(L""), Xr::eInvalidInput);
    EXPECT_TRUE(plain.filename().empty());
    // A drawing that can be saved takes the older file's place.
    ASSERT_EQ(plain.saveAs(file.c_str()), Xr::eOk);
    XrDbDatabase back(false, true);
    ASSERT_EQ(readInto(back, file), Xr::eOk);
    // The older file held a light of this name and the new drawing has none, so not finding it
    // shows that the content was replaced.
    EXPECT_TRUE(back.lightNamed(L"Lamp").isNull());
    EXPECT_FALSE(back.modelSpaceId().isNull());
}

// What the reader would refuse is not written: a text over the format's limit.
TEST_F(DrawingFile, SaveRefusesWhatCouldNotBeReadBack) {
    const std::wstring file = path(L"long.xrdraw");
    XrDbDatabase db;
    const XrDbObjectId id = addLight(db, L"Lamp");
    // The limit lies at 32768 characters: a text of just that length is saved and read back, one
    // more is refused. The setter takes both, so the limit is checked at the save.
    const std::wstring longest(32768, L'w'), tooLong(32769, L'w');
    ASSERT_EQ(changeLight(id, [&](XrDbLight& l) { return l.setWebFile(longest.c_str()); }), Xr::eOk);
    ASSERT_EQ(db.saveAs(file.c_str()), Xr::eOk);
    XrDbDatabase back(false, true);
    ASSERT_EQ(readInto(back, file), Xr::eOk);
    XrDbObjectPointer<XrDbLight> light(back.lightNamed(L"Lamp"), XrDb::kForRead);
    ASSERT_TRUE(light);
    EXPECT_EQ(light->webFile(), longest);
    const Bytes old = readBytes(file);
    ASSERT_EQ(changeLight(id, [&](XrDbLight& l) { return l.setWebFile(tooLong.c_str()); }), Xr::eOk);
    EXPECT_EQ(db.saveAs(file.c_str()), Xr::eInvalidInput);
    EXPECT_EQ(readBytes(file), old);
    // A single name in the folder means the refused save left no half-written file beside the old
    // one.
    EXPECT_EQ(names(), std::vector<std::wstring>{L"long.xrdraw"});
    // Nor a drawing that came to hold a value that is not finite: here a light moved past the
    // range of doubles.
    ASSERT_EQ(changeLight(id, [&](XrDbLight& l) { return l.setWebFile(longest.c_str()); }), Xr::eOk);
    // 1e308 is still finite, but ten times as much is past the largest double, about 1.8e308, and
    // becomes infinity.
    ASSERT_EQ(changeLight(id, [](XrDbLight& l) { return l.setPosition({1e308, 0, 0}); }), Xr::eOk);
    const Xr::ErrorStatus moved = changeLight(
        id, [](XrDbLight& l) { return l.transformBy(XrGeMatrix3d::scaling(10, XrGePoint3d::kOrigin)); });
    // The transform may itself refuse the overflow. Then the drawing still holds a finite position
    // and there is nothing for the save to refuse.
    if (moved == Xr::eOk) {
        EXPECT_EQ(db.saveAs(file.c_str()), Xr::eInvalidInput);
        EXPECT_EQ(readBytes(file), old);
        EXPECT_EQ(names(), std::vector<std::wstring>{L"long.xrdraw"});
    }
}

// Running out of object memory at any object of a read leaves nothing loaded and nothing held.
TEST_F(DrawingFile, OutOfMemoryAtAnyObjectLoadsNothing) {
    const std::wstring file = path(L"small.xrdraw");
    smallFile(file);
    // Counted before the first read, so at the end the objects of the failed and the successful
    // reads must have been given back.
    const long blocks = xrHeapBlockCount();
    Xr::ErrorStatus es = Xr::eOutOfMemory;
    int failAt = 0;
    // Each round lets one more object be allocated before the failure. The bound of 16 ends the
    // loop should the read keep failing.
    for (; es == Xr::eOutOfMemory && failAt < 16; ++failAt) {
        XrDbDatabase db(false, true);
        xrHeapFailAfter(failAt);
        es = readInto(db, file);
        // Turns the failure off at once, so it cannot hit the checks or the next round.
        xrHeapFailAfter(-1);
        if (es == Xr::eOutOfMemory) expectEmpty(db);
    }
    EXPECT_EQ(es, Xr::eOk);
    // Rounds 0, 1 and 2 fail at the first block, the second block and the light. Round 3 succeeds,
    // and the increment after it makes 4.
    EXPECT_EQ(failAt, 4);  // two blocks and a light, then the read that succeeds
    EXPECT_EQ(xrHeapBlockCount(), blocks);
}

// Without default contents a database is empty; with them it has its two blocks.
TEST_F(DrawingFile, DefaultContentsOnlyWhenAskedFor) {
    XrDbDatabase bare(false, true);
    expectEmpty(bare);
    XrDbDatabase built(true, false);
    XrDbObjectId id;
    EXPECT_EQ(built.getBlockTableRecordId(L"*Paper_Space", id), Xr::eOk);
    // The explicit arguments must give the same model space handle as the default constructor.
    EXPECT_EQ(built.modelSpaceId().handle(), XrDbDatabase().modelSpaceId().handle());
    const std::wstring file = path(L"bare.xrdraw");
    // A database without blocks can be saved as well, and the read adds none: the model space id
    // stays null.
    ASSERT_EQ(bare.saveAs(file.c_str()), Xr::eOk);
    XrDbDatabase back(false, true);
    EXPECT_EQ(readInto(back, file), Xr::eOk);
    EXPECT_TRUE(back.modelSpaceId().isNull());
}

}  // namespace
