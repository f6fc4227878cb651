// A material released over the drawing: what lies under the point takes it with a fitted mapper,
// whole objects or, with Ctrl held, one face; the picking state is put back afterwards.
#include <windows.h>

#include "apply_fixture.h"
#include "db/entities/XrDbFacetedEntity.h"
#include "db/entities/XrDbSubDMesh.h"
#include "db/entities/XrDbSurface.h"
#include "materials/material_apply.h"
#include "ed/XrEdPick.h"
#include "tcui/XrTcUiNotifyPoint.h"
#include "materials/apply_material_at_point.h"

namespace {

using MaterialAtPoint = ApplyTest;

// Releases a material at a pixel of the fixture's drawing and checks which objects or faces took
// it, what was printed, and that selection and picking settings are back as they were. The tests
// place shapes around the world origin, aim with px and py, and queue a Ctrl key answer just
// before the release when a single face is wanted. This helper reads a face's effective material
// and, through own, tells whether the face carries it itself or shows the one of its solid; own is
// left untouched if the entity cannot be opened.
XrDbObjectId faceMaterial(XrDbObjectId id, int face, bool* own = nullptr) {
    XrDbObjectPointer<XrDbFacetedEntity> e(id, XrDb::kForRead);
    XrDbObjectId m;
    if (!e) return m;
    e->getSubentMaterial(XrDbSubentId(XrDb::kFaceSubentType, face), m);
    if (own) *own = e->hasOwnSubentMaterial(XrDbSubentId(XrDb::kFaceSubentType, face));
    return m;
}

}  // namespace

TEST_F(MaterialAtPoint, EmptySpaceChangesNothingAndPrintsNothing) {
    const XrDbObjectId box = pick_scene::addBox(doc, {0, 0, 0}, 10, 10, 10);
    // The release is at pixel (160, 60), while the box covers only -5 to 5 about the origin.
    applyMaterialAtPoint(L"Brick", px(-40), py(40));
    EXPECT_TRUE(materialOf(box).isNull());
    EXPECT_FALSE(hasMapper(box));
    EXPECT_TRUE(xredCommandLineLog().empty());
    // The selection, the subentity filter and the solid-picking switch are shared by the editor,
    // so a release that finds nothing must put them back too.
    EXPECT_TRUE(doc->impliedSelection().empty());
    EXPECT_TRUE(xredSSSubentTypes().empty());
    EXPECT_FALSE(xredAlwaysPickOnSolved3dSolidBody());
}

TEST_F(MaterialAtPoint, TheReleasePointIsHandedToThePaletteAsItsNotifyPoint) {
    xrtcuiClearNotifyPoint();
    applyMaterialAtPoint(L"Brick", px(10), py(-5));
    double p[3] = {};
    ASSERT_TRUE(xrtcuiNotifyPoint(p));
    // Pixel (460, 330) must come back as world (10, -5, 0): 60 pixels right is 10 units, 30 down
    // is -5.
    EXPECT_TRUE(samePoint({p[0], p[1], p[2]}, {10, -5, 0}));
}

TEST_F(MaterialAtPoint, AReleaseOutsideTheViewAppliesNothing) {
    const XrDbObjectId box = pick_scene::addBox(doc, {0, 0, 0}, 200, 200, 10);
    xrtcuiClearNotifyPoint();
    // Pixel x of -10 maps to world x of about -68.3, still inside this 200-wide box. The box is
    // left alone because the pixel is outside the view, not because nothing lies there.
    applyMaterialAtPoint(L"Brick", -10, 300);
    EXPECT_TRUE(materialOf(box).isNull());
    double p[3];
    EXPECT_FALSE(xrtcuiNotifyPoint(p));
}

TEST_F(MaterialAtPoint, ALineTakesTheMaterialWithTheIdentityMapper) {
    const XrDbObjectId line = pick_scene::addLine(doc, {-20, 0, 0}, {20, 0, 0});
    applyMaterialAtPoint(L"Brick", px(5), py(0));
    EXPECT_EQ(materialOf(line), brick);
    ASSERT_TRUE(hasMapper(line));
    const XrGiMapper m = mapperOf(line);
    // A line along X has two extents of zero, so there is no box to fit to and the mapper stays
    // the identity.
    EXPECT_TRUE(m.transform().isIdentity());
    EXPECT_EQ(m.projection(), XrGiMapper::kBox);
    EXPECT_EQ(m.uTiling(), 0);
    EXPECT_EQ(m.vTiling(), 0);
    EXPECT_EQ(m.autoTransform(), 0);
}

