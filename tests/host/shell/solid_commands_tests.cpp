// The shell's modelling commands: objects added to the drawing, turned, given materials on the
// whole or one face, and shown with their properties.
#include <gtest/gtest.h>

#include <string>

#include "shell_session.h"
#include "shell_transcript.h"

namespace {

class SolidCommands : public shell_test {
protected:
    void SetUp() override {
        ASSERT_TRUE(run(L"drawing Models")) << said;
        ASSERT_TRUE(run(L"addmaterial Oak")) << said;
        ASSERT_TRUE(run(L"addmaterial Brass")) << said;
    }
};

TEST_F(SolidCommands, BoxShowsItsMassAndAFaceItsOwnMaterial) {
    ASSERT_TRUE(run(L"addbox crate (10,0,0) 4 2 1")) << said;
    ASSERT_TRUE(run(L"setmaterial crate Oak")) << said;
    ASSERT_TRUE(run(L"setmaterial crate Brass 2")) << said;
    ASSERT_TRUE(run(L"massprops crate")) << said;
    EXPECT_TRUE(says(L"crate: XrDb3dSolid, extents (8,-1,-0.5) - (12,1,0.5)")) << said;
    EXPECT_TRUE(says(L"material \"Oak\" (Oak), mapper none")) << said;
    EXPECT_TRUE(says(L"volume 8, centroid (10,0,0)")) << said;
    EXPECT_TRUE(says(L"principal moment 3.33333 about (1,0,0)")) << said;  // V (b^2 + c^2) / 12
    EXPECT_TRUE(says(L"6 faces\n")) << said;
    EXPECT_FALSE(says(L"face 1:")) << "a face that follows the object is not listed";
    EXPECT_TRUE(says(L"face 2: material \"Brass\" (its own)\n")) << said;
    EXPECT_FALSE(run(L"setmaterial crate Brass 7")) << "no seventh face";
    EXPECT_FALSE(run(L"setmaterial crate Pine")) << "no such material";
}

TEST_F(SolidCommands, EveryKindIsAddedAndShown) {
    const wchar_t* const lines[] = {
        L"addcylinder post (0,0,2) 4 0.5",
        L"addsphere ball (0,5,0) 1",
        L"addextrusion ell (0,0,3) (0,0,0) (4,0,0) (4,1,0) (1,1,0) (1,3,0) (0,3,0)",
        L"addregion plate (0,0,0) (4,0,0) (4,2,0) (0,2,0)",
        L"addsurface fence (0,0,2) (0,0,0) (1,0,0) (1,1,0)",
        L"addsurface floor flat (0,0,0) (5,0,0) (5,5,0)",
        L"addsubdmesh blob (0,-5,0) 2 2 2",
        L"addline edge (0,0,0) (3,4,0)",
    };
    for (const wchar_t* line : lines) EXPECT_TRUE(run(line)) << line << "\n" << said;
    ASSERT_TRUE(run(L"massprops ell")) << said;
    EXPECT_TRUE(says(L"volume 18, centroid (1.5,1,1.5)")) << said;
    ASSERT_TRUE(run(L"massprops plate")) << said;
    EXPECT_TRUE(says(L"area 8, perimeter 12, centroid (2,1) in the plane")) << said;
    ASSERT_TRUE(run(L"massprops fence")) << said;
    EXPECT_TRUE(says(L"XrDbSurface")) << said;
    EXPECT_TRUE(says(L"2 faces")) << said;
    ASSERT_TRUE(run(L"rotate edge 90 (0,0,1)")) << said;
    ASSERT_TRUE(run(L"massprops edge")) << said;
    EXPECT_TRUE(says(L"from (0,0,0) to (-4,3,0)")) << said;
}

TEST_F(SolidCommands, ShapesThatAreNoneAreRefused) {
    EXPECT_FALSE(run(L"addbox flat (0,0,0) 1 0 1"));
    EXPECT_TRUE(says(L"refused")) << said;
    EXPECT_FALSE(run(L"addbox short (0,0,0) 1 1"));
    EXPECT_FALSE(run(L"addregion bent (0,0,0) (1,0,0) (1,1,1) (0,1,0)"));
    EXPECT_FALSE(run(L"addline one (0,0,0)"));
    EXPECT_FALSE(run(L"massprops nobody"));
    EXPECT_FALSE(run(L"setmaterial nobody Oak"));
}

}  // namespace
