// The next free light name of a base, the layer of lights, and the units conversion.
#include <gtest/gtest.h>

#include "db/database/XrDbDatabase.h"
#include "db/lights/XrDbLight.h"
#include "db/units/xrdb_units.h"
#include "ed/XrApDocument.h"
#include "scene/LightingUtil.h"

namespace {

// Tests light naming and the lights layer against a live document, then the units conversion,
// which needs none. LightingUtil takes no database argument and works on the current one, so the
// fixture closes every open document and opens a single empty one before each test. The add helper
// puts named lights into that document's model space, and the tests then ask for the next free
// name. Closing the documents again is also how a test reaches the case without a database.
class LightNames : public ::testing::Test {
protected:
    void SetUp() override {
        closeAll();
        doc = xrDocManager()->newDocument(L"Lights");
        ASSERT_TRUE(doc);
    }
    void TearDown() override { closeAll(); }
    static void closeAll() {
        for (XrApDocument* d : xrDocManager()->documents()) xrDocManager()->closeDocument(d);
    }
    XrDbObjectId add(const wchar_t* name) {
        auto* light = new XrDbLight;
        // EXPECT and not ASSERT, since ASSERT returns without a value and cannot be used in a
        // function that returns an id.
        EXPECT_EQ(Xr::eOk, light->setName(name));
        XrDbObjectPointer<XrDbBlockTableRecord> space(doc->database()->modelSpaceId(), XrDb::kForWrite);
        XrDbObjectId id;
        EXPECT_EQ(Xr::eOk, space->appendXrDbEntity(id, light));
        return id;
    }
    XrApDocument* doc = nullptr;
};

TEST_F(LightNames, TheFirstNumberNoLightHasWins) {
    EXPECT_EQ(L"Pointlight1", LightingUtil::findNextLightName(L"Pointlight"));
    add(L"Pointlight1");
    add(L"POINTLIGHT2");  // names compare without case
    add(L"Pointlight4");
    add(L"Spotlight3");
    // 1, 2 and 4 are taken, so the gap at 3 is filled before 5 is used. Spotlight3 does not count,
    // as its base differs.
    EXPECT_EQ(L"Pointlight3", LightingUtil::findNextLightName(L"Pointlight"));
    add(L"Pointlight3");
    EXPECT_EQ(L"Pointlight5", LightingUtil::findNextLightName(L"Pointlight")) << "consecutive names";
    EXPECT_EQ(L"Spotlight1", LightingUtil::findNextLightName(L"Spotlight"));
}

TEST_F(LightNames, AnErasedLightGivesItsNameBack) {
    const XrDbObjectId id = add(L"Weblight1");
    {
        XrDbObjectPointer<XrDbLight> light(id, XrDb::kForWrite);
        ASSERT_EQ(Xr::eOk, light->erase());
    }
    EXPECT_EQ(L"Weblight1", LightingUtil::findNextLightName(L"Weblight"));
}

TEST_F(LightNames, NoBaseOrNoWorkingDatabaseIsNoName) {
    EXPECT_EQ(L"", LightingUtil::findNextLightName(L""));
    EXPECT_EQ(L"", LightingUtil::findNextLightName(nullptr));
    // The same base gave a name while the document was open; without a database the answer is
    // empty.
    closeAll();
    EXPECT_EQ(L"", LightingUtil::findNextLightName(L"Pointlight"));
}

TEST_F(LightNames, TheLightsLayerIsFoundAsTheDrawingSpellsIt) {
    std::wstring layer = L"kept";
    // A new drawing lacks the layer, and the failed lookup must leave the caller's string as it
    // was.
    EXPECT_EQ(Xr::eKeyNotFound, LightingUtil::getLightsLayer(layer));
    EXPECT_EQ(L"kept", layer);
    ASSERT_EQ(Xr::eOk, doc->database()->addLayer(L"LIGHTS"));
    EXPECT_EQ(Xr::eOk, LightingUtil::getLightsLayer(layer));
    EXPECT_EQ(L"LIGHTS", layer);
    closeAll();
    EXPECT_EQ(Xr::eNoDatabase, LightingUtil::getLightsLayer(layer));
}

TEST(UnitsConversion, FactorsBetweenKnownUnits) {
    // A length in the first unit times the factor gives the length in the second: with the factor
    // 12 from 2 to 1, a length of 3 becomes 36.
    const struct {
        int from, to;
        double factor;
    } cases[] = {{1, 6, 0.0254}, {6, 4, 1000.0}, {2, 1, 12.0}, {7, 3, 1000.0 / 1609.344}, {6, 6, 1.0}, {19, 19, 1.0}};
    for (const auto& c : cases) {
        double f = -1;
        ASSERT_EQ(Xr::eOk, xrdbGetUnitsConversion(c.from, c.to, f)) << c.from << " " << c.to;
        EXPECT_DOUBLE_EQ(c.factor, f) << c.from << " " << c.to;
    }
    double f = -1;
    ASSERT_EQ(Xr::eOk, xrdbGetUnitsConversion(2, 4, f));
    double back = -1;
    ASSERT_EQ(Xr::eOk, xrdbGetUnitsConversion(4, 2, back));
    // There and back must cancel out, which ties the two directions together without naming either
    // factor.
    EXPECT_DOUBLE_EQ(1.0, f * back);
}

TEST(UnitsConversion, UnitlessAndUnknownCodesHaveNoFactor) {
    // 0 is refused on either side. 20 is one past 19, which the test above accepts.
    for (const auto& [from, to] : {std::pair{0, 6}, std::pair{6, 0}, std::pair{20, 6}, std::pair{-1, 6}}) {
        double f = -1;
        EXPECT_EQ(Xr::eInvalidInput, xrdbGetUnitsConversion(from, to, f)) << from << " " << to;
        // A refused pair leaves the output at its preset, so callers have to check the status
        // before they use the factor.
        EXPECT_EQ(-1, f);
    }
}

}  // namespace
