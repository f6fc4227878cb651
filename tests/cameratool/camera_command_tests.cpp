// The command a camera tool runs: the camera command with the tool's settings, then the prompt.
#include <string>
#include <vector>

#include "XrCameraApp.h"
#include "drawing_fixture.h"
#include "ed/XrEdCommandPrompt.h"
#include "cameratool/camera_command.h"

namespace {

// Both logs are reached through global accessors, so they are cleared before and after each test;
// leftovers from another test would upset the exact counts checked here.
class CameraCommand : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        XrCameraApp::app()->clearToolGoLog();
        xredClearCommandLineLog();
    }
    void TearDown() override {
        XrCameraApp::app()->clearToolGoLog();
        xredClearCommandLineLog();
        DrawingTest::TearDown();
    }
};

TEST_F(CameraCommand, RunsTheCameraCommandWithTheSettingsThenPromptsAgain) {
    camera_tool_settings s;
    // The four numbers differ and the two clip flags are opposite, so a front/back mix-up on the
    // way to the run record shows.
    s.lens_length = 35;
    s.roll_angle = 0.5;
    s.plottable = true;
    s.front_plane = 2.5;
    s.back_plane = -4;
    s.front_clip = false;
    s.back_clip = true;
    s.difference = 9;
    const XrGePoint3d location(10, 0, 5), target(0, 0, 0);
    // Answers are queued before the command runs, location first and target second, matching the
    // order in which the run must take them.
    xruser::push(XrEdAnswer::Point(location));
    xruser::push(XrEdAnswer::Point(target));

    EXPECT_EQ(run_camera_command(s), S_OK);

    const auto& runs = XrCameraApp::app()->toolGoLog();
    // Stops the test here on a wrong count, since indexing an empty log would be undefined.
    ASSERT_EQ(runs.size(), 1u);
    const XrCameraToolGoRun& run = runs[0];
    EXPECT_EQ(run.lensLength, 35);
    EXPECT_EQ(run.rollAngle, 0.5);
    EXPECT_TRUE(run.plottable);
    EXPECT_EQ(run.frontPlane, 2.5);
    EXPECT_EQ(run.backPlane, -4);
    EXPECT_FALSE(run.frontClipOn);
    EXPECT_TRUE(run.backClipOn);
    EXPECT_TRUE(run.fromTool);
    EXPECT_EQ(run.outcome, XrCameraToolGoRun::kPicked);
    EXPECT_EQ(run.location.distanceTo(location), 0);
    EXPECT_EQ(run.target.distanceTo(target), 0);
    EXPECT_EQ(xruser::log().size(), 2u);
    // An empty queue shows that both points were consumed.
    EXPECT_EQ(xruser::pendingAnswers(), 0u);

    EXPECT_EQ(xredPostedPromptCount(), 1);
    EXPECT_EQ(xredCommandLineLog(), std::vector<std::wstring>{L"Command: "});
}

TEST_F(CameraCommand, APromptFollowsACancelledCommandToo) {
    camera_tool_settings s;
    // Cancelling the first question leaves the run without a location, yet the command still
    // returns S_OK and posts one prompt.
    xruser::push(XrEdAnswer::Cancel());
    EXPECT_EQ(run_camera_command(s), S_OK);
    ASSERT_EQ(XrCameraApp::app()->toolGoLog().size(), 1u);
    EXPECT_EQ(XrCameraApp::app()->toolGoLog()[0].outcome, XrCameraToolGoRun::kNoLocation);
    EXPECT_EQ(xredPostedPromptCount(), 1);
}

}  // namespace
