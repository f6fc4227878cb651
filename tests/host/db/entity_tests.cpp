/*
 * Checks which values entities accept for their common properties and what they hold afterwards.
 * Most checks set a value, compare the returned status and then read the property back, so a
 * refusal and its effect are both seen. Lights held outside a drawing are set directly; for
 * layers, one inside a drawing is changed by its id as well, because there the layer table has a
 * say. The rest covers the end points of a line and the names that a colour carries through
 * copies.
 */
#include <limits>

#include "db/entities/XrDbLine.h"
#include "hostdb_testing.h"

namespace {

TEST(Entity, DatabaseDefaultsFollowTheCurrentLayer) {
    XrDbDatabase db;
    ASSERT_EQ(db.addLayer(L"Walls"), Xr::eOk);
    ASSERT_EQ(db.setCurrentLayer(L"WALLS"), Xr::eOk);
    // The light is in no drawing and several properties are moved off their defaults first, so the
    // reset has something to undo. The database is passed only as the source of the current layer,
    // set as "WALLS" and taken over as "Walls".
    XrDbLight light;
    light.setColorIndex(1);
    light.setLinetype(L"Dashed");
    light.setLinetypeScale(4.0);
    light.setLineWeight(50);
    light.setTransparency(L"40");
    light.setVisibility(false);
    ASSERT_EQ(light.setDatabaseDefaults(&db), Xr::eOk);
    EXPECT_EQ(light.layer(), L"Walls");
    EXPECT_TRUE(light.color().isByLayer());
    EXPECT_EQ(light.linetype(), L"ByLayer");
    EXPECT_EQ(light.linetypeScale(), 1.0);
    EXPECT_EQ(light.lineWeight(), -1);
    EXPECT_EQ(light.material(), L"ByLayer");
    EXPECT_EQ(light.plotStyleName(), L"ByLayer");
    EXPECT_EQ(light.transparency(), L"ByLayer");
    EXPECT_TRUE(light.visible());
}

TEST(Entity, LayerMustExistOnlyInsideADrawing) {
    // Outside a drawing there is no table to check against, so a name is taken as it is; only the
    // empty one is refused.
    XrDbLight held;
    EXPECT_EQ(held.setLayer(L"Anything"), Xr::eOk);
    EXPECT_EQ(held.setLayer(L""), Xr::eInvalidName);

    XrDbDatabase db;
    db.addLayer(L"Walls");
    const XrDbObjectId id = addLight(db);
    EXPECT_EQ(changeLight(id, [](XrDbLight& l) { return l.setLayer(L"Roof"); }), Xr::eKeyNotFound);
    EXPECT_EQ(changeLight(id, [](XrDbLight& l) { return l.setLayer(L"walls"); }), Xr::eOk);
    XrDbObjectPointer<XrDbLight> light(id, XrDb::kForRead);
    EXPECT_EQ(light->layer(), L"Walls") << "stored as the layer table spells it";
}

TEST(Entity, ValueChecks) {
    struct Case {
        const char* what;
        Xr::ErrorStatus (*set)(XrDbEntity&);
        Xr::ErrorStatus expected;
    };
    // The cases sit on both sides of each limit: transparency goes from 0 to 90 as text with
    // nothing behind the number, line weight from -3 to 211. The lambdas capture nothing and so
    // fit the plain function pointer.
    static const Case kCases[] = {
        {"transparency ByLayer", [](XrDbEntity& e) { return e.setTransparency(L"ByLayer"); }, Xr::eOk},
        {"transparency byblock", [](XrDbEntity& e) { return e.setTransparency(L"byblock"); }, Xr::eOk},
        {"transparency 0", [](XrDbEntity& e) { return e.setTransparency(L"0"); }, Xr::eOk},
        {"transparency 90", [](XrDbEntity& e) { return e.setTransparency(L"90"); }, Xr::eOk},
        {"transparency 91", [](XrDbEntity& e) { return e.setTransparency(L"91"); }, Xr::eInvalidInput},
        {"transparency -1", [](XrDbEntity& e) { return e.setTransparency(L"-1"); }, Xr::eInvalidInput},
        {"transparency 5x", [](XrDbEntity& e) { return e.setTransparency(L"5x"); }, Xr::eInvalidInput},
        {"transparency empty", [](XrDbEntity& e) { return e.setTransparency(L""); }, Xr::eInvalidInput},
        {"lineweight -3", [](XrDbEntity& e) { return e.setLineWeight(-3); }, Xr::eOk},
        {"lineweight -4", [](XrDbEntity& e) { return e.setLineWeight(-4); }, Xr::eInvalidInput},
        {"lineweight 211", [](XrDbEntity& e) { return e.setLineWeight(211); }, Xr::eOk},
        {"lineweight 212", [](XrDbEntity& e) { return e.setLineWeight(212); }, Xr::eInvalidInput},
        {"linetype scale 0", [](XrDbEntity& e) { return e.setLinetypeScale(0.0); }, Xr::eInvalidInput},
        {"linetype scale 0.5", [](XrDbEntity& e) { return e.setLinetypeScale(0.5); }, Xr::eOk},
        {"colour index 257", [](XrDbEntity& e) { return e.setColorIndex(257); }, Xr::eInvalidInput},
    };
    for (const Case& c : kCases) {
        // A fresh light for each case keeps an earlier value from affecting a later one.
        XrDbLight light;
        EXPECT_EQ(c.set(light), c.expected) << c.what;
    }
    XrDbLight light;
    light.setTransparency(L"byblock");
    // The keyword is recognised in any case here and stored in its one spelling, as a layer name
    // is.
    EXPECT_EQ(light.transparency(), L"ByBlock");
}

}  // namespace

TEST(Line, PointsMustBeFinite) {
    XrDbLine line(XrGePoint3d(1, 2, 3), XrGePoint3d(4, 5, 6));
    const double inf = std::numeric_limits<double>::infinity();
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), inf, -inf}) {
        // The bad value stands in x for the start and in z for the end, so the check cannot stop
        // at the first coordinate. The points compared after the loop show that a refused value
        // changes neither.
        EXPECT_EQ(line.setStartPoint({bad, 0, 0}), Xr::eInvalidInput) << bad;
        EXPECT_EQ(line.setEndPoint({0, 0, bad}), Xr::eInvalidInput) << bad;
    }
    EXPECT_TRUE(line.startPoint().isEqualTo({1, 2, 3}));
    EXPECT_TRUE(line.endPoint().isEqualTo({4, 5, 6}));
}

TEST(Color, NamesTravelWithCopiesAndNoneEqualsEmpty) {
    XrCmColor named;
    named.setRGB(10, 20, 30);
    ASSERT_EQ(named.setNames(L"Sky", L"Book"), Xr::eOk);
    XrCmColor copy = named;
    EXPECT_TRUE(copy == named);
    EXPECT_EQ(copy.colorName(), L"Sky");
    copy.setNames(L"Sea", nullptr);
    EXPECT_EQ(named.colorName(), L"Sky") << "a copy has names of its own";
    // A null name is stored as an empty one, so asking for it gives an empty text.
    EXPECT_EQ(copy.bookName(), L"");
    EXPECT_FALSE(copy == named);

    copy.setNames(L"", L"");
    XrCmColor plain;
    plain.setRGB(10, 20, 30);
    // Names set and then emptied must equal names that were never set, or two colours that look
    // the same would differ.
    EXPECT_TRUE(copy == plain);
    // Assignment over an existing colour has to bring the names along, just as the copy
    // constructor did above.
    plain = named;
    EXPECT_EQ(plain.bookName(), L"Book");
}
