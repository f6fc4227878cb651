// Drawing files with cameras and their views, materials in the material dictionary, registered
// applications and extended data: kept field by field, and refused whole when they do not fit.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "db/cameras/XrDbCamera.h"
#include "db/cameras/XrDbImpCamera.h"
#include "db/xdata/XrDbRegAppTable.h"
#include "db/cameras/XrDbViewTable.h"
#include "db/cameras/XrDbViewTableRecord.h"
#include "db/xdata/XrResbuf.h"
#include "ed/XrEdResbuf.h"
#include "drawing_file_testing.h"
#include "hostdb_testing.h"
#include "material_testing.h"

namespace {

using drawingfile::Bytes;

// Extended data for setXData: every group code kind, under two applications.
struct XDataChain {
    // Neither vector may grow once pointers into it are handed out, so the string pointers and the
    // links between the buffers are left unset here until chain() fills them in.
    std::vector<resbuf> buffers;
    std::vector<std::wstring> texts;
    // Only the member of resval that goes with the code is written, and v is ignored for string
    // codes. A point code spreads one number over three coordinates: add(1010, L"", 1.5) gives
    // (1.5, -1.5, 0.5), so swapped coordinates show up in the comparison.
    void add(short code, const wchar_t* text = L"", double v = 0.0) {
        resbuf rb{nullptr, code, {}};
        if (code >= 1010 && code <= 1013) {
            rb.resval.rpoint[0] = v;
            rb.resval.rpoint[1] = -v;
            rb.resval.rpoint[2] = v / 3.0;
        } else if (code >= 1040 && code <= 1042) {
            rb.resval.rreal = v;
        } else if (code == 1070) {
            // The value comes in as a double and is cut to the integer type, so callers must pass
            // whole numbers that fit: -12345 here, -2000000000 for the 32-bit case below.
            rb.resval.rint = static_cast<short>(v);
        } else if (code == 1071) {
            rb.resval.rlong = static_cast<int>(v);
        }
        buffers.push_back(rb);
        // A text is stored for numeric codes too, which keeps both vectors the same length and
        // lets chain() use one index for both.
        texts.emplace_back(text);
    }
    // Call this after the last add(). The result points into both vectors, so it is valid only as
    // long as this object lives and nothing more is added, and it must not be released with
    // xrutRelRb.
    const resbuf* chain() {
        for (std::size_t i = 0; i < buffers.size(); ++i) {
            // For an empty text, data() still points at a terminating zero, so the item holds an
            // empty string and not null.
            if (xrResbufHoldsString(buffers[i].restype)) buffers[i].resval.rstring = texts[i].data();
            // The last buffer gets a null link, which ends the chain for whoever walks it.
            buffers[i].rbnext = i + 1 < buffers.size() ? &buffers[i + 1] : nullptr;
        }
        return buffers.data();
    }
};

// Both application names must be registered in the drawing first, as buildEveryKind does with
// xrdbRegApp. The shift reaches only the 1010 and 1040 values: the light uses 0.0 and the material
// 5.0, so data that lands on the wrong object is noticed. When the object does not open, the
// caller gets the open status.
Xr::ErrorStatus setEveryXData(XrDbObjectId id, double shift) {
    XDataChain x;
    // A 1001 item starts the data of one application, and what follows belongs to it up to the
    // next 1001.
    x.add(1001, L"XR_APP");
    x.add(1000, L"text \u00e9");
    x.add(1002, L"{");
    x.add(1003, L"Lamps");
    x.add(1005, L"2A");
    x.add(1002, L"}");
    x.add(1010, L"", 1.5 + shift);
    x.add(1013, L"", -7.25);
    // 0.1 has no exact binary form and the 1e300 below is beyond the range of a float, so storing
    // either in fewer bits would change it.
    x.add(1040, L"", 0.1 + shift);
    x.add(1042, L"", 1e300);
    x.add(1070, L"", -12345);
    // This needs a full 32-bit integer; 16 bits end at -32768.
    x.add(1071, L"", -2000000000.0);
    x.add(1001, L"Other App");
    // The second application carries just an empty string, the edge case for a text of length
    // zero.
    x.add(1000, L"");
    XrDbObjectPointer<XrDbObject> obj(id, XrDb::kForWrite);
    return obj ? obj->setXData(x.chain()) : obj.openStatus();
}

// The two chains are walked in step and doubles are compared with ==, without tolerance, because a
// file must give back the very numbers that went in.
void expectSameXData(const XrDbObject& a, const XrDbObject& b) {
    EXPECT_EQ(a.xDataApplications(), b.xDataApplications());
    // p and q do the walking, while ca and cb keep the heads of the chains for the release at the
    // end.
    resbuf *ca = a.xData(), *cb = b.xData();
    const resbuf *p = ca, *q = cb;
    for (; p && q; p = p->rbnext, q = q->rbnext) {
        // The codes must agree before the values are read, because the branches below choose the
        // member of resval by the code of p alone.
        ASSERT_EQ(p->restype, q->restype);
        if (xrResbufHoldsString(p->restype)) {
            EXPECT_EQ(std::wstring(p->resval.rstring), std::wstring(q->resval.rstring));
        } else if (p->restype >= 1010 && p->restype <= 1013) {
            for (int i = 0; i < 3; ++i) EXPECT_EQ(p->resval.rpoint[i], q->resval.rpoint[i]);
        } else if (p->restype == 1070) {
            EXPECT_EQ(p->resval.rint, q->resval.rint);
        } else if (p->restype == 1071) {
            EXPECT_EQ(p->resval.rlong, q->resval.rlong);
        } else {
            // Of the codes that setEveryXData writes, 1040 and 1042 end up here.
            EXPECT_EQ(p->resval.rreal, q->resval.rreal);
        }
    }
    // Both chains must run out together. If one is longer, the loop stops with p or q still
    // pointing at its next item.
    EXPECT_TRUE(!p && !q);
    xrutRelRb(ca);
    xrutRelRb(cb);
}

// Every value of the view off its default.
void setEveryViewField(XrDbViewTableRecord& r, double shift) {
    // A braced list is evaluated from left to right, so the setters run in the order written and
    // each status is kept for the check below. The shift tells one view from another: with 1.0 the
    // target starts at x = 2.25, the height is 1.3 and the back clip distance is -2.5.
    const Xr::ErrorStatus all[] = {
        r.setTarget(XrGePoint3d(1.25 + shift, -2, 3)), r.setViewDirection(XrGeVector3d(0.5, 4 + shift, -1)),
        r.setLensLength(35.5), r.setHeight(0.3 + shift), r.setWidth(0.9), r.setViewTwist(0.125),
        r.setIsCameraPlottable(true), r.setFrontClipDistance(2.5), r.setBackClipDistance(-1.5 - shift),
        r.setFrontClipEnabled(true), r.setBackClipEnabled(true), r.setFrontClipAtEye(true),
        r.setPerspectiveEnabled(false)};
    for (Xr::ErrorStatus es : all) EXPECT_EQ(es, Xr::eOk);
}

// Points and vectors are compared coordinate by coordinate with ==, so there is no tolerance that
// could hide a rounded value.
void expectSameView(const XrDbViewTableRecord& a, const XrDbViewTableRecord& b) {
    EXPECT_EQ(a.getName(), b.getName());
    const XrGePoint3d &ta = a.target(), &tb = b.target();
    const XrGeVector3d &da = a.viewDirection(), &db = b.viewDirection();
    EXPECT_TRUE(ta.x == tb.x && ta.y == tb.y && ta.z == tb.z);
    EXPECT_TRUE(da.x == db.x && da.y == db.y && da.z == db.z);
    EXPECT_EQ(a.lensLength(), b.lensLength());
    EXPECT_EQ(a.height(), b.height());
    EXPECT_EQ(a.width(), b.width());
    EXPECT_EQ(a.viewTwist(), b.viewTwist());
    EXPECT_EQ(a.isCameraPlottable(), b.isCameraPlottable());
    EXPECT_EQ(a.frontClipDistance(), b.frontClipDistance());
    EXPECT_EQ(a.backClipDistance(), b.backClipDistance());
    EXPECT_EQ(a.frontClipEnabled(), b.frontClipEnabled());
    EXPECT_EQ(a.backClipEnabled(), b.backClipEnabled());
    EXPECT_EQ(a.frontClipAtEye(), b.frontClipAtEye());
    EXPECT_EQ(a.perspectiveEnabled(), b.perspectiveEnabled());
}

// The camera gets its layer and view values before it joins the drawing, and the layer Cameras
// must already exist there. A null name skips setName, so a camera whose view was given no name by
// the test can be appended as well.
XrDbObjectId appendCamera(XrDbDatabase& db, const wchar_t* name, double shift) {
    auto* camera = new XrDbCamera;
    EXPECT_EQ(camera->setLayer(L"Cameras"), Xr::eOk);
    {
        // The scope ends the write access to the view before the camera is appended.
        XrDbObjectPointer<XrDbViewTableRecord> held(camera->view(), XrDb::kForWrite);
        if (name) {
            EXPECT_EQ(held->setName(name), Xr::eOk);
        }
        setEveryViewField(*held.get(), shift);
    }
    XrDbObjectPointer<XrDbBlockTableRecord> modelSpace(db.modelSpaceId(), XrDb::kForWrite);
    XrDbObjectId id;
    EXPECT_EQ(XrDbImpCamera::appendCamera(camera, modelSpace.get(), &id), Xr::eOk);
    return id;
}

// The shift goes into both the blend factor and the rotation, so each channel of a material can
// have a map of its own: 0.125 gives a blend factor of 0.375, and 0.5 gives 0.75. A map that ends
// up in the wrong channel then fails the comparison. The texture may be null, as for the bump
// channel.
XrGiMaterialMap mapOf(const XrGiMaterialTexture* texture, double shift) {
    XrGiMaterialMap map;
    map.setSource(XrGiMaterialMap::kProcedural);
    map.setTexture(texture);
    map.setBlendFactor(0.25 + shift);
    XrGiMapper mapper;
    mapper.setProjection(XrGiMapper::kCylinder);
    mapper.setAutoTransform(XrGiMapper::kModel);
    // Turning about a point away from the origin gives the matrix a translation part besides the
    // rotation, so both have to be stored.
    mapper.setTransform(XrGeMatrix3d::rotation(0.5 + shift, XrGeVector3d(0, 0, 1), XrGePoint3d(1, 2, 3)));
    mapper.setUTiling(XrGiMapper::kMirror);
    mapper.setVTiling(XrGiMapper::kCrop);
    map.setMapper(mapper);
    return map;
}

// Every field off its default, a texture of each kind (a nested variant tree among them) and
// both data blocks.
void setEveryMaterialField(XrDbMaterial& m) {
    XrGiMaterialColor color(rgb(200, 100, 50));
    color.setFactor(0.75);
    // The inner table holds a bool, an integer and a colour; the outer one a string, a double, the
    // inner table and a variant without a value. Writing and reading must therefore handle nesting
    // and an unset element, not just plain values.
    XrGiVariant inner = XrGiVariant::table();
    inner.setElem(L"on", XrGiVariant(true));
    inner.setElem(L"count", XrGiVariant(-3));
    inner.setElem(L"tint", XrGiVariant(rgb(1, 2, 3)));
    XrGiVariant tree = XrGiVariant::table();
    tree.setElem(L"name", XrGiVariant(L"checker"));
    tree.setElem(L"scale", XrGiVariant(2.5));
    tree.setElem(L"inner", inner);
    tree.setElem(L"unset", XrGiVariant());
    XrGiGenericTexture generic;
    generic.setDefinition(tree);
    XrGiWoodTexture wood;
    wood.setGrainThickness(0.75);
    wood.setColor2(color);
    XrGiMarbleTexture marble;
    marble.setVeinWidth(0.375);
    const XrGiImageFileTexture image(L"C:\\maps\\brick \u00fc.png");
    // The first block begins with a zero byte, so it survives only if it is stored by its length
    // and not as a terminated string.
    const unsigned char first[] = {0, 1, 2, 255}, second[] = {9, 8};
    // The maps from mapOf carry an image, a generic, a wood and a marble texture and no texture at
    // all, each with another shift. Refraction gets kNull instead, so a channel without such a map
    // is written too.
    const Xr::ErrorStatus all[] = {
        m.setDescription(L"Every field"), m.setMode(XrDbMaterial::kAdvanced), m.setIlluminationModel(1),
        m.setChannelFlags(XrDbMaterial::kUseAll), m.setAmbient(color), m.setDiffuse(color, mapOf(&image, 0.0)),
        m.setSpecular(XrGiMaterialColor(rgb(9, 9, 9)), mapOf(&generic, 0.125), 0.625),
        m.setReflection(mapOf(&wood, 0.25)), m.setOpacity(0.5, mapOf(&marble, 0.375)),
        m.setBump(mapOf(nullptr, 0.5)), m.setRefraction(1.5, XrGiMaterialMap::kNull), m.setTranslucence(0.25),
        m.setSelfIllumination(0.125), m.setColorFactor(0.5), m.setLuminanceMode(XrDbMaterial::kLuminance),
        m.setLuminance(1500.5), m.setTwoSided(false), m.setColorBleedScale(150), m.setIndirectBumpScale(0),
        m.setReflectanceScale(999.5), m.setTransmittanceScale(1000),
        xrdbSetMaterialBlob(&m, first, sizeof first, second, sizeof second, L"Blocks")};
    for (Xr::ErrorStatus es : all) EXPECT_EQ(es, Xr::eOk);
}

void expectSameMaterial(const XrDbMaterial& a, const XrDbMaterial& b) {
    EXPECT_EQ(a.name(), b.name());
    EXPECT_EQ(a.description(), b.description());
    EXPECT_EQ(a.mode(), b.mode());
    EXPECT_EQ(a.illuminationModel(), b.illuminationModel());
    EXPECT_EQ(a.channelFlags(), b.channelFlags());
    // The getters write into these variables, which are reused for each channel. Each pair of
    // calls must stay directly before its own comparison, or values of another channel would be
    // compared.
    XrGiMaterialColor ca, cb;
    XrGiMaterialMap ma, mb;
    double va, vb;
    a.ambient(ca);
    b.ambient(cb);
    EXPECT_TRUE(ca == cb);
    a.diffuse(ca, ma);
    b.diffuse(cb, mb);
    EXPECT_TRUE(ca == cb && ma == mb);
    a.specular(ca, ma, va);
    b.specular(cb, mb, vb);
    EXPECT_TRUE(ca == cb && ma == mb && va == vb);
    a.reflection(ma);
    b.reflection(mb);
    EXPECT_TRUE(ma == mb);
    a.opacity(va, ma);
    b.opacity(vb, mb);
    EXPECT_TRUE(ma == mb && va == vb);
    a.bump(ma);
    b.bump(mb);
    EXPECT_TRUE(ma == mb);
    a.refraction(va, ma);
    b.refraction(vb, mb);
    EXPECT_TRUE(ma == mb && va == vb);
    EXPECT_EQ(a.translucence(), b.translucence());
    EXPECT_EQ(a.selfIllumination(), b.selfIllumination());
    EXPECT_EQ(a.colorFactor(), b.colorFactor());
    EXPECT_EQ(a.luminanceMode(), b.luminanceMode());
    EXPECT_EQ(a.luminance(), b.luminance());
    EXPECT_EQ(a.twoSided(), b.twoSided());
    EXPECT_EQ(a.colorBleedScale(), b.colorBleedScale());
    EXPECT_EQ(a.indirectBumpScale(), b.indirectBumpScale());
    EXPECT_EQ(a.reflectanceScale(), b.reflectanceScale());
    EXPECT_EQ(a.transmittanceScale(), b.transmittanceScale());
    // The presence flag is compared apart from the bytes, because an empty block and a missing one
    // both have no bytes. The material Plain has such an empty first block.
    for (int which : {0, 1}) {
        EXPECT_EQ(a.blob(which).present, b.blob(which).present);
        EXPECT_EQ(a.blob(which).bytes, b.blob(which).bytes);
    }
    EXPECT_EQ(a.blobName(), b.blobName());
}

using drawingfile::everyHandle;

class DrawingFileKinds : public ::testing::Test {
protected:
    // The file is removed after each test, also when an assertion ended it early. If no file was
    // written the call fails, and that result is ignored.
    void TearDown() override { DeleteFileW(file.c_str()); }
    // The parameter hides the member of the same name, so the read goes into the database passed
    // in and the one built by the fixture stays as it was.
    Xr::ErrorStatus readInto(XrDbDatabase& db) { return db.readDwgFile(file.c_str(), XrDb::kShareRead, false, nullptr); }

