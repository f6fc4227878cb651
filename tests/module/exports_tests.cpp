// What the module file shows the outside: its export table and its help strings.
#include <gtest/gtest.h>

#include <algorithm>

#include "module_under_test.h"

using namespace testing_support;

namespace {

// Reads the names from the loaded image itself. A module handle is the image's base address, and
// the headers store offsets from it: DOS header, NT headers, export directory, then the table of
// name offsets. Functions exported by ordinal alone have no entry in that table and do not appear
// here.
std::vector<std::string> export_names(HMODULE module) {
    auto* base = reinterpret_cast<const BYTE*>(module);
    auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + dir.VirtualAddress);
    auto* names = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
    std::vector<std::string> out;
    for (DWORD i = 0; i < exports->NumberOfNames; ++i) out.emplace_back(reinterpret_cast<const char*>(base + names[i]));
    std::sort(out.begin(), out.end());
    return out;
}

// Whole sorted lists are compared, so an extra name fails the test just as a missing or decorated
// one does.
TEST(Exports, ExactlyTheSevenEntryPointsByUndecoratedName) {
    std::vector<std::string> expected = {"DLLGetDocumentation", "DllCanUnloadNow",  "DllGetClassObject",
                                         "DllRegisterServer",   "DllUnregisterServer", "xrrxEntryPoint",
                                         "xrrxGetApiVersion"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, export_names(the_module().module));
}

// Sends the module its initialise message before a test and the unload message after it, because
// the scene resource library that holds the strings is loaded during initialisation.
class Documentation : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(XrRx::kRetOK, the_module().entry_point(XrRx::kInitAppMsg, the_module().module)); }
    void TearDown() override { the_module().entry_point(XrRx::kUnloadAppMsg, the_module().module); }
    // Returns the text as a wstring and frees the BSTR, which belongs to the caller. A null result
    // becomes "<null>" to tell it from an empty string; SysFreeString accepts null.
    std::wstring help(DWORD context, HRESULT expected = S_OK) {
        BSTR text = nullptr;
        EXPECT_EQ(expected, the_module().get_documentation(nullptr, nullptr, 0x0409, context, &text));
        std::wstring out = text ? text : L"<null>";
        SysFreeString(text);
        return out;
    }
};

TEST_F(Documentation, HelpStringsComeFromTheSceneResourceLibrary) {
    EXPECT_EQ(L"Apply Material to Objects", help(1293));
    EXPECT_EQ(L"", help(4)) << "an identifier the library lacks gives an empty string";
    EXPECT_EQ(E_POINTER, the_module().get_documentation(nullptr, nullptr, 0, 1293, nullptr));
}

}  // namespace
