// A tool class of the test program: it answers the tool interfaces a palette drives and an
// automation interface over three properties (LensLength and Title, and the read-only Kind),
// and records every call it gets. Registered for the process under kFakeToolClsid while a
// fake_tool_class lives.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace faketool {

inline constexpr CLSID kFakeToolClsid = {0x6E0F4D21, 0x9B3C, 0x4A57, {0x8D, 0x10, 0x2F, 0x7A, 0x61, 0xC4, 0x05, 0x93}};
inline constexpr wchar_t kFakeToolClsidText[] = L"{6E0F4D21-9B3C-4A57-8D10-2F7A61C40593}";
inline constexpr wchar_t kFakeToolProgId[] = L"XrTest.FakeTool";

struct record {
    std::vector<std::wstring> calls;  // in order, e.g. L"DragOver 5,60"
    long live = 0;                    // fake tools alive
    std::wstring lens = L"35";        // the last tool's LensLength
    std::wstring title;
    GUID siteItem = GUID_NULL;        // what the site answered for the item's ID
    GUID activePalette = GUID_NULL;   // the palette window's active palette at the last drag
    GUID dropPalette = GUID_NULL, dropStock = GUID_NULL;
    bool failLoad = false;
    bool acceptDrop = true;           // what the accept check answers
    std::wstring dropPath;            // the drawing path the last dropped drag record named
    HRESULT releaseAnswer = E_NOTIMPL;  // what a release in the drawing answers
};
record& state();

class fake_tool_class {
public:
    // Registers the class (and clears the record); with a ProgID in HKEY_CLASSES_ROOT too.
    explicit fake_tool_class(bool progId = false);
    ~fake_tool_class();
    fake_tool_class(const fake_tool_class&) = delete;
    fake_tool_class& operator=(const fake_tool_class&) = delete;

private:
    DWORD cookie_ = 0;
    bool progId_ = false;
};

}  // namespace faketool
