// The shell's material commands: a material made with every kind of map is shown field by field,
// a taken name is refused, and the image folders follow "ORBMAPS".
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "db/environment/xrdb_material_paths.h"
#include "shell_session.h"
#include "shell_transcript.h"

namespace {

class MaterialCommands : public shell_test {
protected:
    void SetUp() override { ASSERT_TRUE(run(L"drawing Mats")) << said; }
    void TearDown() override {
        run(L"release Mats");
        // The variable belongs to the process and not to the drawing, so releasing the drawing
        // would leave it set for later tests.
        xrdbSetEnv(L"ORBMAPS", nullptr);
    }
};

TEST_F(MaterialCommands, AMaterialIsMadeAndShownFieldByField) {
    ASSERT_TRUE(run(L"addmaterial Brick clay.png")) << said;
    // Names are compared without regard to case, both for a taken name here and for the lookup of
    // "brick" below.
    EXPECT_FALSE(run(L"addmaterial BRICK")) << "a taken name";
    EXPECT_TRUE(says(L"Duplicate record name")) << said;
    ASSERT_TRUE(run(L"material"));
    // The line breaks on both sides make this match a whole line, so nothing else may stand beside
    // the name.
    EXPECT_TRUE(says(L"\n  \"Brick\"\n")) << said;
    ASSERT_TRUE(run(L"material brick")) << said;
    EXPECT_TRUE(says(L"diffuse override 180,60,40 x0.9; source 1, blend 0.8")) << said;
    EXPECT_TRUE(says(L"image \"clay.png\"")) << said;
    EXPECT_TRUE(says(L"bump source 2, blend 0.75")) << said;
    EXPECT_TRUE(says(L"generic {Shader: \"Checker\", Map1: {Color: rgb 255,255,255}")) << said;
    EXPECT_TRUE(says(L"reflection source 2, blend 0.2")) << said;
    EXPECT_TRUE(says(L"; wood radial 1")) << said;
    EXPECT_TRUE(says(L"; marble spacing 1")) << said;
    EXPECT_TRUE(says(L"data block 1: 13 bytes \"Library\"")) << said;
    EXPECT_TRUE(says(L"xdata 1001:VELO 1070:-1 1070:3 1070:0 1000: 1071:0 1070:0\n")) << said;
    EXPECT_FALSE(run(L"material Stone"));
}

TEST_F(MaterialCommands, ImageFoldersEndWithTheMapsFoldersInOrder) {
    ASSERT_TRUE(run(L"imagefolders C:\\maps;D:\\more"));
    // One pattern across three lines checks the order as well as the presence: the folder ending
    // in Mats first, then the two from the command, each closed with a backslash that the command
    // did not give.
    EXPECT_TRUE(says(L"Mats\\\n  C:\\maps\\\n  D:\\more\\\n")) << said;
}

}  // namespace
