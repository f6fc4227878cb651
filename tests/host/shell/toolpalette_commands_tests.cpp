// The shell's tool-palette commands on the fake tool class: what each shows is what the tool and
// the catalogs answer.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "fake_tool.h"
#include "module_under_test.h"
#include "tc_fixture.h"
#include "shell_session.h"
#include "shell_transcript.h"
#include "db/cameras/XrDbCamera.h"
#include "db/database/XrDbDatabase.h"
#include "ed/XrApDocument.h"
#include "tc/XrTcManager.h"

namespace {

class ToolPaletteCommands : public ::testing::Test, public shell_transcript {
protected:
    void SetUp() override {
        // The fake tool's ProgID is written into the registry.
        ASSERT_TRUE(testing_support::in_own_prefix()) << "shell_tests needs OWN_PREFIX";
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        folder_ = std::wstring(temp) + L"xrhost-shell-tools-" + std::to_wstring(GetCurrentProcessId());
        XrTcGetManager()->SetCatalogFolder(folder_.c_str());
        for (int kind : {2, 3, 4}) XrTcGetManager()->LoadCatalogs(kind, 1);
    }
    void TearDown() override {
        for (const wchar_t* sub : {L"\\StockTools", L"\\Tools", L"\\Shapes"}) {
            const std::wstring dir = folder_ + sub;
            WIN32_FIND_DATAW found;
            HANDLE h = FindFirstFileW((dir + L"\\*.xml").c_str(), &found);
            if (h != INVALID_HANDLE_VALUE) {
                do DeleteFileW((dir + L"\\" + found.cFileName).c_str());
                while (FindNextFileW(h, &found));
                FindClose(h);
            }
            RemoveDirectoryW(dir.c_str());
        }
        RemoveDirectoryW(folder_.c_str());
    }
    std::wstring folder_;
};

TEST_F(ToolPaletteCommands, AToolIsAddedShownEditedClickedAndDraggedFromTheShell) {
    faketool::fake_tool_class fake(true);
    {
        shell::session s{out};
        ASSERT_TRUE(run(s, L"palette Cameras"));
        ASSERT_TRUE(run(s, std::wstring(L"addtool cam Cameras ") + faketool::kFakeToolProgId)) << said;
        EXPECT_TRUE(says(L"tool \"Fake Tool\" on palette \"Cameras\"")) << said;
        ASSERT_TRUE(run(s, L"tools"));
        EXPECT_TRUE(says(L"palette \"Cameras\"\n    0 \"Fake Tool\" as cam")) << said;

        // The tool's automation interface is the shell object of that name.
        ASSERT_TRUE(run(s, L"set cam LensLength \"50\"")) << said;
        ASSERT_TRUE(run(s, L"toolsave cam")) << said;
        ASSERT_TRUE(run(s, L"tooldata cam"));
        EXPECT_TRUE(says(L"<LensLength>50</LensLength>")) << said;

        ASSERT_TRUE(run(s, L"toolprops cam"));
        EXPECT_TRUE(says(L"LensLength | 50")) << said;
        ASSERT_TRUE(run(s, L"toolprop cam LensLength \"85\"")) << said;
        EXPECT_TRUE(says(L"LensLength now reads \"85\"")) << said;
        EXPECT_FALSE(run(s, L"toolprop cam Kind x"));
        EXPECT_TRUE(says(L"read-only")) << said;

        ASSERT_TRUE(run(s, L"click cam"));
        EXPECT_EQ(L"Execute 0 0", faketool::state().calls.back());
        ASSERT_TRUE(run(s, L"dragover cam Cameras 10,60")) << said;
        EXPECT_TRUE(says(L"effect 1")) << said;
        EXPECT_EQ(L"DragOver 10,60", faketool::state().calls.back());
        ASSERT_TRUE(run(s, L"dragleave cam"));
        EXPECT_EQ(L"DragLeave", faketool::state().calls.back());

        // A second item made from the first's tool data (saved with 50, before the row edit).
        ASSERT_TRUE(run(s, std::wstring(L"addtool copy Cameras ") + faketool::kFakeToolProgId)) << said;
        ASSERT_TRUE(run(s, L"toolload copy cam")) << said;
        ASSERT_TRUE(run(s, L"get copy LensLength"));
        EXPECT_TRUE(says(L"LensLength = \"50\"")) << said;
        EXPECT_FALSE(run(s, L"toolload copy nobody"));
        ASSERT_TRUE(run(s, L"release copy"));

        const wchar_t* refused[] = {L"addtool x Cameras XrTest.NoSuchTool", L"addtool x Nowhere XrTest.FakeTool",
                                    L"click nobody", L"dragover cam Cameras 10", L"dragover cam Nowhere 1,1"};
        for (const wchar_t* line : refused) EXPECT_FALSE(run(s, line)) << line;
        ASSERT_TRUE(run(s, L"tools"));
        EXPECT_FALSE(says(L"    2 ")) << "a refused tool is not left on the palette: " << said;
        ASSERT_TRUE(run(s, L"release cam"));
        EXPECT_EQ(0, faketool::state().live) << "released with its object";
        EXPECT_FALSE(run(s, L"click cam"));
    }
    EXPECT_EQ(0, faketool::state().live) << "the session lets go of its tools";
}

// The lights tool's rows: On and Off picked for truth values, and three rows named "Type" told
// apart by their categories.
TEST_F(ToolPaletteCommands, PickedChoicesReachTruthValuesAndRowsAreNamedByCategory) {
    shell::session s{out};
    ASSERT_TRUE(run(s, L"drawing Rows")) << said;
    ASSERT_TRUE(run(s, L"load XrToolPalette.xrx")) << said;
    ASSERT_TRUE(run(s, L"palette Lights")) << said;
    ASSERT_TRUE(run(s, L"addtool lamp Lights VodozEZI.LightsTool "
                       L"\"<ToolData><Light><LightType PropertyValue='3'/></Light></ToolData>\"")) << said;
    const struct {
        const wchar_t* line;
        const wchar_t* reads;
    } picks[] = {
        {L"toolprop lamp \"On/Off Status\" On", L"On/Off Status now reads \"-1\""},
        {L"toolprop lamp \"On/Off Status\" Off", L"On/Off Status now reads \"0\""},
        {L"toolprop lamp Shadows Off", L"Shadows now reads \"0\""},
        {L"toolprop lamp Shadows On", L"Shadows now reads \"-1\""},
        {L"toolprop lamp \"General > Type\" Point", L"General > Type now reads \"2\""},
        {L"toolprop lamp \"Category 0 > General > Type\" Spot", L"now reads \"3\""},
        {L"toolprop lamp \"Rendered Shadow Details > Type\" \"Soft (shadow map)\"", L"Type now reads \"1\""},
    };
    for (const auto& pick : picks) {
        EXPECT_TRUE(run(s, pick.line)) << pick.line << ": " << said;
        EXPECT_TRUE(says(pick.reads)) << pick.line << ": " << said;
    }
    EXPECT_FALSE(run(s, L"toolprop lamp Type Spot"));
    EXPECT_TRUE(says(L"3 rows \"Type\"") && says(L"\"Attenuation > Type\"")) << said;
    EXPECT_FALSE(run(s, L"toolprop lamp \"Nowhere > Type\" Spot"));
    EXPECT_TRUE(says(L"no row \"Nowhere > Type\"")) << said;
    ASSERT_TRUE(run(s, L"help"));
    EXPECT_TRUE(says(L"\"CATEGORY > NAME\"")) << said;
    run(s, L"release lamp");
    run(s, L"release Rows");
}

// A catalog file the host cannot read is reported and kept; the others load, and a later save
// leaves it where it is.
TEST_F(ToolPaletteCommands, CatalogsLoadReportsAFileItCannotReadAndKeepsIt) {
    shell::session s{out};
    ASSERT_TRUE(run(s, L"palette Kept")) << said;
    const std::wstring bad = folder_ + L"\\Tools\\newer.xml";
    const std::string text = "<XrTcCatalog format=\"1\" kind=\"9\"/>";
    tctest::write_file(bad, text);
    EXPECT_FALSE(run(s, L"catalogs load"));
    EXPECT_TRUE(says(L"refused: ") && says(L"newer.xml: it is a catalog of another kind")) << said;
    EXPECT_TRUE(says(L"catalog \"Kept\"")) << said;
    ASSERT_TRUE(run(s, L"palette Added")) << said;
    EXPECT_EQ(text, tctest::read_file(bad));
    DeleteFileW(bad.c_str());
}

TEST_F(ToolPaletteCommands, ANewItemMayStartWithToolDataTheToolThenLoads) {
    faketool::fake_tool_class fake(true);
    shell::session s{out};
    ASSERT_TRUE(run(s, L"palette Cameras"));
    ASSERT_TRUE(run(s, std::wstring(L"addtool seeded Cameras ") + faketool::kFakeToolProgId +
                           L" \"<ToolData><Preset Kind='wide'/></ToolData>\"")) << said;
    ASSERT_TRUE(run(s, L"tooldata seeded"));
    EXPECT_TRUE(says(L"<Preset Kind=\"wide\"/>")) << said;
    // Text that is no tool data is refused before the item is made.
    EXPECT_FALSE(run(s, std::wstring(L"addtool bad Cameras ") + faketool::kFakeToolProgId + L" \"<Other/>\""));
    ASSERT_TRUE(run(s, L"tools"));
    EXPECT_FALSE(says(L"    1 ")) << said;
}

}  // namespace