TEST_F(MaterialAtPoint, EveryObjectUnderTheReleaseIsFittedToItself) {
    // Both boxes lie under the point, one behind the other: the crossing pass takes both.
    const XrDbObjectId front = pick_scene::addBox(doc, {0, 0, 0}, 10, 20, 30);
    // Spans -13 to 17 in X and -7 to 13 in Y, so it covers the origin in plan although its centre
    // is off it.
    const XrDbObjectId back = pick_scene::addBox(doc, {2, 3, -60}, 30, 20, 10);
    applyMaterialAtPoint(L"Brick", px(0), py(0));
    for (const auto& [id, centre] : {std::pair{front, XrGePoint3d(0, 0, 0)}, std::pair{back, XrGePoint3d(2, 3, -60)}}) {
        EXPECT_EQ(materialOf(id), brick);
        XrGePoint3d o;
        XrGeVector3d x, y, z;
        mapperOf(id).transform().getCoordSystem(o, x, y, z);
        // Each mapper starts at a corner of its own box: its centre is as opposite from it as it is
        // from the opposite corner.
        EXPECT_NEAR(std::fabs(o.x - centre.x) + std::fabs(o.y - centre.y) + std::fabs(o.z - centre.z), 30, 1e-6);
    }
    EXPECT_TRUE(doc->impliedSelection().empty());
}

TEST_F(MaterialAtPoint, TheMaterialNoLongerInTheDrawingGivesTheCurrentOne) {
    const XrDbObjectId box = pick_scene::addBox(doc, {0, 0, 0}, 10, 10, 10);
    applyMaterialAtPoint(L"Gone", px(0), py(0));
    // The name is not in the dictionary, so the release falls back to the drawing's current
    // material and still fits a mapper.
    EXPECT_EQ(materialOf(box), doc->database()->cmaterial());
    EXPECT_TRUE(hasMapper(box));
}

TEST_F(MaterialAtPoint, WithCtrlOnlyTheFaceUnderThePointTakesIt) {
    const XrDbObjectId cylinder = pick_scene::addCylinder(doc, XrGeMatrix3d(), 40, 10);
    XrDbObjectId oak;
    {
        // The block closes the dictionary and the cylinder, both open for write, before the
        // release needs to open them.
        XrDbObjectPointer<XrDbDictionary> dict(doc->database()->materialDictionaryId(), XrDb::kForWrite);
        ASSERT_EQ(dict->setAt(L"Oak", new XrDbMaterial, oak), Xr::eOk);
        XrDbObjectPointer<XrDbEntity> e(cylinder, XrDb::kForWrite);
        ASSERT_EQ(e->setMaterial(oak), Xr::eOk);
    }
    // The queued answer plays the part of the held key and must be pushed before the release that
    // reads it.
    xruser::push(XrEdAnswer::Keys(MK_CONTROL));
    applyMaterialAtPoint(L"Brick", px(2), py(2));
    bool own = false;
    EXPECT_EQ(faceMaterial(cylinder, 2, &own), brick);  // the top, facing the eye
    EXPECT_TRUE(own);
    // An untouched face still reports oak because it shows the solid's material; own is what tells
    // that apart from a face material of its own.
    EXPECT_EQ(faceMaterial(cylinder, 1, &own), oak);  // the rest keeps the solid's material
    EXPECT_FALSE(own);
    EXPECT_EQ(faceMaterial(cylinder, 3, &own), oak);
    EXPECT_FALSE(own);
    EXPECT_EQ(materialOf(cylinder), oak);
    XrDbObjectPointer<XrDbFacetedEntity> e(cylinder, XrDb::kForRead);
    XrGiMapper m;
    ASSERT_EQ(e->getSubentMaterialMapper(XrDbSubentId(XrDb::kFaceSubentType, 2), m), Xr::eOk);
    XrGePoint3d o;
    XrGeVector3d x, y, z;
    m.transform().getCoordSystem(o, x, y, z);
    // The mapper on the flat top is fitted to the solid, so its third axis follows the cylinder.
    // The test accepts either direction along that axis.
    EXPECT_TRUE(parallel(z, XrGeVector3d::kZAxis));  // the cylinder's own axis
    EXPECT_FALSE(e->hasOwnSubentMapper(XrDbSubentId(XrDb::kFaceSubentType, 1)));
    EXPECT_TRUE(xredSSSubentTypes().empty());
    EXPECT_FALSE(xredAlwaysPickOnSolved3dSolidBody());
}

TEST_F(MaterialAtPoint, WithCtrlOverSomethingThatIsNotAFaceMessage1320IsPrinted) {
    const XrDbObjectId line = pick_scene::addLine(doc, {-20, 0, 0}, {20, 0, 0});
    xruser::push(XrEdAnswer::Keys(MK_CONTROL));
    applyMaterialAtPoint(L"Brick", px(0), py(0));
    EXPECT_TRUE(materialOf(line).isNull());
    EXPECT_FALSE(hasMapper(line));
    const auto log = xredCommandLineLog();
    // Must stop the test here when nothing was printed, since back() needs a non-empty log.
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find(L"not a face"), std::wstring::npos) << log.back();
}

