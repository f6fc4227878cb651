// The light jig's stages: what it asks, and where the light ends up.
#include "placement_fixture.h"
#include "lightstool/light_jig.h"

namespace {

using strings::camera::kLightPromptPosition;
using strings::camera::kLightPromptTarget;

// Each test scripts the user's answers, runs the jig on a light and compares the light and the
// prompts shown. With dropped set, the position already on the light is kept and its prompt is
// skipped; otherwise the position is asked first. The target follows if hasTarget is set, and is
// otherwise derived from the position.
class LightJig : public LightTest {
protected:
    // The answers are queued before the run because the jig takes them in order as it asks. Any it
    // does not need stay in the queue and would reach the next run unless cleared.
    bool run(XrDbLight& light, bool hasTarget, bool dropped, std::initializer_list<XrEdAnswer> answers) {
        for (const XrEdAnswer& a : answers) xruser::push(a);
        XrDbLightJig jig(&light, hasTarget);
        return jig.run(dropped);
    }
    static void expectAt(const XrDbLight& light, const XrGePoint3d& position, const XrGePoint3d& target) {
        EXPECT_TRUE(light.position().isEqualTo(position))
            << light.position().x << "," << light.position().y << "," << light.position().z;
        EXPECT_TRUE(light.targetLocation().isEqualTo(target)) << light.targetLocation().x << ","
                                                              << light.targetLocation().y << ","
                                                              << light.targetLocation().z;
    }
};

TEST_F(LightJig, ADroppedLightWithoutTargetAsksNothingAndAimsTenBelow) {
    auto light = newLight(XrDbLight::kPointLight);
    light->setPosition({3, 4, 5});
    EXPECT_TRUE(run(*light, false, true, {}));
    EXPECT_TRUE(xruser::log().empty());
    // The target is the position lowered by ten along Z: 5 - 10 = -5.
    expectAt(*light, {3, 4, 5}, {3, 4, -5});
}

TEST_F(LightJig, ADroppedSpotAsksOnlyTheTargetAndAgainWhenItIsThePosition) {
    auto light = newLight(XrDbLight::kSpotLight);
    light->setPosition({3, 4, 5});
    // The first answer equals the position, which would leave the spot without a direction, so the
    // jig asks for the target again and takes the second answer.
    EXPECT_TRUE(run(*light, true, true, {XrEdAnswer::Point({3, 4, 5}), XrEdAnswer::Point({3, 4, 0})}));
    const std::wstring target = text(kLightPromptTarget);
    ASSERT_FALSE(target.empty());
    EXPECT_EQ((std::vector<std::wstring>{target, target}), prompts());
    for (const XrEdShown& s : xruser::log()) {
        EXPECT_TRUE(s.hasBase);
        EXPECT_TRUE(s.base.isEqualTo({3, 4, 5})) << "the rubber band starts at the position";
    }
    expectAt(*light, {3, 4, 5}, {3, 4, 0});
    // The direction is target minus position and is not normalised: (3,4,0) - (3,4,5) = (0,0,-5).
    EXPECT_TRUE(light->lightDirection().isEqualTo({0, 0, -5}));
}

TEST_F(LightJig, APointLightAtItsPositionIsNotAskedAgain) {
    auto light = newLight(XrDbLight::kPointLight);
    light->setPosition({3, 4, 5});
    // The second point is there to be left over. A point light accepts a target at its own
    // position, so one answer must still be pending afterwards.
    EXPECT_TRUE(run(*light, true, true, {XrEdAnswer::Point({3, 4, 5}), XrEdAnswer::Point({9, 9, 9})}));
    EXPECT_EQ(1u, prompts().size()) << "only spot lights re-ask";
    EXPECT_EQ(1u, xruser::pendingAnswers());
    // Removes the unused answer so that it cannot be taken by a later prompt.
    xruser::clearAnswers();
}

TEST_F(LightJig, ClickedWithTargetAsksPositionThenTarget) {
    auto light = newLight(XrDbLight::kSpotLight);
    EXPECT_TRUE(run(*light, true, false, {XrEdAnswer::Point({1, 2, 3}), XrEdAnswer::Point({1, 2, -7})}));
    EXPECT_EQ((std::vector<std::wstring>{text(kLightPromptPosition), text(kLightPromptTarget)}), prompts());
    // The first prompt has no point to draw a band from; the second starts at the position just
    // picked.
    EXPECT_FALSE(xruser::log()[0].hasBase);
    EXPECT_TRUE(xruser::log()[1].base.isEqualTo({1, 2, 3}));
    expectAt(*light, {1, 2, 3}, {1, 2, -7});
}

TEST_F(LightJig, EnterAtThePositionPromptPlacesItAtTheOrigin) {
    {
        auto light = newLight(XrDbLight::kPointLight);
        // This position is there to be overwritten: when the light is not dropped, the jig starts
        // at the origin rather than at the light's own position, and Enter keeps that start.
        light->setPosition({5, 5, 5});
        EXPECT_TRUE(run(*light, false, false, {XrEdAnswer::Enter()}));
        expectAt(*light, {0, 0, 0}, {0, 0, -10});
    }
    {
        // With target, Enter at the target prompt too aims ten below the position.
        xruser::clearLog();
        auto light = newLight(XrDbLight::kPointLight);
        EXPECT_TRUE(run(*light, true, false, {XrEdAnswer::Enter(), XrEdAnswer::Enter()}));
        expectAt(*light, {0, 0, 0}, {0, 0, -10});
        EXPECT_EQ(2u, prompts().size());
    }
}

TEST_F(LightJig, CancelAnswersFalseAndLeavesTheLightAsItWas) {
    // The scripts stop at the position prompt, at the target prompt, and with the queue running
    // dry, which counts as a cancel. In the last two a position was already picked, and it must
    // not remain on the light.
    const std::vector<std::vector<XrEdAnswer>> scripts = {
        {XrEdAnswer::Cancel()},
        {XrEdAnswer::Point({1, 2, 3}), XrEdAnswer::Cancel()},
        {XrEdAnswer::Point({1, 2, 3})},  // the target prompt unanswered
    };
    for (const auto& script : scripts) {
        // A leftover answer would shift the script that follows by one prompt.
        xruser::clearAnswers();
        for (const XrEdAnswer& a : script) xruser::push(a);
        auto light = newLight(XrDbLight::kSpotLight);
        light->setPosition({7, 7, 7});
        light->setTargetLocation({7, 7, 0});
        XrDbLightJig jig(light.get(), true);
        EXPECT_FALSE(jig.run(false)) << script.size();
        expectAt(*light, {7, 7, 7}, {7, 7, 0});
    }
}

TEST_F(LightJig, WithoutTargetTheTargetIsTenBelowInUserCoordinates) {
    // The user system's Z is world -Y.
    xrCurDoc()->setUcs(XrGeMatrix3d::alignCoordSys(XrGePoint3d(0, 0, 0), XrGeVector3d(1, 0, 0),
                                                   XrGeVector3d(0, 0, 1), XrGeVector3d(0, -1, 0)));
    auto light = newLight(XrDbLight::kWebLight);
    EXPECT_TRUE(run(*light, false, false, {XrEdAnswer::Point({1, 2, 3})}));
    // Picked points are world coordinates, while "below" follows the user system. Its Z axis is
    // world (0,-1,0), so ten below adds -10 * (0,-1,0) = (0,10,0), and Y goes from 2 to 12.
    expectAt(*light, {1, 2, 3}, {1, 12, 3});
}

// Calls the sampler directly, without run, to see the status for one answer at a time. The jig is
// in its position stage throughout, so the points given here move the position.
TEST_F(LightJig, SamplerReportsNoChangeForTheSamePointAndSetsItsControls) {
    auto light = newLight(XrDbLight::kPointLight);
    XrDbLightJig jig(light.get(), true);
    xruser::push(XrEdAnswer::Point({0, 0, 0}));
    EXPECT_EQ(XrEdJig::kNoChange, jig.sampler()) << "the position starts at the origin";
    EXPECT_EQ(0x1082u, jig.userInputControls());
    xruser::push(XrEdAnswer::Point({2, 0, 0}));
    EXPECT_EQ(XrEdJig::kNormal, jig.sampler());
    // The target follows the position while that is being picked: (2,0,0) lowered by ten gives
    // (2,0,-10).
    EXPECT_TRUE(jig.target().isEqualTo({2, 0, -10}));
    xruser::push(XrEdAnswer::Enter());
    EXPECT_EQ(XrEdJig::kNull, jig.sampler());
    EXPECT_EQ(light.get(), jig.entity());
}

// With no light to act on, both calls must answer false rather than use the null pointer.
TEST_F(LightJig, UpdateWithoutALightFails) {
    XrDbLightJig jig(nullptr, false);
    EXPECT_FALSE(jig.update());
    EXPECT_FALSE(jig.run(false));
}

}  // namespace
