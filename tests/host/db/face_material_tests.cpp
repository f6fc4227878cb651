// Materials and mappers of entities and of their faces, in a drawing.
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "db/entities/XrDb3dSolid.h"
#include "db/entities/XrDbLine.h"
#include "db/entities/XrDbSubDMesh.h"
#include "db/entities/XrDbSurface.h"
#include "hostdb_testing.h"
#include "material_testing.h"

namespace {

// The two arguments only serve to make mappers that differ, so a test can tell by == which one it
// got back.
XrGiMapper mapperWith(int projection, double shift) {
    XrGiMapper m;
    m.setProjection(projection);
    m.setTransform(XrGeMatrix3d::translation({shift, 0, 0}));
    return m;
}

// One row of the parameter list: how to build the entity and how many faces it must then report.
// The name becomes part of the test's name.
struct FacedKind {
    const char* name;
    std::function<XrDbFacetedEntity*()> make;
    int faces;
};

class FaceMaterials : public testing::TestWithParam<FacedKind> {
protected:
    void SetUp() override {
        red_ = addMaterial(db_, L"Red");
        blue_ = addMaterial(db_, L"Blue");
        // The entity belongs to the test until the append succeeds. On failure it is deleted here,
        // before the ASSERT can leave the function.
        XrDbFacetedEntity* made = GetParam().make();
        id_ = appendToModelSpace(db_, made);
        if (id_.isNull()) delete made;
        ASSERT_FALSE(id_.isNull());
    }
    XrDbDatabase db_;
    XrDbObjectId red_, blue_, id_;
};

TEST_P(FaceMaterials, OneFaceTakesItsOwnAndTheOthersFollowTheEntity) {
    // Face numbers start at 1, so these are the first two faces. The kinds below have at least
    // two, which this test needs.
    const XrDbSubentId second(XrDb::kFaceSubentType, 2), first(XrDb::kFaceSubentType, 1);
    {
        XrDbObjectPointer<XrDbFacetedEntity> e(id_, XrDb::kForWrite);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->numFaces(), GetParam().faces);
        ASSERT_EQ(e->setMaterial(red_), Xr::eOk);
        EXPECT_EQ(e->material(), L"Red");
        ASSERT_EQ(e->setMaterialMapper(mapperWith(2, 1)), Xr::eOk);
        ASSERT_EQ(e->setSubentMaterial(second, blue_), Xr::eOk);
        ASSERT_EQ(e->setSubentMaterialMapper(second, mapperWith(4, 7)), Xr::eOk);
    }
    XrDbObjectPointer<XrDbFacetedEntity> e(id_, XrDb::kForRead);
    ASSERT_TRUE(e);
    XrDbObjectId material;
    XrGiMapper mapper;
    ASSERT_EQ(e->getSubentMaterial(second, material), Xr::eOk);
    EXPECT_EQ(material, blue_);
    ASSERT_EQ(e->getSubentMaterialMapper(second, mapper), Xr::eOk);
    EXPECT_EQ(mapper, mapperWith(4, 7));
    // The first face was given nothing, so the getters fall back to the entity's red and its
    // mapper. A caller who needs to know where a value came from has to ask hasOwnSubentMaterial.
    ASSERT_EQ(e->getSubentMaterial(first, material), Xr::eOk);
    EXPECT_EQ(material, red_) << "a face without its own follows the entity";
    ASSERT_EQ(e->getSubentMaterialMapper(first, mapper), Xr::eOk);
    EXPECT_EQ(mapper, mapperWith(2, 1));
    EXPECT_EQ(e->materialId(), red_) << "the entity keeps its own";
    EXPECT_TRUE(e->hasOwnSubentMaterial(second));
    EXPECT_FALSE(e->hasOwnSubentMaterial(first));
}

TEST_P(FaceMaterials, EntityMaterialWithSubentsResetsTheFacesWithoutKeepsThem) {
    const XrDbSubentId face(XrDb::kFaceSubentType, 1);
    XrDbObjectPointer<XrDbFacetedEntity> e(id_, XrDb::kForWrite);
    ASSERT_TRUE(e);
    ASSERT_EQ(e->setSubentMaterial(face, blue_), Xr::eOk);
    ASSERT_EQ(e->setSubentMaterialMapper(face, mapperWith(3, 2)), Xr::eOk);
    // With false the entity's own value changes and the face keeps its blue; with true, below, the
    // face's own is dropped and it follows the entity again. Material and mapper are reset
    // separately, each by its own setter.
    ASSERT_EQ(e->setMaterial(red_, false), Xr::eOk);
    ASSERT_EQ(e->setMaterialMapper(mapperWith(1, 0), false), Xr::eOk);
    EXPECT_TRUE(e->hasOwnSubentMaterial(face));
    EXPECT_TRUE(e->hasOwnSubentMapper(face));
    ASSERT_EQ(e->setMaterial(red_, true), Xr::eOk);
    EXPECT_FALSE(e->hasOwnSubentMaterial(face));
    EXPECT_TRUE(e->hasOwnSubentMapper(face)) << "the material alone was reset";
    ASSERT_EQ(e->setMaterialMapper(mapperWith(1, 0), true), Xr::eOk);
    EXPECT_FALSE(e->hasOwnSubentMapper(face));
}

