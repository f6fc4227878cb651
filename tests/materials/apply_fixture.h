// A fresh drawing with the material "Brick", seen in plan through the default view (pixel
// (400, 300) is the world origin, six pixels a unit, Y upward), and what tests read back.
#pragma once
#include <gtest/gtest.h>

#include <cmath>

#include "db/dictionaries/XrDbDictionary.h"
#include "db/materials/XrDbMaterial.h"
#include "ed/XrEdCommandPrompt.h"
#include "ed/XrEdUser.h"
#include "pick_scene.h"

// Gives a test an empty log, an empty answer queue and one new drawing whose material dictionary
// holds "Brick", with its id kept in brick. Tests turn world positions into pixels with px and py,
// act on the drawing, then read the result back through the static helpers, which open the entity
// for read and close it on return. SetUp closes documents left open before making its own, and
// TearDown closes whatever the test opened.
class ApplyTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (XrApDocument* d : xrDocManager()->documents()) xrDocManager()->closeDocument(d);
        xruser::clearAnswers();
        xruser::clearLog();
        xredClearCommandLineLog();
        doc = xrDocManager()->newDocument(L"Apply");
        ASSERT_TRUE(doc);
        XrDbObjectPointer<XrDbDictionary> dict(doc->database()->materialDictionaryId(), XrDb::kForWrite);
        ASSERT_EQ(dict->setAt(L"Brick", new XrDbMaterial, brick), Xr::eOk);
    }
    void TearDown() override {
        for (XrApDocument* d : xrDocManager()->documents()) xrDocManager()->closeDocument(d);
    }

    // px(10) is 460 and py(-5) is 330; rounding to a whole pixel can shift the point by up to a
    // twelfth of a unit.
    static short px(double worldX) { return static_cast<short>(std::lround(400 + 6 * worldX)); }
    static short py(double worldY) { return static_cast<short>(std::lround(300 - 6 * worldY)); }

    // A null id means either no material set or an entity that could not be opened.
    static XrDbObjectId materialOf(XrDbObjectId id) {
        XrDbObjectPointer<XrDbEntity> e(id, XrDb::kForRead);
        return e ? e->materialId() : XrDbObjectId();
    }
    static bool hasMapper(XrDbObjectId id) {
        XrDbObjectPointer<XrDbEntity> e(id, XrDb::kForRead);
        return e && e->materialMapper();
    }
    // Falls back to a default mapper, so check hasMapper first where that difference matters.
    static XrGiMapper mapperOf(XrDbObjectId id) {
        XrDbObjectPointer<XrDbEntity> e(id, XrDb::kForRead);
        return e && e->materialMapper() ? *e->materialMapper() : XrGiMapper();
    }

    XrApDocument* doc = nullptr;
    XrDbObjectId brick;
};

// The cross product of two unit vectors is as long as the sine of their angle, so opposite
// directions also pass.
inline bool parallel(const XrGeVector3d& a, const XrGeVector3d& b, double tol = 1e-6) {
    return a.normal().crossProduct(b.normal()).length() < tol;
}
inline bool samePoint(const XrGePoint3d& a, const XrGePoint3d& b, double tol = 1e-6) { return a.distanceTo(b) < tol; }
