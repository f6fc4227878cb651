// The shell's material release: the module applies the material at a pixel of the view, to a
// whole box, or with Ctrl to the cylinder's top face only, and massprops shows the mappers.
#include <gtest/gtest.h>

#include "shell_session.h"
#include "shell_transcript.h"

namespace {

class MaterialApplyCommands : public shell_test {
protected:
    void SetUp() override {
        ASSERT_TRUE(run(L"load")) << said;
        ASSERT_TRUE(run(L"drawing Applied")) << said;
        ASSERT_TRUE(run(L"addmaterial Brick")) << said;
        ASSERT_TRUE(run(L"addbox box (-20,0,0) 10 6 4")) << said;
        ASSERT_TRUE(run(L"addcylinder can (20,0,0) 8 3")) << said;
    }
    void TearDown() override { run(L"release Applied"); }
};

}  // namespace

TEST_F(MaterialApplyCommands, TheBoxWholeAndWithCtrlOneFaceOfTheCylinder) {
    ASSERT_TRUE(run(L"applymaterial Brick 280 300")) << said;
    ASSERT_TRUE(run(L"applymaterial Brick 532 294 ctrl")) << said;
    ASSERT_TRUE(run(L"massprops box")) << said;
    EXPECT_TRUE(says(L"material \"Brick\" (Brick), mapper projection 2, tiling 0/0, auto 0, origin (-25,-3,-2) axes "
                     L"(1,0,0) (0,1,0) (0,0,1)"))
        << said;
    ASSERT_TRUE(run(L"massprops can")) << said;
    EXPECT_TRUE(says(L"material none (ByLayer), mapper none")) << said;
    EXPECT_TRUE(says(L"face 2: material \"Brick\" (its own), mapper projection 2")) << said;
    EXPECT_TRUE(says(L"axes (0,1,0) (-1,0,0) (0,0,1)")) << said;  // the cylinder's axis third
}

TEST_F(MaterialApplyCommands, WrongArgumentsAreRefused) {
    EXPECT_FALSE(run(L"applymaterial Brick 280 x"));
    EXPECT_FALSE(run(L"applymaterial Brick 280 40000"));
    EXPECT_FALSE(run(L"applymaterial Brick 280 300 shift"));
}
