// Drawing files with modelled objects: solids, surfaces, regions, sub-d meshes and lines come
// back point for point with their materials and mappers, the faces' own included.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "db/entities/XrDb3dSolid.h"
#include "db/entities/XrDbLine.h"
#include "db/entities/XrDbRegion.h"
#include "db/entities/XrDbSubDMesh.h"
#include "db/entities/XrDbSurface.h"
#include "drawing_file_testing.h"
#include "hostdb_testing.h"
#include "material_testing.h"

namespace {

// Projection and shift tell the mappers apart, so one stored for a face cannot pass for that of
// the whole entity. For example, mapperWith(4, 3) moves by (3, -3, 0.125).
XrGiMapper mapperWith(int projection, double shift) {
    XrGiMapper m;
    m.setProjection(projection);
    m.setUTiling(2);
    m.setTransform(XrGeMatrix3d::translation({shift, -shift, 0.125}));
    return m;
}

// Kind has to be named by the caller, since only Build can be deduced. The entity is built before
// it joins model space. A failed build is reported but the entity is still appended, which keeps
// the positions in ids.
template <class Kind, class Build>
XrDbObjectId add(XrDbDatabase& db, Build build) {
    auto* e = new Kind;
    EXPECT_EQ(build(*e), Xr::eOk);
    return appendToModelSpace(db, e);
}

void expectSameEntity(XrDbEntity& a, XrDbEntity& b) {
    EXPECT_EQ(b.material(), a.material());
    EXPECT_EQ(b.materialId().handle(), a.materialId().handle());
    // Either both entities have a mapper or neither does. Once that is asserted, the null check on
    // a is enough to dereference both.
    ASSERT_EQ(b.materialMapper() != nullptr, a.materialMapper() != nullptr);
    if (a.materialMapper()) {
        EXPECT_EQ(*b.materialMapper(), *a.materialMapper());
    }
    XrGePoint3d alo, ahi, blo, bhi;
    EXPECT_EQ(b.getGeomExtents(blo, bhi), a.getGeomExtents(alo, ahi));
    // Zero tolerances ask for the same corners exactly, not for nearby ones.
    EXPECT_TRUE(alo.isEqualTo(blo, XrGeTol(0, 0)) && ahi.isEqualTo(bhi, XrGeTol(0, 0)));
    auto* fa = xrrxCast<XrDbFacetedEntity>(&a);
    auto* fb = xrrxCast<XrDbFacetedEntity>(&b);
    // Both casts must give the same answer before the early return. A line has no faces and is
    // finished at that point.
    ASSERT_EQ(fb != nullptr, fa != nullptr);
    if (!fa) return;
    ASSERT_EQ(fb->numFaces(), fa->numFaces());
    ASSERT_EQ(fb->body().triangles().size(), fa->body().triangles().size());
    for (std::size_t i = 0; i < fa->body().vertices().size(); ++i)
        EXPECT_TRUE(fb->body().vertices()[i].isEqualTo(fa->body().vertices()[i], XrGeTol(0, 0)));
    for (const XrDbSubentId& face : fa->faceIds()) {
        // Whether a face has a material or mapper of its own is compared besides the values, so
        // one that moved between the face and the entity is noticed.
        EXPECT_EQ(fb->hasOwnSubentMaterial(face), fa->hasOwnSubentMaterial(face)) << face.index();
        EXPECT_EQ(fb->hasOwnSubentMapper(face), fa->hasOwnSubentMapper(face)) << face.index();
        // These are new for each face, so a getter that writes nothing leaves defaults on both
        // sides and not the values of the face before.
        XrDbObjectId ma, mb;
        XrGiMapper pa, pb;
        fa->getSubentMaterial(face, ma);
        fb->getSubentMaterial(face, mb);
        EXPECT_EQ(mb.handle(), ma.handle());
        // The calls also fill pb and pa, so this line has to come before the comparison of the
        // mappers.
        EXPECT_EQ(fb->getSubentMaterialMapper(face, pb), fa->getSubentMaterialMapper(face, pa));
        EXPECT_EQ(pb, pa);
    }
}

class DrawingFileShapes : public ::testing::Test {
protected:
    void SetUp() override {
        const XrDbObjectId oak = addMaterial(db, L"Oak"), brass = addMaterial(db, L"Brass");
        const XrDbSubentId second(XrDb::kFaceSubentType, 2);
        // The order of these additions matters: the round trip test takes the box from ids[0] and
        // the plane surface from ids[3].
        ids.push_back(add<XrDb3dSolid>(db, [&](XrDb3dSolid& s) {
            // Each step runs only if the one before succeeded, so add() reports the first failure.
            Xr::ErrorStatus es = s.createBox(1, 2, 3);
            // Turning the box about a slanted axis moves its corners off round coordinates, which
            // gives the exact comparison something to catch. The volume stays the same.
            if (es == Xr::eOk) es = s.transformBy(XrGeMatrix3d::rotation(0.3, {1, 1, 0}, {2, 0, 0}));
            if (es == Xr::eOk) es = s.setMaterial(oak);
            if (es == Xr::eOk) es = s.setMaterialMapper(mapperWith(2, 1));
            if (es == Xr::eOk) es = s.setSubentMaterial(second, brass);
            // Face 2 has its own material and face 5 its own mapper, so each is stored without the
            // other.
            if (es == Xr::eOk) es = s.setSubentMaterialMapper(XrDbSubentId(XrDb::kFaceSubentType, 5), mapperWith(4, 3));
            return es;
        }));
        ids.push_back(add<XrDb3dSolid>(db, [](XrDb3dSolid&) { return Xr::eOk; }));  // not modelled yet
        ids.push_back(add<XrDbRegion>(db, [](XrDbRegion& r) {
            Xr::ErrorStatus es = r.createFromPolygon({{0, 0, 1}, {3, 0, 1}, {0, 2, 1}});
            return es == Xr::eOk ? r.setMaterial(L"Brass") : es;  // by name only
        }));
        ids.push_back(add<XrDbSurface>(db, [](XrDbSurface& s) {
            return s.createPlaneSurface({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}});
        }));
        ids.push_back(add<XrDbSurface>(db, [&](XrDbSurface& s) {
            Xr::ErrorStatus es = s.createExtrudedSurface({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {0, 0, 1});
            return es == Xr::eOk ? s.setSubentMaterial(second, oak) : es;
        }));
        ids.push_back(add<XrDbSubDMesh>(db, [&](XrDbSubDMesh& m) {
            Xr::ErrorStatus es = m.setBox(1, 1, 1);
            return es == Xr::eOk ? m.setSubentMaterial(XrDbSubentId(XrDb::kFaceSubentType, 6), brass) : es;
        }));
        ids.push_back(add<XrDbLine>(db, [](XrDbLine& l) {
            // 1e-300 would become zero in a float, and 1.0 / 3 has no exact binary or decimal
            // form, so a narrower format or a shortened text would change the point.
            Xr::ErrorStatus es = l.setEndPoint({1e-300, -7.5, 1.0 / 3});
            return es == Xr::eOk ? l.setMaterialMapper(mapperWith(1, 0.1)) : es;
        }));
    }
    void TearDown() override { DeleteFileW(file.c_str()); }
    Xr::ErrorStatus readInto(XrDbDatabase& back) { return back.readDwgFile(file.c_str()); }