    // Lights, cameras with their views (and one still holding its own), a named view that is no
    // camera's, materials in the dictionary, registered applications and extended data.
    void buildEveryKind() {
        // Layers and applications come first, because the cameras and the extended data refer to
        // them by name.
        ASSERT_EQ(db.addLayer(L"Lamps"), Xr::eOk);
        ASSERT_EQ(db.addLayer(L"Cameras"), Xr::eOk);
        ASSERT_EQ(xrdbRegApp(&db, L"XR_APP"), Xr::eOk);
        ASSERT_EQ(xrdbRegApp(&db, L"Other App"), Xr::eOk);
        light = addLight(db, L"Lamp");
        ASSERT_EQ(setEveryXData(light, 0.0), Xr::eOk);
        // The camera named Front must stay at index 0: one test expects to find its view under
        // that name, and the other gives it a wrong view.
        cameras = {appendCamera(db, L"Front", 0.0), appendCamera(db, nullptr, 1.0)};
        auto* holding = new XrDbCamera;
        {
            XrDbObjectPointer<XrDbViewTableRecord> held(holding->view(), XrDb::kForWrite);
            setEveryViewField(*held.get(), 2.0);
        }
        // This camera goes into model space directly and not through XrDbImpCamera::appendCamera,
        // which is what leaves the view with the camera itself.
        cameras.push_back(appendToModelSpace(db, holding));
        XrDbObjectId tableId = xrdbViewTableId(&db);
        {
            XrDbObjectPointer<XrDbViewTable> table(tableId, XrDb::kForWrite);
            auto* named = new XrDbViewTableRecord;
            ASSERT_EQ(named->setName(L"Plan"), Xr::eOk);
            XrDbObjectId viewId;
            ASSERT_EQ(table->add(viewId, named), Xr::eOk);
        }
        material = addMaterial(db, L"Brick");
        {
            // The scope closes the material, since setEveryXData opens it for writing again right
            // after.
            XrDbObjectPointer<XrDbMaterial> m(material, XrDb::kForWrite);
            setEveryMaterialField(*m.get());
        }
        ASSERT_EQ(setEveryXData(material, 5.0), Xr::eOk);
        const XrDbObjectId plain = addMaterial(db, L"Plain");
        XrDbObjectPointer<XrDbMaterial> m(plain, XrDb::kForWrite);
        // This variable only lends an address: with length 0 its byte is not part of the block.
        // The second block gets a null pointer instead.
        const unsigned char none = 0;
        ASSERT_EQ(xrdbSetMaterialBlob(m.get(), &none, 0, nullptr, 0, L""), Xr::eOk);  // an empty first block
    }

