// Picking through the current view: crossing and single-point selection sets, entity names, the
// topmost face at a point, the picking settings and the key state the scripted user answers.
#include <windows.h>

#include "ed/XrEdPick.h"
#include "ed/XrEdUser.h"
#include "ed/XrEdView.h"
#include "hosted_fixture.h"
#include "pick_scene.h"

namespace {

class Picking : public HostedTest {
protected:
    void SetUp() override {
        HostedTest::SetUp();
        near_ = pick_scene::addBox(doc, {0, 0, 0}, 10, 10, 10);   // top face at z 5, nearer the eye
        far_ = pick_scene::addBox(doc, {0, 0, -30}, 20, 20, 10);  // wider, behind it
        line_ = pick_scene::addLine(doc, {30, 0, 0}, {40, 0, 0});
        ASSERT_FALSE(near_.isNull() || far_.isNull() || line_.isNull());
        xredSSSetSubentTypes({XrDb::kFaceSubentType});
    }
    void TearDown() override {
        xredSSSetSubentTypes({});
        HostedTest::TearDown();
    }

    // The ids of a selection made with `mode` at the points, or none.
    std::vector<XrDbObjectId> pick(const wchar_t* mode, XrGePoint3d a, XrGePoint3d b = {}) {
        xr_name ss = {0, 0};
        const double p1[3] = {a.x, a.y, a.z}, p2[3] = {b.x, b.y, b.z};
        if (xredSSGet(mode, p1, p2, nullptr, ss) != RTNORM) return {};
        int n = 0;
        xredSSLength(ss, &n);
        std::vector<XrDbObjectId> ids;
        for (int i = 0; i < n; ++i) {
            xr_name ent;
            XrDbObjectId id;
            EXPECT_EQ(xredSSName(ss, i, ent), RTNORM);
            EXPECT_EQ(xrdbGetObjectId(id, ent), Xr::eOk);
            ids.push_back(id);
        }
        xredSSFree(ss);
        return ids;
    }

    XrDbObjectId near_, far_, line_;
};

}  // namespace

TEST_F(Picking, APointPicksTheTopmostObjectUnderIt) {
    using Ids = std::vector<XrDbObjectId>;
    EXPECT_EQ(pick(L"_+.:A:S", {0, 0, 0}), Ids{near_});
    EXPECT_EQ(pick(L"_+.:V:A:S:E", {0, 0, 0}), Ids{near_});
    EXPECT_EQ(pick(L"_+.:A:S", {8, 8, 0}), Ids{far_});             // beside the small box
    EXPECT_EQ(pick(L"_+.:A:S", {35, 0.3, 0}), Ids{line_});         // within the pick box
    EXPECT_EQ(pick(L"_+.:A:S", {35, 2, 0}), Ids{});                // 12 pixels off the line
    EXPECT_EQ(pick(L"_+.:A:S", {-40, 40, 0}), Ids{});              // empty space
}

TEST_F(Picking, ACrossingWindowPicksEverythingItTouches) {
    using Ids = std::vector<XrDbObjectId>;
    EXPECT_EQ(pick(L"_+C:S", {-1, -1, 0}, {1, 1, 0}), (Ids{near_, far_}));
    EXPECT_EQ(pick(L"_+C:S", {38, 5, 0}, {50, -5, 0}), Ids{line_});  // the line's end inside
    EXPECT_EQ(pick(L"_+C:S", {9, 9, 0}, {60, -1, 0}), (Ids{far_, line_}));
    EXPECT_EQ(pick(L"_+C:S", {-45, 45, 0}, {-40, 40, 0}), Ids{});
    xr_name ss;
    const double p[3] = {0, 0, 0};
    EXPECT_EQ(xredSSGet(L"_+C:S", p, nullptr, nullptr, ss), RTERROR);  // a corner missing
    EXPECT_EQ(xredSSGet(L"_W", p, p, nullptr, ss), RTERROR);
}

TEST_F(Picking, PointsAreReadInTheUserCoordinateSystem) {
    // A user system moved 100 along X: user (-100, 0) is the world origin.
    XrGeMatrix3d ucs = XrGeMatrix3d::translation({100, 0, 0});
    doc->setUcs(ucs);
    EXPECT_EQ(pick(L"_+.:A:S", {-100, 0, 0}), std::vector<XrDbObjectId>{near_});
}