    XrDbDatabase db;
    std::vector<XrDbObjectId> ids;
    const std::wstring file = drawingfile::tempPath(L"shapes.xrdraw");
};

TEST_F(DrawingFileShapes, EveryModelledKindRoundTrips) {
    ASSERT_EQ(db.saveAs(file.c_str()), Xr::eOk);
    XrDbDatabase back(false, true);
    ASSERT_EQ(readInto(back), Xr::eOk);
    // The two databases have different ids for the same object, so its counterpart is looked up by
    // handle.
    for (XrDbObjectId id : ids) {
        SCOPED_TRACE(id.handle());
        XrDbObjectPointer<XrDbEntity> a(id, XrDb::kForRead), b(back.idFromHandle(id.handle()), XrDb::kForRead);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(b->isA(), a->isA());
        expectSameEntity(*a.get(), *b.get());
    }
    XrDbObjectPointer<XrDbSurface> flat(back.idFromHandle(ids[3].handle()), XrDb::kForRead);
    ASSERT_TRUE(flat);
    EXPECT_TRUE(flat->isPlanar()) << "the boundary came back";
    XrDbObjectPointer<XrDb3dSolid> box(back.idFromHandle(ids[0].handle()), XrDb::kForRead);
    ASSERT_TRUE(box);
    XrDbMassProps p;
    ASSERT_EQ(box->getMassProp(p), Xr::eOk);
    // The box was made as 1 by 2 by 3. The small tolerance is there because the volume is computed
    // from turned corners, which are rounded.
    EXPECT_NEAR(p.volume, 6, 1e-12);
}

// Each byte changed (the checksum made good) gives a drawing the classes take, or none at all.
// The low bit alone turns a point index into a neighbour's, which leaves a solid open.
TEST_F(DrawingFileShapes, DamagedFilesLoadNothing) {
    ASSERT_EQ(db.saveAs(file.c_str()), Xr::eOk);
    const drawingfile::Bytes bytes = drawingfile::readBytes(file);
    int refused = 0;
    // Each byte after the header gets two rounds: n = 0 flips all bits of byte 24, n = 1 only its
    // lowest bit, and n = 2 goes on to byte 25. A body of 100 bytes takes 200 rounds.
    for (std::size_t n = 0; n < 2 * (bytes.size() - 24); ++n) {
        const std::size_t i = 24 + n / 2;
        drawingfile::Bytes changed = bytes;
        changed[i] ^= n % 2 ? 0x01 : 0xFF;
        // With the checksum made good, the change gets past that test and reaches the checks on
        // the contents.
        drawingfile::fixChecksum(changed);
        drawingfile::writeBytes(file, changed);
        XrDbDatabase back(false, true);
        const Xr::ErrorStatus es = readInto(back);
        if (es == Xr::eOk) {
            // What reads is whole: every solid still encloses its volume.
            for (XrDbObjectId id : back.objectsOfClass(XrDb3dSolid::desc())) {
                XrDbObjectPointer<XrDb3dSolid> solid(id, XrDb::kForRead);
                ASSERT_TRUE(solid);
                // An empty body is allowed because the fixture saves one solid that was never
                // modelled.
                EXPECT_TRUE(solid->body().isEmpty() || solid->body().isClosed()) << i;
            }
            continue;
        }
        ++refused;
        EXPECT_TRUE(es == Xr::eFileContents || es == Xr::eOutOfMemory) << i << ": " << es;
        EXPECT_TRUE(back.objectsOfClass(XrDbEntity::desc()).empty());
    }
    // At least one change must have been refused, or the checks on a refused read were never made.
    EXPECT_GT(refused, 0);
}

}  // namespace
