/*
 * Checks the rules a light keeps about its name, its position and target, the range of its values,
 * and what transforming and cloning do to it. Lights on the stack show how the setters behave
 * without a drawing. Tests of unique names and cloning append lights to a drawing with addLight
 * and reach them again by id through changeLight, so no light stays open between steps. The two
 * tables of value checks use a fresh light for each try. A refused call is expected to leave the
 * values read back afterwards as they were.
 */
#include <limits>
#include <numbers>

#include "hostdb_testing.h"

namespace {

constexpr double kPi = std::numbers::pi;

TEST(Light, IsTheDbLightClass) {
    XrDbLight light;
    EXPECT_STREQ(light.isA()->name(), L"dbLight");
    EXPECT_EQ(xrrxCast<XrDbEntity>(&light), &light);
}

TEST(LightName, UniqueInADrawingWithoutCase) {
    XrDbDatabase db;
    const XrDbObjectId spot = addLight(db, L"Spot1");
    const XrDbObjectId other = addLight(db, L"Other");
    EXPECT_EQ(db.lightNamed(L"SPOT1"), spot);
    // Spot1 is still held by the first light, and a name that differs only in case counts as the
    // same.
    EXPECT_EQ(changeLight(other, [](XrDbLight& l) { return l.setName(L"sPoT1"); }), Xr::eDuplicateRecordName);
    // The drawing already holds this name, but on the light being renamed, so the search for
    // duplicates must pass over the light itself.
    EXPECT_EQ(changeLight(spot, [](XrDbLight& l) { return l.setName(L"SPOT1"); }), Xr::eOk) << "its own name";
    // An erased light gives up its name.
    ASSERT_EQ(changeLight(spot, [](XrDbLight& l) { return l.erase(); }), Xr::eOk);
    EXPECT_EQ(changeLight(other, [](XrDbLight& l) { return l.setName(L"Spot1"); }), Xr::eOk);
}

TEST(LightName, CharacterRulesApplyEverywhere) {
    XrDbLight a, b;
    EXPECT_EQ(a.setName(L"Same"), Xr::eOk);
    EXPECT_EQ(b.setName(L"Same"), Xr::eOk) << "no drawing, no uniqueness";
    EXPECT_EQ(a.setName(L""), Xr::eInvalidName);
    EXPECT_EQ(a.setName(nullptr), Xr::eInvalidName);
    // Each character is tried between two letters, as in a<b, so its place at the start or end of
    // the name cannot be the reason for the refusal.
    for (wchar_t c : std::wstring(L"<>/\\\":;?*|,=`")) {
        const std::wstring name = std::wstring(L"a") + c + L"b";
        EXPECT_EQ(a.setName(name.c_str()), Xr::eInvalidName) << static_cast<char>(c);
    }
    // After all the refusals the light still has the last name it accepted.
    EXPECT_EQ(a.name(), L"Same");
}

TEST(Light, TargetMayNotCoincideWithThePosition) {
    XrDbLight light;
    light.setPosition({1, 2, 3});
    ASSERT_EQ(light.setTargetLocation({1, 2, 4}), Xr::eOk);
    EXPECT_EQ(light.setTargetLocation({1, 2, 3}), Xr::eInvalidInput);
    // 1 + 1e-12 is a different double from 1, so an exact comparison would accept this target.
    EXPECT_EQ(light.setTargetLocation({1 + 1e-12, 2, 3}), Xr::eInvalidInput) << "within the global tolerance";
    EXPECT_EQ(light.targetLocation().z, 4.0);
}

TEST(Light, DirectionAimsTheTargetFromThePosition) {
    XrDbLight light;
    ASSERT_EQ(light.setPosition({1, 2, 3}), Xr::eOk);
    ASSERT_EQ(light.setTargetLocation({1, 2, 0}), Xr::eOk);
    // The direction is the target minus the position and keeps its length: (1, 2, 0) - (1, 2, 3) =
    // (0, 0, -3).
    EXPECT_TRUE(light.lightDirection().isEqualTo({0, 0, -3}));
    // Setting a direction moves the target and leaves the position: (1, 2, 3) + (4, 0, 0) = (5, 2,
    // 3).
    ASSERT_EQ(light.setLightDirection({4, 0, 0}), Xr::eOk);
    EXPECT_TRUE(light.targetLocation().isEqualTo({5, 2, 3}));
    EXPECT_EQ(light.setLightDirection({0, 0, 0}), Xr::eInvalidInput);
    // Not zero, but so short that the target would coincide with the position within the
    // tolerance.
    EXPECT_EQ(light.setLightDirection({1e-13, 0, 0}), Xr::eInvalidInput);
    EXPECT_TRUE(light.targetLocation().isEqualTo({5, 2, 3})) << "a refused direction changes nothing";
}

TEST(Light, ValueChecks) {
    struct Case {
        const char* what;
        Xr::ErrorStatus (*set)(XrDbLight&);
        Xr::ErrorStatus expected;
    };
    // The accepted light types are not one unbroken range: 3 and 10 pass but 4 does not. A cone
    // needs 0 <= hotspot <= falloff <= pi with the limits included, so (0, pi) and (0.5, 0.5) pass
    // while (0.6, 0.5) does not. The lambdas capture nothing, which lets them be stored as
    // function pointers.
    static const Case kCases[] = {
        {"type 1", [](XrDbLight& l) { return l.setLightType(1); }, Xr::eOk},
        {"type 3", [](XrDbLight& l) { return l.setLightType(3); }, Xr::eOk},
        {"type 10", [](XrDbLight& l) { return l.setLightType(10); }, Xr::eOk},
        {"type 0", [](XrDbLight& l) { return l.setLightType(0); }, Xr::eInvalidInput},
        {"type 4", [](XrDbLight& l) { return l.setLightType(4); }, Xr::eInvalidInput},
        {"intensity 0", [](XrDbLight& l) { return l.setIntensity(0.0); }, Xr::eOk},
        {"intensity -0.1", [](XrDbLight& l) { return l.setIntensity(-0.1); }, Xr::eInvalidInput},
        {"cone 0..pi", [](XrDbLight& l) { return l.setHotspotAndFalloff(0.0, kPi); }, Xr::eOk},
        {"cone equal", [](XrDbLight& l) { return l.setHotspotAndFalloff(0.5, 0.5); }, Xr::eOk},
        {"hotspot wider", [](XrDbLight& l) { return l.setHotspotAndFalloff(0.6, 0.5); }, Xr::eInvalidInput},
        {"hotspot negative", [](XrDbLight& l) { return l.setHotspotAndFalloff(-0.1, 0.5); }, Xr::eInvalidInput},
        {"falloff over pi", [](XrDbLight& l) { return l.setHotspotAndFalloff(0.5, kPi + 0.01); }, Xr::eInvalidInput},
        {"glyph 2", [](XrDbLight& l) { return l.setGlyphDisplay(2); }, Xr::eOk},
        {"glyph 3", [](XrDbLight& l) { return l.setGlyphDisplay(3); }, Xr::eInvalidInput},
        {"glyph -1", [](XrDbLight& l) { return l.setGlyphDisplay(-1); }, Xr::eInvalidInput},
        {"illuminance distance 0", [](XrDbLight& l) { return l.setIlluminanceDistance(0.0); }, Xr::eInvalidInput},
        {"physical intensity -1", [](XrDbLight& l) { return l.setPhysicalIntensity(-1.0); }, Xr::eInvalidInput},
        {"lamp temperature 500", [](XrDbLight& l) { return l.setLampColorTemp(500.0); }, Xr::eOk},
    };
    for (const Case& c : kCases) {
        XrDbLight light;
        // A second light that is left alone supplies the default values to compare with.
        const XrDbLight before;
        EXPECT_EQ(c.set(light), c.expected) << c.what;
        if (c.expected != Xr::eOk) {
            // The cone setter takes two values and must store neither when one is bad: with (0.5,
            // pi + 0.01) the hotspot would be valid alone, yet it has to keep its default.
            EXPECT_EQ(light.lightType(), before.lightType()) << c.what;
            EXPECT_EQ(light.hotspot(), before.hotspot()) << c.what;
            EXPECT_EQ(light.falloff(), before.falloff()) << c.what;
        }
    }
}

// A drawing file relies on these: no real value of a light is NaN or infinite.
TEST(Light, RealValuesMustBeFinite) {
    struct Case {
        const char* what;
        Xr::ErrorStatus (*set)(XrDbLight&, double);
        double (*get)(const XrDbLight&);
    };
    // Where a setter takes several numbers, the getter reads the one that was given the bad value.
    // A direction is read back through the target's z, since setting it moves the target.
    static const Case kCases[] = {
        {"intensity", [](XrDbLight& l, double v) { return l.setIntensity(v); },
         [](const XrDbLight& l) { return l.intensity(); }},
        {"start limit", [](XrDbLight& l, double v) { return l.setLightAttenuation({1, true, v, 10}); },
         [](const XrDbLight& l) { return l.lightAttenuation().startLimit(); }},
        {"end limit", [](XrDbLight& l, double v) { return l.setLightAttenuation({1, true, 1, v}); },
         [](const XrDbLight& l) { return l.lightAttenuation().endLimit(); }},
        {"position", [](XrDbLight& l, double v) { return l.setPosition({1, v, 2}); },
         [](const XrDbLight& l) { return l.position().y; }},
        {"target", [](XrDbLight& l, double v) { return l.setTargetLocation({v, 0, 0}); },
         [](const XrDbLight& l) { return l.targetLocation().x; }},
        {"direction", [](XrDbLight& l, double v) { return l.setLightDirection({0, 0, v}); },
         [](const XrDbLight& l) { return l.targetLocation().z; }},
        {"hotspot", [](XrDbLight& l, double v) { return l.setHotspotAndFalloff(v, 1); },
         [](const XrDbLight& l) { return l.hotspot(); }},
        {"physical intensity", [](XrDbLight& l, double v) { return l.setPhysicalIntensity(v); },
         [](const XrDbLight& l) { return l.physicalIntensity(); }},
        {"lamp temperature", [](XrDbLight& l, double v) { return l.setLampColorTemp(v); },
         [](const XrDbLight& l) { return l.lampColorTemp(); }},
        {"lamp RGB", [](XrDbLight& l, double v) { return l.setLampColorRGB({1, v, 1}); },
         [](const XrDbLight& l) { return l.lampColorRGB().green; }},
        {"web rotation", [](XrDbLight& l, double v) { return l.setWebRotation({0, 0, v}); },
         [](const XrDbLight& l) { return l.webRotation().z; }},
        {"illuminance distance", [](XrDbLight& l, double v) { return l.setIlluminanceDistance(v); },
         [](const XrDbLight& l) { return l.illuminanceDistance(); }},
        {"linetype scale", [](XrDbLight& l, double v) { return l.setLinetypeScale(v); },
         [](const XrDbLight& l) { return l.linetypeScale(); }},
    };
    const double inf = std::numeric_limits<double>::infinity();
    for (const Case& c : kCases)
        for (double bad : {std::numeric_limits<double>::quiet_NaN(), inf, -inf}) {
            XrDbLight light;
            const double before = c.get(light);
            EXPECT_EQ(c.set(light, bad), Xr::eInvalidInput) << c.what << " " << bad;
            // Equality also catches a stored NaN, because NaN is not equal to anything, itself
            // included.
            EXPECT_EQ(c.get(light), before) << c.what << " " << bad;
        }
}

TEST(Light, TransformMovesBothPointsOnly) {
    XrDbLight light;
    light.setPosition({1, 0, 0});
    light.setTargetLocation({1, 0, -10});
    const double hotspot = light.hotspot();
    // A quarter turn about the z axis takes (1, 0, 0) to (0, 1, 0) and the target to (0, 1, -10).
    // The comparisons allow 1e-9 because the cosine of pi / 2 is not exactly zero in doubles.
    ASSERT_EQ(light.transformBy(XrGeMatrix3d::rotation(kPi / 2, XrGeVector3d::kZAxis, XrGePoint3d::kOrigin)), Xr::eOk);
    EXPECT_TRUE(light.position().isEqualTo({0, 1, 0}, XrGeTol(1e-9)));
    EXPECT_TRUE(light.targetLocation().isEqualTo({0, 1, -10}, XrGeTol(1e-9)));
    EXPECT_EQ(light.hotspot(), hotspot);

    XrGePoint3d lo, hi;
    // The extents are a cube of side 1 around the position: (0, 1, 0) less 0.5 on each axis gives
    // (-0.5, 0.5, -0.5). The target, ten units lower, is not included.
    ASSERT_EQ(light.getGeomExtents(lo, hi), Xr::eOk);
    EXPECT_TRUE(lo.isEqualTo({-0.5, 0.5, -0.5}, XrGeTol(1e-9)));
    EXPECT_TRUE(hi.isEqualTo({0.5, 1.5, 0.5}, XrGeTol(1e-9)));
}

TEST(Light, CloneIsAFreeCopyThatMayShareTheName) {
    XrDbDatabase db;
    const XrDbObjectId id = addLight(db, L"Key");
    ASSERT_EQ(changeLight(id, [](XrDbLight& l) {
                  l.setPosition({5, 6, 7});
                  l.setLightType(XrDbLight::kSpotLight);
                  return l.setLampColorTemp(5000.0);
              }),
              Xr::eOk);
    XrDbEntity* copy = nullptr;
    {
        // The inner block closes the original before the copy is used. The copy does not depend on
        // the original staying open.
        XrDbObjectPointer<XrDbLight> light(id, XrDb::kForRead);
        copy = light->clone();
    }
    auto* light = xrrxCast<XrDbLight>(copy);
    ASSERT_NE(light, nullptr);
    // The clone has no id and no owner and is not open, so it can be used directly, without an
    // object pointer.
    EXPECT_TRUE(light->objectId().isNull());
    EXPECT_TRUE(light->ownerId().isNull());
    EXPECT_FALSE(light->isReadEnabled());
    EXPECT_EQ(light->name(), L"Key");
    EXPECT_EQ(light->lightType(), XrDbLight::kSpotLight);
    EXPECT_EQ(light->lampColorTemp(), 5000.0);
    EXPECT_TRUE(light->position().isEqualTo({5, 6, 7}));

    // The original still holds the name Key, yet appending a second light with it succeeds: the
    // name is checked for duplicates when it is set, not when a light is appended.
    const XrDbObjectId copyId = appendToModelSpace(db, light);
    ASSERT_FALSE(copyId.isNull());
    EXPECT_NE(copyId, id);
    // Once appended, the copy is reached by its own id like any other light, and it can take a
    // name that is free in the drawing.
    EXPECT_EQ(changeLight(copyId, [](XrDbLight& l) { return l.setName(L"Key 2"); }), Xr::eOk);
}

}  // namespace