TEST_F(Picking, TheTopmostFaceIsTheNearestAlongTheLineOfSight) {
    xr_name ss;
    const double corners[2][3] = {{-50, -50, 0}, {50, 50, 0}};
    ASSERT_EQ(xredSSGet(L"_+C:S", corners[0], corners[1], nullptr, ss), RTNORM);
    XrDbObjectId id;
    XrDbSubentId part;
    ASSERT_TRUE(xredGetTopmostFaceInSelectionSet(ss, {0, 0, 0}, id, part));
    EXPECT_EQ(id, near_);
    EXPECT_EQ(part, XrDbSubentId(XrDb::kFaceSubentType, 2));  // the top
    ASSERT_TRUE(xredGetTopmostFaceInSelectionSet(ss, {8, 8, 0}, id, part));
    EXPECT_EQ(id, far_);
    ASSERT_TRUE(xredGetTopmostFaceInSelectionSet(ss, {35, 0, 0}, id, part));
    EXPECT_EQ(id, line_);
    EXPECT_EQ(part, XrDbSubentId(XrDb::kEdgeSubentType, 1));
    EXPECT_FALSE(xredGetTopmostFaceInSelectionSet(ss, {-40, 40, 0}, id, part));
    xredSSSetSubentTypes({});
    EXPECT_FALSE(xredGetTopmostFaceInSelectionSet(ss, {0, 0, 0}, id, part));
    xredSSFree(ss);
}

TEST_F(Picking, NamesSetFirstAndSettings) {
    xr_name bogus = {12345, 7};
    XrDbObjectId id;
    EXPECT_EQ(xrdbGetObjectId(id, bogus), Xr::eInvalidInput);
    EXPECT_EQ(xrdbGetObjectId(id, nullptr), Xr::eInvalidInput);
    xr_name unnamed = {near_.asOldId(), 0};  // a real object, but not an entity name
    EXPECT_EQ(xrdbGetObjectId(id, unnamed), Xr::eInvalidInput);

    xr_name ss;
    const double p[3] = {0, 0, 0};
    ASSERT_EQ(xredSSGet(L"_+.:A:S", p, nullptr, nullptr, ss), RTNORM);
    xr_name ent;
    EXPECT_EQ(xredSSName(ss, 1, ent), RTERROR);
    ASSERT_EQ(xredSSSetFirst(ss, nullptr), RTNORM);
    EXPECT_EQ(doc->impliedSelection(), std::vector<XrDbObjectId>{near_});
    ASSERT_EQ(xredSSSetFirst(nullptr, nullptr), RTNORM);
    EXPECT_TRUE(doc->impliedSelection().empty());
    xredSSFree(ss);
    EXPECT_EQ(xredSSSetFirst(ss, nullptr), RTERROR);  // freed

    xredSetAlwaysPickOnSolved3dSolidBody(true);
    EXPECT_TRUE(xredAlwaysPickOnSolved3dSolidBody());
    xredSetAlwaysPickOnSolved3dSolidBody(false);
    EXPECT_FALSE(xredAlwaysPickOnSolved3dSolidBody());
}

TEST_F(Picking, TheKeyStateIsTheScriptedUsersKeys) {
    xruser::push(XrEdAnswer::Keys(MK_CONTROL));
    EXPECT_TRUE(xredGetKeyState(VK_CONTROL) & 0x8000);
    xruser::push(XrEdAnswer::Keys(MK_SHIFT));
    EXPECT_FALSE(xredGetKeyState(VK_CONTROL) & 0x8000);
    EXPECT_FALSE(xredGetKeyState(VK_CONTROL) & 0x8000);  // unanswered: no key held
    xruser::push(XrEdAnswer::Keys(MK_SHIFT));
    EXPECT_TRUE(xredGetKeyState(VK_SHIFT) & 0x8000);
}

TEST_F(Picking, APixelOfTheCurrentViewportInWorldCoordinates) {
    double p[3] = {7, 7, 7};
    ASSERT_TRUE(xredCoordFromPixelToWorld(2, POINT{460, 240}, p));  // 60 pixels right, 60 up
    EXPECT_NEAR(p[0], 10, 1e-9);
    EXPECT_NEAR(p[1], 10, 1e-9);
    EXPECT_NEAR(p[2], 0, 1e-9);
    const struct {
        int viewport;
        LONG x, y;
    } refused[] = {{3, 400, 300}, {2, -1, 300}, {2, 400, -4}, {2, 801, 300}, {2, 400, 601}};
    for (const auto& r : refused) {
        double q[3] = {7, 7, 7};
        EXPECT_FALSE(xredCoordFromPixelToWorld(r.viewport, POINT{r.x, r.y}, q)) << r.viewport << " " << r.x << "," << r.y;
        EXPECT_EQ(q[0], 7);
    }
}
