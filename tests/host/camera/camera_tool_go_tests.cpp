// The camera tool's command: its arguments, the two point prompts and how it ends.
#include <iterator>
#include <vector>

#include "XrCameraApp.h"
#include "db/cameras/XrDbCamera.h"
#include "db/cameras/XrDbViewTable.h"
#include "db/cameras/XrDbViewTableRecord.h"
#include "ed/XrEdResbuf.h"
#include "hosted_fixture.h"

namespace {

// Runs the camera command in a hosted drawing with one constant set of arguments. The run log
// belongs to the application object rather than to the fixture, so it is cleared on both sides of
// each test to make index 0 the test's own first run.
class CameraToolGo : public HostedTest {
protected:
    void SetUp() override {
        HostedTest::SetUp();
        XrCameraApp::app()->clearToolGoLog();
    }
    void TearDown() override {
        XrCameraApp::app()->clearToolGoLog();
        HostedTest::TearDown();
    }
    // The four numbers all differ and the two clip flags are opposite, so a swap within either
    // group shows in the logged run.
    static int go() { return XrCameraApp::cameraToolGo(50, 0.25, true, 1.5, 20, true, false, true); }
    size_t cameraCount() const { return doc->database()->objectsOfClass(XrDbCamera::desc()).size(); }
};

TEST_F(CameraToolGo, LogsItsArgumentsInOrderAndAsksLocationThenTarget) {
    const XrGePoint3d location(1, 2, 3), target(4, 5, 6);
    // Answers are queued before the command starts and are used in the order pushed: the first
    // prompt gets the location, the second the target.
    xruser::push(XrEdAnswer::Point(location));
    xruser::push(XrEdAnswer::Point(target));
    EXPECT_EQ(go(), RTNORM);

    const auto& runs = XrCameraApp::app()->toolGoLog();
    ASSERT_EQ(runs.size(), 1u);
    const XrCameraToolGoRun& run = runs[0];
    EXPECT_EQ(run.lensLength, 50);
    EXPECT_EQ(run.rollAngle, 0.25);
    EXPECT_TRUE(run.plottable);
    EXPECT_EQ(run.frontPlane, 1.5);
    EXPECT_EQ(run.backPlane, 20);
    EXPECT_TRUE(run.frontClipOn);
    EXPECT_FALSE(run.backClipOn);
    EXPECT_TRUE(run.fromTool);
    EXPECT_EQ(run.outcome, XrCameraToolGoRun::kPicked);
    EXPECT_EQ(run.location.distanceTo(location), 0);
    EXPECT_EQ(run.target.distanceTo(target), 0);

    const auto& asked = xruser::log();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].kind, L"point");
    EXPECT_FALSE(asked[0].hasBase);
    EXPECT_NE(asked[0].text, asked[1].text) << "location and target have prompts of their own";
    ASSERT_TRUE(asked[1].hasBase);
    EXPECT_EQ(asked[1].base.distanceTo(location), 0) << "the target is picked from the location";
}

TEST_F(CameraToolGo, EnterOrCancelAtEitherPromptEndsItWithoutACamera) {
    const XrEdAnswer point = XrEdAnswer::Point(XrGePoint3d(1, 1, 1));
    // Each row gives the queued answers, the return code, the logged outcome and the number of
    // prompts shown. The return code tells how the command ended (RTNONE for Enter, RTCAN for
    // cancel); the outcome tells at which prompt. Ending at the first prompt must not ask the
    // second, hence a count of 1.
    const struct {
        std::vector<XrEdAnswer> answers;
        int result;
        XrCameraToolGoRun::Outcome outcome;
        size_t prompts;
    } cases[] = {
        {{XrEdAnswer::Enter()}, RTNONE, XrCameraToolGoRun::kNoLocation, 1},
        {{XrEdAnswer::Cancel()}, RTCAN, XrCameraToolGoRun::kNoLocation, 1},
        {{}, RTCAN, XrCameraToolGoRun::kNoLocation, 1},  // no answer: the prompt's safe cancel
        {{point, XrEdAnswer::Enter()}, RTNONE, XrCameraToolGoRun::kNoTarget, 2},
        {{point, XrEdAnswer::Cancel()}, RTCAN, XrCameraToolGoRun::kNoTarget, 2},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Both logs grow from run to run, so they are emptied for each row; otherwise the sizes
        // and index 0 below would belong to earlier rows.
        XrCameraApp::app()->clearToolGoLog();
        xruser::clearLog();
        for (const XrEdAnswer& a : cases[i].answers) xruser::push(a);
        EXPECT_EQ(go(), cases[i].result) << i;
        ASSERT_EQ(XrCameraApp::app()->toolGoLog().size(), 1u) << i;
        EXPECT_EQ(XrCameraApp::app()->toolGoLog()[0].outcome, cases[i].outcome) << i;
        EXPECT_EQ(xruser::log().size(), cases[i].prompts) << i;
        // An answer left in the queue would be taken by the first prompt of the next row.
        EXPECT_EQ(xruser::pendingAnswers(), 0u) << i;
        EXPECT_TRUE(XrCameraApp::app()->toolGoLog()[0].camera.isNull()) << i;
    }
    EXPECT_EQ(cameraCount(), 0u);
    // Checked after all five rows: an abandoned run must not leave even an empty view table
    // behind.
    EXPECT_TRUE(xrdbViewTableId(doc->database()).isNull());
}