TEST_P(FaceMaterials, IdsThatNameNoFaceAndIdsThatAreNoMaterialAreRefused) {
    XrDbObjectPointer<XrDbFacetedEntity> e(id_, XrDb::kForWrite);
    ASSERT_TRUE(e);
    const int n = GetParam().faces;
    // The ids are one below the range, one above it, of the wrong type, and empty. A box with six
    // faces is thus asked for faces 0 and 7.
    for (const XrDbSubentId& bad : {XrDbSubentId(XrDb::kFaceSubentType, 0), XrDbSubentId(XrDb::kFaceSubentType, n + 1),
                                    XrDbSubentId(XrDb::kEdgeSubentType, 1), XrDbSubentId()}) {
        XrDbObjectId material;
        XrGiMapper mapper;
        EXPECT_EQ(e->setSubentMaterial(bad, red_), Xr::eInvalidIndex) << bad.type() << ":" << bad.index();
        EXPECT_EQ(e->setSubentMaterialMapper(bad, mapper), Xr::eInvalidIndex);
        EXPECT_EQ(e->getSubentMaterial(bad, material), Xr::eInvalidIndex);
    }
    const XrDbSubentId last(XrDb::kFaceSubentType, n);
    // The id is valid and leads to an object of this drawing, so it is the kind of the object that
    // is refused, not the id.
    EXPECT_EQ(e->setSubentMaterial(last, e->objectId()), Xr::eWrongObjectType) << "an entity is no material";
    EXPECT_EQ(e->setMaterial(e->objectId()), Xr::eWrongObjectType);
    EXPECT_EQ(e->setMaterial(XrDbObjectId()), Xr::eNullObjectId);
    XrGiMapper mapper;
    // Neither face nor entity has a mapper, so there is nothing to fall back on. It also shows
    // that the refused calls in the loop left none behind.
    EXPECT_EQ(e->getSubentMaterialMapper(last, mapper), Xr::eKeyNotFound) << "no mapper anywhere yet";
    EXPECT_EQ(e->getSubentMaterialMapper(XrDbSubentId(XrDb::kFaceSubentType, n), mapper), Xr::eKeyNotFound);
}

TEST_P(FaceMaterials, FacesNeedTheEntityOpenForWriteAndGoWithItsCopies) {
    const XrDbSubentId face(XrDb::kFaceSubentType, GetParam().faces);
    {
        XrDbObjectPointer<XrDbFacetedEntity> e(id_, XrDb::kForRead);
        ASSERT_TRUE(e);
        // The face is a valid one and the material exists, so the open mode is the only reason
        // left for the refusal.
        EXPECT_EQ(e->setSubentMaterial(face, blue_), Xr::eNotOpenForWrite);
        EXPECT_EQ(e->setSubentMaterialMapper(face, XrGiMapper()), Xr::eNotOpenForWrite);
    }
    XrDbObjectPointer<XrDbFacetedEntity> e(id_, XrDb::kForWrite);
    ASSERT_TRUE(e);
    ASSERT_EQ(e->setSubentMaterial(face, blue_), Xr::eOk);
    XrDbEntity* copy = nullptr;
    ASSERT_EQ(e->getTransformedCopy(XrGeMatrix3d::translation({0, 9, 0}), copy), Xr::eOk);
    // The copy is in no drawing, so the test owns it and has to delete it.
    std::unique_ptr<XrDbEntity> owned(copy);
    auto* faced = xrrxCast<XrDbFacetedEntity>(copy);
    ASSERT_NE(faced, nullptr);
    EXPECT_EQ(faced->isA(), e->isA());
    XrDbObjectId material;
    ASSERT_EQ(faced->getSubentMaterial(face, material), Xr::eOk);
    EXPECT_EQ(material, blue_);
    XrGePoint3d lo, hi, copyLo, copyHi;
    ASSERT_EQ(e->getGeomExtents(lo, hi), Xr::eOk);
    ASSERT_EQ(copy->getGeomExtents(copyLo, copyHi), Xr::eOk);
    // The move by 9 in y must show in the extents of the copy, while its face still has the blue
    // material checked above.
    EXPECT_TRUE(copyLo.isEqualTo(lo + XrGeVector3d(0, 9, 0)));
}

// Makes a factory from a function that fills an empty entity of the given kind.
template <class Kind, class Build>
std::function<XrDbFacetedEntity*()> maker(Build build) {
    // The build function is captured by value, because the returned factory is called long after
    // maker has returned.
    return [build] {
        auto* e = new Kind;
        // A failed build is reported but the entity is still returned, so SetUp gets a pointer it
        // can append or delete.
        EXPECT_EQ(build(*e), Xr::eOk);
        return e;
    };
}

