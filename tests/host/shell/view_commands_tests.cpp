// The shell's view commands: the current view, its pixels, transforms and the command line.
#include <gtest/gtest.h>

#include "ed/XrApDocument.h"
#include "ed/XrEdCommandPrompt.h"
#include "shell_transcript.h"

namespace {

class ViewCommands : public shell_test {
protected:
    void SetUp() override { ASSERT_TRUE(run(L"drawing Views")); }
};

TEST_F(ViewCommands, APixelOfAFrontViewIsAWorldPointOnItsPlane) {
    ASSERT_TRUE(run(L"view (0,0,0) (0,-1,0) 0 60"));
    EXPECT_TRUE(run(L"pixel 500 300"));
    // 0.1 a pixel: 100 to the right of the centre is display X 10, world X 10 on the XZ plane.
    EXPECT_TRUE(says(L"display (10,0,0) -> world (10,0,0)")) << said;
    EXPECT_TRUE(run(L"pixel 400 200"));
    EXPECT_TRUE(says(L"world (0,0,10)")) << said;
}

TEST_F(ViewCommands, TransTakesNamesOrCodesAndRefusesOthers) {
    ASSERT_TRUE(run(L"ucs 90 (10,0,0)"));
    EXPECT_TRUE(run(L"trans (10,1,0) world user"));
    EXPECT_TRUE(says(L"-> (1,0,0) user")) << said;
    EXPECT_TRUE(run(L"trans (0,1,0) 0 1 disp"));
    EXPECT_TRUE(says(L"-> (1,0,0) 1 (a vector)")) << said;
    EXPECT_FALSE(run(L"trans (1,2,3) world sky"));
    EXPECT_FALSE(run(L"trans 1,2,3 world user"));
    EXPECT_FALSE(run(L"view (0,0,0) (0,0,0)"));
}

TEST_F(ViewCommands, CmdlineShowsThenClears) {
    xrutPrintf(L"\nhello");
    EXPECT_TRUE(run(L"cmdline"));
    EXPECT_TRUE(says(L"| hello")) << said;
    EXPECT_TRUE(run(L"cmdline"));
    EXPECT_TRUE(says(L"empty")) << said;
}

}  // namespace
