// Naming a new light by its type and placing it by the jig or by a direction.
#include "placement_fixture.h"
#include "scene/LightingUtil.h"
#include "lightstool/light_append.h"
#include "lightstool/light_placement.h"

namespace {

using namespace strings::camera;

using LightPlacement = LightTest;

// Types 0 and 7 have no name base of their own and fall back to the distant one.
TEST_F(LightPlacement, NameBasesByType) {
    const struct {
        int type;
        unsigned id;
    } cases[] = {{1, kLightNameBaseDistant}, {2, kLightNameBasePoint}, {3, kLightNameBaseSpot},
                 {10, kLightNameBaseWeb},    {0, kLightNameBaseDistant}, {7, kLightNameBaseDistant}};
    for (const auto& c : cases) EXPECT_EQ(c.id, light_name_base(c.type)) << c.type;
}

TEST_F(LightPlacement, ADroppedPointLightIsNamedAndStandsAtTheDropPoint) {
    auto light = newLight(XrDbLight::kPointLight);
    light_placement how;
    how.dropped = true;
    how.drop_point = XrGePoint3d(10, 20, 30);
    ASSERT_TRUE(place_light(*light, how));
    EXPECT_EQ(text(kLightNameBasePoint) + L"1", light->name());
    EXPECT_TRUE(light->position().isEqualTo({10, 20, 30}));
    // No target was asked for, so it lies ten below the drop point: 30 - 10 = 20.
    EXPECT_TRUE(light->targetLocation().isEqualTo({10, 20, 20}));
    EXPECT_TRUE(xruser::log().empty());
}

TEST_F(LightPlacement, TwoPlacedLightsTakeConsecutiveNames) {
    for (const wchar_t* expected : {L"1", L"2"}) {
        auto light = newLight(XrDbLight::kSpotLight);
        // Each light needs its own two answers, position and then target. They differ in Z, so the
        // spot light does not ask for its target a second time.
        xruser::push(XrEdAnswer::Point({1, 1, 1}));
        xruser::push(XrEdAnswer::Point({1, 1, 0}));
        light_placement how;
        how.has_target = true;
        ASSERT_TRUE(place_light(*light, how));
        EXPECT_EQ(text(kLightNameBaseSpot) + expected, light->name());
        // The name is checked before this call because release() gives the light away.
        ASSERT_EQ(S_OK, append_light(light.release(), light_after_append{}));
    }
}

TEST_F(LightPlacement, ACancelledJigFailsAndUsesNoName) {
    auto light = newLight(XrDbLight::kPointLight);
    xruser::push(XrEdAnswer::Cancel());
    EXPECT_FALSE(place_light(*light, light_placement{}));
    const std::wstring base = text(kLightNameBasePoint);
    // The next free name still ends in 1, so the cancelled placement took no number.
    EXPECT_EQ(base + L"1", LightingUtil::findNextLightName(base.c_str()));
}

// A distant light is placed by a direction: the first point becomes its position, the second its
// target. Its direction is their difference, (5,0,0) - (0,0,10) = (5,0,-10).
TEST_F(LightPlacement, ADistantLightIsAimedByTwoPoints) {
    auto light = newLight(XrDbLight::kDistantLight);
    xruser::push(XrEdAnswer::Point({0, 0, 10}));
    xruser::push(XrEdAnswer::Point({5, 0, 0}));
    ASSERT_TRUE(place_light(*light, light_placement{}));
    EXPECT_EQ(text(kLightNameBaseDistant) + L"1", light->name());
    EXPECT_TRUE(light->position().isEqualTo({0, 0, 10}));
    EXPECT_TRUE(light->targetLocation().isEqualTo({5, 0, 0}));
    EXPECT_TRUE(light->lightDirection().isEqualTo({5, 0, -10}));
    EXPECT_EQ(2u, prompts().size());
}

TEST_F(LightPlacement, ADroppedDistantLightStartsAtTheDropPoint) {
    auto light = newLight(XrDbLight::kDistantLight);
    // One answer is enough, because the drop point stands for the first point and is the base of
    // the one prompt shown. The direction is (4,4,0) - (4,4,8) = (0,0,-8).
    xruser::push(XrEdAnswer::Point({4, 4, 0}));
    light_placement how;
    how.dropped = true;
    how.drop_point = XrGePoint3d(4, 4, 8);
    ASSERT_TRUE(place_light(*light, how));
    ASSERT_EQ(1u, xruser::log().size());
    EXPECT_TRUE(xruser::log()[0].base.isEqualTo({4, 4, 8}));
    EXPECT_TRUE(light->position().isEqualTo({4, 4, 8}));
    EXPECT_TRUE(light->lightDirection().isEqualTo({0, 0, -8}));
}

TEST_F(LightPlacement, AFailedDirectionFailsThePlacement) {
    auto light = newLight(XrDbLight::kDistantLight);
    xruser::push(XrEdAnswer::Point({0, 0, 10}));
    xruser::push(XrEdAnswer::Cancel());
    EXPECT_FALSE(place_light(*light, light_placement{}));
    // The first point had been accepted before the cancel, yet the light has not moved: nothing is
    // written to it until both points are known.
    EXPECT_TRUE(light->position().isEqualTo({0, 0, 0}));
}

TEST_F(LightPlacement, WithoutAWorkingDatabaseNoNameFailsIt) {
    closeAll();
    auto light = newLight(XrDbLight::kPointLight);
    light_placement how;
    // A dropped light without a target asks nothing, so the failure does not come from a missing
    // answer.
    how.dropped = true;
    EXPECT_FALSE(place_light(*light, how));
    EXPECT_EQ(L"", light->name());
}

}  // namespace