TEST_F(CameraToolGo, MakesACameraWithTheToolsSettingsFromThePickedPoints) {
    xruser::push(XrEdAnswer::Point(XrGePoint3d(0, -12, 1.7)));
    xruser::push(XrEdAnswer::Point(XrGePoint3d(0, 0, 1)));
    ASSERT_EQ(go(), RTNORM);
    const XrCameraToolGoRun& run = XrCameraApp::app()->toolGoLog().at(0);
    EXPECT_EQ(run.cameraName, L"Camera1");
    ASSERT_EQ(cameraCount(), 1u);
    EXPECT_EQ(doc->database()->objectsOfClass(XrDbCamera::desc())[0], run.camera);

    XrDbObjectPointer<XrDbCamera> camera(run.camera, XrDb::kForRead);
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->layer(), doc->database()->currentLayer()) << "the drawing's defaults";
    XrDbObjectPointer<XrDbViewTableRecord> view(camera->view(), XrDb::kForRead);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->ownerId(), xrdbViewTableId(doc->database())) << "in the drawing's view table";
    EXPECT_EQ(view->getName(), L"Camera1");
    EXPECT_TRUE(view->target().isEqualTo(XrGePoint3d(0, 0, 1)));
    // The record keeps a target and a vector from it to the eye. Here that vector is (0, -12,
    // 0.7), and adding it to (0, 0, 1) gives back the picked location.
    EXPECT_TRUE((view->target() + view->viewDirection()).isEqualTo(XrGePoint3d(0, -12, 1.7)));
    EXPECT_EQ(view->lensLength(), 50);
    EXPECT_EQ(view->viewTwist(), 0.25);
    EXPECT_TRUE(view->isCameraPlottable());
    EXPECT_EQ(view->frontClipDistance(), 1.5);
    // XrDbImpCamera's clip setters would bring a front plane of 1.5 and a back plane of 20 to one
    // distance. The command stores both as given.
    EXPECT_EQ(view->backClipDistance(), 20) << "the tool's values as they stand";
    EXPECT_TRUE(view->frontClipEnabled());
    EXPECT_FALSE(view->backClipEnabled());
    EXPECT_EQ(doc->lockCount(), 0);

    // A second run names the next camera; a new tool's lens of 0 leaves the camera's own.
    xruser::push(XrEdAnswer::Point(XrGePoint3d(5, 5, 5)));
    xruser::push(XrEdAnswer::Point(XrGePoint3d(0, 0, 0)));
    ASSERT_EQ(XrCameraApp::cameraToolGo(0, 0, false, 0, 0, false, false, true), RTNORM);
    // The log was not cleared in between, so this run is entry 1. Camera1 is still in the drawing,
    // which makes Camera2 the next free name.
    const XrCameraToolGoRun& second = XrCameraApp::app()->toolGoLog().at(1);
    EXPECT_EQ(second.cameraName, L"Camera2");
    XrDbObjectPointer<XrDbCamera> other(second.camera, XrDb::kForRead);
    XrDbObjectPointer<XrDbViewTableRecord> otherView(other->view(), XrDb::kForRead);
    EXPECT_EQ(otherView->lensLength(), 50);
    EXPECT_FALSE(otherView->isCameraPlottable());
}

TEST_F(CameraToolGo, PickedPointsThatMakeNoCameraAreLoggedAsSuch) {
    // Two ways to fail after both picks succeed: a target equal to the location (1, 1, 1) queued
    // below leaves no viewing direction, and a refused lock stops a pair of points that would
    // otherwise do.
    const struct {
        const char* what;
        XrGePoint3d target;
        bool refuseLock;
    } cases[] = {
        {"target at the location", XrGePoint3d(1, 1, 1), false},
        {"the drawing refuses its lock", XrGePoint3d(0, 0, 0), true},
    };
    for (const auto& c : cases) {
        XrCameraApp::app()->clearToolGoLog();
        doc->setLockRefused(c.refuseLock);
        xruser::push(XrEdAnswer::Point(XrGePoint3d(1, 1, 1)));
        xruser::push(XrEdAnswer::Point(c.target));
        // The user answered both prompts, so the result is RTERROR rather than the RTCAN or RTNONE
        // of an abandoned prompt.
        EXPECT_EQ(go(), RTERROR) << c.what;
        ASSERT_EQ(XrCameraApp::app()->toolGoLog().size(), 1u) << c.what;
        EXPECT_EQ(XrCameraApp::app()->toolGoLog()[0].outcome, XrCameraToolGoRun::kNotMade) << c.what;
        EXPECT_TRUE(XrCameraApp::app()->toolGoLog()[0].camera.isNull()) << c.what;
        doc->setLockRefused(false);
    }
    EXPECT_EQ(cameraCount(), 0u);
    EXPECT_EQ(doc->lockCount(), 0);
}

}  // namespace