// The last number is the count of faces each shape must have: six sides of a box, the wall and two
// ends of a cylinder, and three for the surface, since four profile points make three segments.
// The second mesh lists its two faces by vertex index, one with four corners and one with three.
// The names are used in test names, so they hold letters only.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FaceMaterials,
    testing::Values(
        FacedKind{"SolidBox", maker<XrDb3dSolid>([](XrDb3dSolid& s) { return s.createBox(1, 2, 3); }), 6},
        FacedKind{"SolidCylinder", maker<XrDb3dSolid>([](XrDb3dSolid& s) { return s.createCylinder(2, 1); }), 3},
        FacedKind{"SweptSurface",
                  maker<XrDbSurface>([](XrDbSurface& s) {
                      return s.createExtrudedSurface({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {2, 1, 0}}, {0, 0, 1});
                  }),
                  3},
        FacedKind{"SubDMeshBox", maker<XrDbSubDMesh>([](XrDbSubDMesh& m) { return m.setBox(2, 2, 2); }), 6},
        FacedKind{"SubDMeshOfTwoFaces",
                  maker<XrDbSubDMesh>([](XrDbSubDMesh& m) {
                      return m.setSubDMesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}},
                                           {{0, 1, 2, 3}, {0, 1, 4}});
                  }),
                  2}),
    [](const testing::TestParamInfo<FacedKind>& info) { return std::string(info.param.name); });

TEST(EntityMaterial, ByNameResolvesToTheDrawingsMaterialAndByIdTakesItsName) {
    XrDbDatabase db;
    const XrDbObjectId glass = addMaterial(db, L"Glass");
    const XrDbObjectId id = appendToModelSpace(db, new XrDbLine({0, 0, 0}, {1, 1, 1}));
    XrDbObjectPointer<XrDbLine> line(id, XrDb::kForWrite);
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->materialId().isNull()) << "ByLayer";
    EXPECT_EQ(line->materialMapper(), nullptr);
    ASSERT_EQ(line->setMaterial(L"glass"), Xr::eOk);
    EXPECT_EQ(line->materialId(), glass) << "names without case";
    // Unlike an unknown layer, an unknown material name is accepted inside a drawing. It just
    // leads to no object, so the id is null.
    ASSERT_EQ(line->setMaterial(L"Missing"), Xr::eOk);
    EXPECT_TRUE(line->materialId().isNull());
    ASSERT_EQ(line->setMaterial(glass), Xr::eOk);
    EXPECT_EQ(line->material(), L"Glass");
    ASSERT_EQ(line->setMaterialMapper(mapperWith(2, 3)), Xr::eOk);
    ASSERT_NE(line->materialMapper(), nullptr);
    EXPECT_EQ(*line->materialMapper(), mapperWith(2, 3));
}

TEST(EntityMaterial, LineMovesItsPointsAndItsCopyKeepsMaterialAndMapper) {
    XrDbLine line({3, -1, 0}, {1, 2, 5});
    ASSERT_EQ(line.setMaterialMapper(mapperWith(2, 1)), Xr::eOk);
    XrGePoint3d lo, hi;
    ASSERT_EQ(line.getGeomExtents(lo, hi), Xr::eOk);
    // The lowest and highest value is taken for each coordinate by itself: from (3, -1, 0) and (1,
    // 2, 5) come (1, -1, 0) and (3, 2, 5), and neither is an end of the line.
    EXPECT_TRUE(lo.isEqualTo({1, -1, 0}));
    EXPECT_TRUE(hi.isEqualTo({3, 2, 5}));
    XrDbEntity* copy = nullptr;
    ASSERT_EQ(line.getTransformedCopy(XrGeMatrix3d::scaling(2, XrGePoint3d::kOrigin), copy), Xr::eOk);
    std::unique_ptr<XrDbEntity> owned(copy);
    auto* moved = xrrxCast<XrDbLine>(copy);
    ASSERT_NE(moved, nullptr);
    // Scaling by 2 about the origin takes the end (1, 2, 5) to (2, 4, 10); the line it was copied
    // from must stay where it was.
    EXPECT_TRUE(moved->endPoint().isEqualTo({2, 4, 10}));
    EXPECT_TRUE(line.endPoint().isEqualTo({1, 2, 5}));
    ASSERT_NE(moved->materialMapper(), nullptr);
    EXPECT_EQ(*moved->materialMapper(), mapperWith(2, 1));
}

TEST(EntityMaterial, KindsWithoutACloneGiveNoTransformedCopy) {
    struct Bare : XrDbEntity {};
    Bare bare;
    // The pointer starts out not null, so the test can tell that the refused call sets it to null
    // and does not merely leave it alone. It is not followed.
    XrDbEntity* copy = reinterpret_cast<XrDbEntity*>(&bare);
    EXPECT_EQ(bare.getTransformedCopy(XrGeMatrix3d(), copy), Xr::eNotApplicable);
    EXPECT_EQ(copy, nullptr);
}

}  // namespace
