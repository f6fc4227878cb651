// The shell's material-definition commands: a definition read from text and from a file, shown
// as its records, written out, and refused text.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "shell_session.h"
#include "shell_transcript.h"

namespace {

class DefinitionCommands : public shell_test {};

TEST_F(DefinitionCommands, ReadShownChangedWrittenAndReadBackFromAFile) {
    // The single quotes hold the whole definition together as one argument, so the double quotes
    // of its attributes can stay as they are.
    ASSERT_TRUE(run(L"defread def '<Material description=\"Red\"><body><StandardMtl name=\"Glass\"><shader><Shader1/>"
                    L"</shader></StandardMtl></body></Material>'"))
        << said;
    EXPECT_TRUE(says(L"Material ")) << said;
    EXPECT_TRUE(says(L"description=\"Red\"")) << said;
    EXPECT_TRUE(says(L"  body: StandardMtl name=\"Glass\"")) << said;
    EXPECT_TRUE(says(L"    shader: Shader1")) << said;

    // The change makes the file differ from the text first read, so "Blue" below can only have
    // come through the written file.
    ASSERT_TRUE(run(L"set def description \"Blue\""));
    wchar_t folder[MAX_PATH] = {};
    ASSERT_TRUE(GetTempPathW(MAX_PATH, folder));
    const std::wstring file = std::wstring(folder) + L"xr_definition_commands.xml";
    // The path is quoted because the temporary folder may have spaces in it.
    ASSERT_TRUE(run(L"defwrite def \"" + file + L"\"")) << said;
    ASSERT_TRUE(run(L"defread back \"" + file + L"\"")) << said;
    EXPECT_TRUE(says(L"description=\"Blue\"")) << said;
    EXPECT_TRUE(says(L"shader: Shader1")) << said;
    DeleteFileW(file.c_str());

    // Without a file name the definition is printed, which lets the test look at the markup
    // itself.
    ASSERT_TRUE(run(L"defwrite back"));
    EXPECT_TRUE(says(L"<StandardMtl name=\"Glass\"")) << said;
}

TEST_F(DefinitionCommands, RefusedTextNamesNoObject) {
    // "1e3" is a number but not in integer form, and it is refused instead of being read as 1000.
    EXPECT_FALSE(run(L"defread bad '<Material><classification><Classification unitsCode=\"1e3\"/></classification></Material>'"));
    EXPECT_TRUE(says(L"Classification.unitsCode is not a 32-bit integer")) << said;
    // The refused read made no object, so there is nothing under this name to write.
    EXPECT_FALSE(run(L"defwrite bad"));
    EXPECT_FALSE(run(L"defread none no_such_file.xml"));
    EXPECT_TRUE(says(L"cannot read")) << said;
    EXPECT_TRUE(run(L"defnew glass StandardMtl"));
    EXPECT_FALSE(run(L"defwrite glass")) << "a body is no definition";
    EXPECT_FALSE(run(L"defnew x Marble"));
}

}  // namespace