namespace {

TEST_F(ToolPaletteCommands, DrawingDataIsDroppedAndItemImagesAreShownFromTheShell) {
    faketool::fake_tool_class fake(true);
    shell::session s{out};
    ASSERT_TRUE(run(s, L"palette Cameras"));
    ASSERT_TRUE(run(s, std::wstring(L"addtool cam Cameras ") + faketool::kFakeToolProgId)) << said;
    ASSERT_TRUE(run(s, L"dragdrop cam Cameras 10,60 \"C:\\drawings\\one.dwg\"")) << said;
    EXPECT_TRUE(says(L"dropped on \"Cameras\" at 10,60: effect 1")) << said;
    EXPECT_EQ(L"C:\\drawings\\one.dwg", faketool::state().dropPath);
    faketool::state().acceptDrop = false;
    EXPECT_FALSE(run(s, L"dragdrop cam Cameras 10,60 C:\\drawings\\two.dwg"));
    EXPECT_TRUE(says(L"refused: the tool does not accept")) << said;
    EXPECT_EQ(L"DragLeave", faketool::state().calls.back());

    ASSERT_TRUE(run(s, L"toolimage cam RCDATA_64_SPOTLIGHT")) << said;
    ASSERT_TRUE(run(s, L"toolimage cam RCDATA_64_WEBLIGHT_BADGE badge")) << said;
    EXPECT_FALSE(run(s, L"toolimage cam RCDATA_16_NONE"));
    // Shown after the catalogs were read back from their files.
    ASSERT_TRUE(run(s, L"catalogs load")) << said;
    ASSERT_TRUE(run(s, L"paletteimages Cameras")) << said;
    EXPECT_TRUE(says(L"image \"RCDATA_64_SPOTLIGHT\" of XrTpCatalogRes.dll: 64x64 PNG")) << said;
    EXPECT_TRUE(says(L"badge \"RCDATA_64_WEBLIGHT_BADGE\" of XrTpCatalogRes.dll: 32x32 PNG")) << said;
    ASSERT_TRUE(run(s, L"tpimage RCDATA_32_CAMERA_TOOL"));
    EXPECT_TRUE(says(L"32x32 PNG")) << said;
    EXPECT_FALSE(run(s, L"tpimage RCDATA_16_NONE"));
    ASSERT_TRUE(run(s, L"release cam"));
}

TEST_F(ToolPaletteCommands, TheSelectionIsDraggedAsItsDrawingWrittenToAFileOfTheSession) {
    faketool::fake_tool_class fake(true);
    std::wstring path;
    {
        shell::session s{out};
        ASSERT_TRUE(run(s, L"palette Cameras"));
        ASSERT_TRUE(run(s, std::wstring(L"addtool cam Cameras ") + faketool::kFakeToolProgId)) << said;
        ASSERT_TRUE(run(s, L"drawing Dragged")) << said;
        EXPECT_FALSE(run(s, L"dragselection cam Cameras 10,60")) << "nothing is selected";
        ASSERT_TRUE(run(s, L"addcamera c Seen (0,-5,1) (0,0,0)")) << said;
        ASSERT_TRUE(run(s, L"addcamera other Unseen (0,5,1) (0,0,0)")) << said;
        ASSERT_TRUE(run(s, L"select c")) << said;
        const std::wstring name = xrCurDoc()->database()->filename();
        ASSERT_TRUE(run(s, L"dragselection cam Cameras 10,60")) << said;
        EXPECT_TRUE(says(L"dropped on \"Cameras\" at 10,60: effect 1")) << said;
        EXPECT_EQ(name, xrCurDoc()->database()->filename()) << "the drawing keeps its name";
        path = faketool::state().dropPath;
        ASSERT_FALSE(path.empty());
        XrDbDatabase dragged(false, true);
        ASSERT_EQ(Xr::eOk, dragged.readDwgFile(path.c_str()));
        EXPECT_EQ(1u, dragged.objectsOfClass(XrDbCamera::desc()).size()) << "only the selected camera";
        ASSERT_TRUE(run(s, L"release cam"));
        ASSERT_TRUE(run(s, L"release c"));
        ASSERT_TRUE(run(s, L"release other"));
    }
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(path.c_str())) << "the session removed its file";
}

}  // namespace