TEST_F(MaterialAtPoint, WithCtrlOverARegionNothingChanges) {
    const XrDbObjectId region = pick_scene::addRegion(doc, {{-10, -10, 0}, {10, -10, 0}, {10, 10, 0}, {-10, 10, 0}});
    xruser::push(XrEdAnswer::Keys(MK_CONTROL));
    // A region under the point is refused silently, unlike the line above, which prints a message.
    applyMaterialAtPoint(L"Brick", px(0), py(0));
    EXPECT_TRUE(materialOf(region).isNull());
    EXPECT_FALSE(hasMapper(region));
    EXPECT_TRUE(xredCommandLineLog().empty());
}

TEST_F(MaterialAtPoint, ACornerOutsideTheViewSkipsTheCrossingPass) {
    // Released two pixels from the view's corner: the crossing corner, four pixels up and left,
    // is outside the view. Only the topmost object under the point may take the material.
    const XrGePoint3d corner(-400.0 / 6, 50, 0);
    // This corner is pixel (0, 0): 400 / 6 units left and 300 / 6 up. The release at (2, 2) is a
    // third of a unit in from it, within the front box's half size of 2, and the crossing corner
    // falls at (-2, -2).
    const XrDbObjectId front = pick_scene::addBox(doc, corner, 4, 4, 4);
    const XrDbObjectId back = pick_scene::addBox(doc, corner + XrGeVector3d(0, 0, -20), 200, 200, 4);
    applyMaterialAtPoint(L"Brick", 2, 2);
    // Both boxes lie under the point, so a crossing pass would have reached the back one as well.
    EXPECT_EQ(materialOf(front), brick);
    EXPECT_TRUE(materialOf(back).isNull());
}

TEST_F(MaterialAtPoint, WithCtrlTheFaceOfEachKindWithFacesTakesIt) {
    auto* mesh = new XrDbSubDMesh;
    mesh->setBox(10, 10, 10);
    auto* surface = new XrDbSurface;
    surface->createPlaneSurface({{-5, -5, 0}, {5, -5, 0}, {5, 5, 0}, {-5, 5, 0}});
    // Mesh and surface go through the same steps one after the other, each with its own key answer
    // because the previous release used up the last one.
    for (XrDbEntity* entity : {static_cast<XrDbEntity*>(mesh), static_cast<XrDbEntity*>(surface)}) {
        const XrDbObjectId id = pick_scene::append(doc, entity);
        xruser::push(XrEdAnswer::Keys(MK_CONTROL));
        applyMaterialAtPoint(L"Brick", px(1), py(1));
        XrDbObjectPointer<XrDbFacetedEntity> e(id, XrDb::kForRead);
        ASSERT_TRUE(e);
        int own = 0;
        // Counts the faces that have both a material and a mapper of their own; setting one
        // without the other, or spreading to a neighbour, would not give exactly 1.
        for (const XrDbSubentId& face : e->faceIds()) own += e->hasOwnSubentMaterial(face) && e->hasOwnSubentMapper(face);
        EXPECT_EQ(own, 1) << e->isA()->name();
        EXPECT_TRUE(e->materialId().isNull());
        // The object must not stay open for read when it is opened for write below.
        e->close();
        XrDbObjectPointer<XrDbEntity> erase(id, XrDb::kForWrite);
        // Erased so that the mesh, whose top is at Z 5, does not cover the surface at Z 0 in the
        // next pass.
        erase->erase();
    }
}

TEST_F(MaterialAtPoint, ADocumentAlreadyLockedForWriteIsUsedAndNoDocumentAppliesNothing) {
    const XrDbObjectId box = pick_scene::addBox(doc, {0, 0, 0}, 10, 10, 10);
    ASSERT_EQ(xrDocManager()->lockDocument(doc, XrAp::kWrite), Xr::eOk);
    applyMaterialAtPoint(L"Brick", px(0), py(0));
    EXPECT_EQ(materialOf(box), brick);
    // Masking tests just the write bit. The release must not give up a lock its caller took, which
    // is dropped by the matching unlock below.
    EXPECT_EQ(xrDocManager()->lockMode(doc) & XrAp::kWrite, XrAp::kWrite);  // still its own lock
    xrDocManager()->unlockDocument(doc);

    xr_name ss = {0, 0};
    xredSetImpliedSelection({box});
    // "_I" fetches the implied selection set just before, giving applyToSelection a valid set that
    // holds the box.
    ASSERT_EQ(xredSSGet(L"_I", nullptr, nullptr, nullptr, ss), RTNORM);
    XrDbObjectId other;
    {
        XrDbObjectPointer<XrDbDictionary> dict(doc->database()->materialDictionaryId(), XrDb::kForWrite);
        ASSERT_EQ(dict->setAt(L"Oak", new XrDbMaterial, other), Xr::eOk);
    }
    // With the set valid and Oak in the dictionary, the absence of a current document is what
    // stops the call. Oak differs from the Brick already on the box, so any change would show.
    xrDocManager()->setCurDocument(nullptr);
    material_apply::applyToSelection(ss, L"Oak", false, {});
    EXPECT_EQ(materialOf(box), brick);
    xredSSFree(ss);
}
