// The shell's material-library commands: a library material on the clipboard, pasted once into
// the drawing, and the service's material given to the selection by _MATERIALASSIGN, as run
// from the strings a tool sends.
#include <gtest/gtest.h>

#include "ed/XrApDocument.h"
#include "ed/XrApSentStrings.h"
#include "shell_transcript.h"

namespace {

class MaterialLibraryCommands : public shell_test {
protected:
    void SetUp() override {
        ASSERT_TRUE(run(L"load")) << said;
        ASSERT_TRUE(run(L"drawing Library")) << said;
    }
    // The drawing goes before the module, the reverse of the order in SetUp.
    void TearDown() override {
        run(L"release Library");
        run(L"unload");
    }
};

TEST_F(MaterialLibraryCommands, ALibraryMaterialIsPastedOnce) {
    ASSERT_TRUE(run(L"clipboard")) << said;
    EXPECT_TRUE(says(L"the clipboard is empty")) << said;
    EXPECT_FALSE(run(L"libmaterial Marble")) << said;
    // The name is found whatever its case and shown in the library's spelling, "Oak".
    ASSERT_TRUE(run(L"libmaterial oak")) << said;
    EXPECT_TRUE(says(L"library material \"Oak\": Wood - oak")) << said;
    ASSERT_TRUE(run(L"pastematerial")) << said;
    EXPECT_TRUE(says(L"material \"Oak\" with the library's data")) << said;
    // Pasting leaves the clipboard filled, so the second paste fails on the name in the drawing
    // and not on an empty clipboard.
    EXPECT_FALSE(run(L"pastematerial")) << said;
    EXPECT_TRUE(says(L"the name is taken")) << said;
}

TEST_F(MaterialLibraryCommands, TheSentCommandAssignsTheServicesMaterialToTheSelection) {
    ASSERT_TRUE(run(L"libmaterial Brick")) << said;
    ASSERT_TRUE(run(L"pastematerial")) << said;
    ASSERT_TRUE(run(L"addlight lamp Lamp point (0,0,3) (0,0,0)")) << said;
    ASSERT_TRUE(run(L"select lamp")) << said;
    // The assigning command takes no arguments. It reads the material's name from this service, so
    // the name has to be set here before the command runs.
    ASSERT_TRUE(run(L"create mailbox VodozEZI.SceneDataService")) << said;
    ASSERT_TRUE(run(L"set mailbox MaterialName \"Brick\"")) << said;
    ASSERT_TRUE(run(L"set mailbox IsInternalAssignInSession true")) << said;
    ASSERT_TRUE(run(L"scenedata")) << said;
    EXPECT_TRUE(says(L"MaterialName \"Brick\", IsApplyMaterial -1")) << said;
    // A true value is shown as -1, the number an automation Boolean uses for true.
    EXPECT_TRUE(says(L"IsInternalAssignInSession -1")) << said;

    // Strings left from earlier would also be run and counted, and "1 sent" below would not hold.
    xredClearSentStrings();
    // This only queues the string; the command runs with runsent. The line break at the end stands
    // for Enter.
    ASSERT_EQ(xrDocManager()->sendStringToExecute(xrCurDoc(), L"_MATERIALASSIGN\n", true, false, false), Xr::eOk);
    ASSERT_TRUE(run(L"runsent")) << said;
    EXPECT_TRUE(says(L"\"Brick\" assigned to 1 object(s)")) << said;
    EXPECT_TRUE(says(L"1 host command(s) run of 1 sent")) << said;
    // The lamp itself is asked, so the test does not rest on the command's message alone.
    ASSERT_TRUE(run(L"get lamp Material")) << said;
    EXPECT_TRUE(says(L"\"Brick\"")) << said;

    ASSERT_TRUE(run(L"set mailbox MaterialName \"Marble\"")) << said;
    // The service takes any name, and it is the command that finds no such material in the
    // drawing.
    EXPECT_FALSE(run(L"materialassign")) << said;
    EXPECT_TRUE(says(L"not in the drawing")) << said;
    // Both objects are released before TearDown releases the drawing and unloads the module.
    run(L"release mailbox");
    run(L"release lamp");
}

TEST_F(MaterialLibraryCommands, ADropOfLibraryDataIsPlayedThroughTheTool) {
    ASSERT_TRUE(run(L"palette Drops")) << said;
    // The refusals change one cause at a time: no such tool, then an empty clipboard, then a
    // malformed point, and last a tool that will not take the data.
    EXPECT_FALSE(run(L"dropclipboard nobody Drops 10,30")) << said;
    ASSERT_TRUE(run(L"addtool taker Drops VodozEZI.CXrCameraToolPalette")) << said;
    EXPECT_FALSE(run(L"dropclipboard taker Drops 10,30")) << said;
    EXPECT_TRUE(says(L"the clipboard is empty")) << said;
    ASSERT_TRUE(run(L"libmaterial Brick")) << said;
    EXPECT_FALSE(run(L"dropclipboard taker Drops 10,x")) << said;
    // A camera tool takes drawing data only.
    EXPECT_FALSE(run(L"dropclipboard taker Drops 10,30")) << said;
    EXPECT_TRUE(says(L"refused")) << said;
    run(L"release taker");
}

}  // namespace