    XrDbDatabase db;
    XrDbObjectId light, material;
    std::vector<XrDbObjectId> cameras;
    const std::wstring file = drawingfile::tempPath(L"kinds.xrdraw");
};

TEST_F(DrawingFileKinds, EveryKindRoundTripsFieldByField) {
    buildEveryKind();
    ASSERT_EQ(db.saveAs(file.c_str()), Xr::eOk);
    // Extended data goes in through setXData, yet no reactor hears of a read.
    struct Counting : XrDbDatabaseReactor {
        int told = 0;
        void objectAppended(const XrDbDatabase*, const XrDbObject*) override { ++told; }
        void objectModified(const XrDbDatabase*, const XrDbObject*) override { ++told; }
    } counting;
    XrDbDatabase::addGlobalReactor(&counting);
    XrDbDatabase back(false, true);
    const Xr::ErrorStatus read = readInto(back);
    // The reactor lives on the stack of this test, so it is removed before the read status is
    // asserted. An assertion that returned earlier would leave a dangling pointer registered for
    // later tests.
    XrDbDatabase::removeGlobalReactor(&counting);
    ASSERT_EQ(read, Xr::eOk);
    EXPECT_EQ(counting.told, 0);

    // Both lists run upwards by handle, from 1 to 4095. With equal sizes and the handle check in
    // the loop, index i stands for the same object on both sides.
    const auto before = everyHandle(db), after = everyHandle(back);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(i);
        XrDbObjectPointer<XrDbObject> a(before[i], XrDb::kForRead, true), b(after[i], XrDb::kForRead, true);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(b->handle(), a->handle());
        EXPECT_EQ(b->isA(), a->isA());
        // Ids belong to one database, so references between objects are compared through their
        // handles.
        EXPECT_EQ(b->ownerId().handle(), a->ownerId().handle());
        expectSameXData(*a.get(), *b.get());
        if (auto* ca = xrrxCast<XrDbCamera>(a.get())) {
            auto* cb = xrrxCast<XrDbCamera>(b.get());
            EXPECT_EQ(cb->holdsView(), ca->holdsView());
            // A view the camera does not hold must be the very object in the new database that has
            // the same handle, not just a view with equal values.
            if (!ca->holdsView()) {
                EXPECT_EQ(cb->view(), back.idFromHandle(ca->view().handle()));
            }
            XrDbObjectPointer<XrDbViewTableRecord> va(ca->view(), XrDb::kForRead), vb(cb->view(), XrDb::kForRead);
            ASSERT_TRUE(va && vb);
            expectSameView(*va.get(), *vb.get());
        } else if (auto* va = xrrxCast<XrDbViewTableRecord>(a.get())) {
            expectSameView(*va, *xrrxCast<XrDbViewTableRecord>(b.get()));
        } else if (auto* ma = xrrxCast<XrDbMaterial>(a.get())) {
            expectSameMaterial(*ma, *xrrxCast<XrDbMaterial>(b.get()));
        } else if (auto* ra = xrrxCast<XrDbRegAppTable>(a.get())) {
            EXPECT_EQ(xrrxCast<XrDbRegAppTable>(b.get())->names(), ra->names());
        } else if (auto* ta = xrrxCast<XrDbViewTable>(a.get())) {
            const auto& ids = xrrxCast<XrDbViewTable>(b.get())->recordIds();
            ASSERT_EQ(ids.size(), ta->recordIds().size());
            // The order of the records counts too, not only which ones are there.
            for (std::size_t k = 0; k < ids.size(); ++k) EXPECT_EQ(ids[k].handle(), ta->recordIds()[k].handle());
        }
    }
    // The lookups are whole again: views by name, materials by key, the tables of the drawing.
    const XrDbObjectId tableId = xrdbViewTableId(&back);
    XrDbObjectPointer<XrDbViewTable> table(tableId, XrDb::kForRead);
    ASSERT_TRUE(table);
    XrDbObjectId front, plan;
    // The names are asked for in another case than they were given, so this also checks that the
    // lookup ignores case.
    EXPECT_EQ(table->getAt(L"front", front), Xr::eOk);
    EXPECT_EQ(table->getAt(L"PLAN", plan), Xr::eOk);
    XrDbObjectPointer<XrDbCamera> camera(back.idFromHandle(cameras[0].handle()), XrDb::kForRead);
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->view(), front);
    EXPECT_EQ(back.materialDictionaryId().handle(), db.materialDictionaryId().handle());
    XrDbObjectPointer<XrDbDictionary> dict(back.materialDictionaryId(), XrDb::kForRead);
    ASSERT_TRUE(dict);
    XrDbObjectId brick;
    EXPECT_EQ(dict->getAt(L"BRICK", brick), Xr::eOk);
    EXPECT_EQ(brick.handle(), material.handle());
    // Brick and Plain are the two materials buildEveryKind adds, so a third entry would mean that
    // reading brought in one of its own.
    EXPECT_EQ(dict->numEntries(), 2);
    EXPECT_EQ(back.regAppTableId().handle(), db.regAppTableId().handle());
    // What was read takes changes as any drawing does: the application is registered there.
    EXPECT_EQ(setEveryXData(back.idFromHandle(light.handle()), 9.0), Xr::eOk);
}

// A changed byte (the checksum made good) reads as a drawing the classes take or is refused
// whole; a camera whose view is no view record is refused.
TEST_F(DrawingFileKinds, DamagedFilesLoadNothing) {
    buildEveryKind();
    ASSERT_EQ(db.saveAs(file.c_str()), Xr::eOk);
    const Bytes bytes = drawingfile::readBytes(file);
    int refused = 0;
    // The first 24 bytes are the header. fixChecksum computes over what follows, so the damage
    // starts there.
    for (std::size_t i = 24; i < bytes.size(); ++i) {
        Bytes changed = bytes;
        // All eight bits flip, so 0x01 becomes 0xFE. Each round starts from a fresh copy, which
        // keeps the damage to a single byte.
        changed[i] ^= 0xFF;
        drawingfile::fixChecksum(changed);
        drawingfile::writeBytes(file, changed);
        XrDbDatabase back(false, true);
        const Xr::ErrorStatus es = readInto(back);
        // Some changes, such as another digit in a number, still give a valid drawing, so a
        // successful read is no failure here.
        if (es == Xr::eOk) continue;
        ++refused;
        SCOPED_TRACE(i);
        EXPECT_TRUE(es == Xr::eFileContents || es == Xr::eOutOfMemory) << es;
        EXPECT_TRUE(everyHandle(back).empty());
        EXPECT_TRUE(xrdbViewTableId(&back).isNull());
    }
    // Without this the test would also pass if each damaged file were read without complaint and
    // none of the checks above ever ran.
    EXPECT_GT(refused, 0);

    {
        // The light is a real object of the drawing with a valid handle, so only its class is
        // wrong for a view. The scope closes the camera before the drawing is saved.
        XrDbObjectPointer<XrDbCamera> camera(cameras[0], XrDb::kForWrite);
        camera->setView(light);
    }
    ASSERT_EQ(db.saveAs(file.c_str()), Xr::eOk);
    XrDbDatabase back(false, true);
    EXPECT_EQ(readInto(back), Xr::eFileContents);
    EXPECT_TRUE(everyHandle(back).empty());
}

}  // namespace
