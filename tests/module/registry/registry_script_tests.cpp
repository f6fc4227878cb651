// The script interpreter against the real registry, in a scratch subtree of HKEY_CURRENT_USER
// that each test owns. Results are compared as whole-tree listings, so anything written that a
// test does not expect shows up as well as anything missing.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "com/owners.h"
#include "registry/registry_script.h"
#include "registry/script_text.h"

namespace {

using listing = std::vector<std::wstring>;

// The wrapper built by in_scratch() spells this same path out level by level, so a change of name
// has to be made in both places.
constexpr wchar_t scratch_parent[] = L"Software\\VodozEZITests";

// Copies byte by byte without decoding, which is enough for suite and test names because they are
// plain identifiers.
std::wstring widen(const char* s) { return std::wstring(s, s + std::strlen(s)); }

// `size` is the byte count the registry reported, and `data` may be longer, so string lengths come
// from `size`. A REG_SZ "top" arrives as 8 bytes, makes 4 characters, and loses its terminator to
// read "top".
std::wstring describe_value(DWORD type, const std::vector<BYTE>& data, DWORD size) {
    switch (type) {
        case REG_SZ:
        case REG_EXPAND_SZ: {
            std::wstring text(reinterpret_cast<const wchar_t*>(data.data()), size / sizeof(wchar_t));
            // Drops a single terminator. A value stored with two would keep one in the listing and
            // fail the comparison.
            if (!text.empty() && text.back() == L'\0') text.pop_back();
            return (type == REG_EXPAND_SZ ? L"expand:" : L"") + text;
        }
        case REG_DWORD:
            // The caller allocates at least sizeof(DWORD) bytes, so this read stays inside the
            // buffer even if the stored value is shorter.
            return L"dword:" + std::to_wstring(*reinterpret_cast<const DWORD*>(data.data()));
        // For the remaining types the listing shows the type number alone, so a test sees that
        // such a value exists but not what it holds.
        default:
            return L"type " + std::to_wstring(type);
    }
}

// Keys as "A\B", values as "A\B[Name]=data", the default value as "A\B[]=data".
void list_key(HKEY key, const std::wstring& prefix, listing& out) {
    // The two name maxima are in characters without the terminator, while max_data is in bytes.
    // That is why the buffers below are sized in different ways.
    DWORD subkeys = 0, max_subkey = 0, values = 0, max_name = 0, max_data = 0;
    ASSERT_EQ(RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeys, &max_subkey, nullptr, &values, &max_name,
                               &max_data, nullptr, nullptr),
              ERROR_SUCCESS);
    for (DWORD i = 0; i < values; ++i) {
        std::wstring name(max_name + 1, L'\0');
        DWORD name_size = max_name + 1;
        // The extra DWORD keeps the buffer from being empty when the key's values hold no data,
        // and gives describe_value() enough bytes for its DWORD read.
        std::vector<BYTE> data(max_data + sizeof(DWORD));
        DWORD data_size = static_cast<DWORD>(data.size());
        DWORD type = 0;
        ASSERT_EQ(RegEnumValueW(key, i, name.data(), &name_size, nullptr, &type, data.data(), &data_size),
                  ERROR_SUCCESS);
        // On return name_size is the length without the terminator, so the spare character and any
        // unused tail are cut off here. The default value has an empty name and is listed as "[]".
        name.resize(name_size);
        out.push_back(prefix + L"[" + name + L"]=" + describe_value(type, data, data_size));
    }
    for (DWORD i = 0; i < subkeys; ++i) {
        std::wstring name(max_subkey + 1, L'\0');
        DWORD name_size = max_subkey + 1;
        ASSERT_EQ(RegEnumKeyExW(key, i, name.data(), &name_size, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
        name.resize(name_size);
        // The top call passes an empty prefix, so first-level keys get no leading backslash:
        // "Outer", then "Outer\Inner".
        const std::wstring path = prefix.empty() ? name : prefix + L"\\" + name;
        // The key is listed before it is opened, so one without values or subkeys still shows up
        // in the result.
        out.push_back(path);
        com::unique_hkey sub;
        // A fatal assertion leaves just this level of the recursion. The failure is recorded, but
        // the callers go on with their own remaining subkeys.
        ASSERT_EQ(RegOpenKeyExW(key, name.c_str(), 0, KEY_READ, sub.put()), ERROR_SUCCESS);
        list_key(sub.get(), path, out);
    }
}

// Registry enumeration order is not part of what the tests check, so both sides of a comparison
// pass through here. Taking the list by value lets a test hand over a braced list directly.
listing sorted(listing l) {
    std::sort(l.begin(), l.end());
    return l;
}

// Gives a test its own key below scratch_parent, named after suite and test. A test puts foreign
// data in place with seed(), sends a script body through run(), and compares tree() with the
// expected listing. Because base_ contains the test's name, different tests do not see each
// other's keys.
class RegistryScript : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        name_ = widen(info->test_suite_name()) + L"." + widen(info->name());
        base_ = std::wstring(scratch_parent) + L"\\" + name_;
        // Clears what an interrupted earlier run may have left. The result is ignored, since
        // normally there is nothing to delete.
        RegDeleteTreeW(HKEY_CURRENT_USER, base_.c_str());
        // These are the names a script can use between percent signs. The APPID text has to equal
        // the `appid` constant further down, which the expected module listings are built from.
        vars_.add(L"TEST", name_);
        vars_.add(L"APPID", L"{EFFCC25B-C42B-4C7E-9C78-BEEAD13157EA}");
        vars_.add(L"MODULE", LR"(C:\Program Files\VodozEZI\XrVodozEzi.dll)");
    }

    void TearDown() override {
        RegDeleteTreeW(HKEY_CURRENT_USER, base_.c_str());
        RegDeleteKeyW(HKEY_CURRENT_USER, scratch_parent);  // goes only once no test key is left
    }

    // Wraps `body` so that it runs inside this test's scratch key, which the script never removes.
    // The body starts on line 2.
    std::wstring in_scratch(std::wstring_view body) const {
        // The opening part is one line ending in a newline, so line n of a body is line n + 1 of
        // the script, which the diagnostic checks count on. The four closing braces match the test
        // key, VodozEZITests, Software and HKCU. A body that leaves a brace open uses one of them
        // up.
        return L"HKCU { NoRemove Software { NoRemove VodozEZITests { NoRemove '" + name_ + L"' {\n" +
               std::wstring(body) + L"\n} } } }";
    }

    // Register and unregister take the same text and differ in the flag alone, so a test can run
    // one body in both directions.
    HRESULT run(std::wstring_view body, bool do_register) const {
        return registry::run_script_text(in_scratch(body), do_register, vars_);
    }

    std::wstring path(std::wstring_view relative) const {
        return relative.empty() ? base_ : base_ + L"\\" + std::wstring(relative);
    }

    // With no argument this asks about the scratch key itself. Any failure to open counts as
    // absent.
    bool exists(std::wstring_view relative = {}) const {
        com::unique_hkey key;
        return RegOpenKeyExW(HKEY_CURRENT_USER, path(relative).c_str(), 0, KEY_READ, key.put()) == ERROR_SUCCESS;
    }

    // Creates `relative` (and the scratch key) and, when `value` is given, a string value in it.
    void seed(std::wstring_view relative, const wchar_t* value = nullptr, std::wstring_view data = L"foreign") const {
        // RegCreateKeyExW also creates the missing levels in between, so seeding
        // "Owned\Stale\Deep" produces three keys below the scratch key.
        com::unique_hkey key;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path(relative).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                  key.put(), nullptr),
                  ERROR_SUCCESS);
        // Null means "no value", while an empty string is a real name and writes the key's default
        // value. The Bare case of the foreign-content test uses that difference.
        if (!value) return;
        const std::wstring text(data);
        // The size is in bytes and includes the terminator: "foreign" is (7 + 1) * 2 = 16.
        ASSERT_EQ(RegSetValueExW(key.get(), value, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                 static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))),
                  ERROR_SUCCESS);
    }

    // Takes the scratch key itself away too, so exists() is false afterwards until a script or
    // seed() creates it again.
    void clear() const { RegDeleteTreeW(HKEY_CURRENT_USER, base_.c_str()); }

    // Everything below the scratch key, sorted.
    listing tree() const {
        // A missing scratch key and an empty one both give an empty listing. Tests that care about
        // the difference also call exists().
        listing out;
        com::unique_hkey key;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, base_.c_str(), 0, KEY_READ, key.put()) == ERROR_SUCCESS)
            list_key(key.get(), L"", out);
        return sorted(out);
    }

    // SetUp() fills these three before a test body runs: name_ is "Suite.Test", base_ is its path
    // below HKEY_CURRENT_USER, and vars_ goes along with the scripts.
    std::wstring name_;
    std::wstring base_;
    registry::replacements vars_;
};

TEST_F(RegistryScript, RegisterWritesInPlaceAndUnregisterTakesItAllBack) {
    // Covers the escapes and value kinds together. A doubled percent sign gives one literal "%", a
    // doubled quote gives one "'", and '0x1F' is read as hexadecimal 31. The quoted 'val' at the
    // end has to become a key named val, where the bare word would begin a value entry.
    const wchar_t* body = LR"(
Outer = s 'top'
{
    val Str = s 'text'
    val Count = d 42
    val Hex = d '0x1F'
    val Path = e '%%SystemRoot%%\bin'
    Inner
    {
        %APPID% = s '%MODULE%'
        {7837D43C-BD87-47C0-A518-D31CCDEFAD83}
    }
    'It''s { quoted }' = s 'say ''hi'' at 100%%'
    'val' = s '%TEST%'
})";
    ASSERT_EQ(run(body, true), S_OK);
    EXPECT_EQ(tree(), sorted({
                          L"Outer",
                          L"Outer[]=top",
                          L"Outer[Str]=text",
                          L"Outer[Count]=dword:42",
                          L"Outer[Hex]=dword:31",
                          LR"(Outer[Path]=expand:%SystemRoot%\bin)",
                          LR"(Outer\Inner)",
                          LR"(Outer\Inner\{EFFCC25B-C42B-4C7E-9C78-BEEAD13157EA})",
                          LR"(Outer\Inner\{EFFCC25B-C42B-4C7E-9C78-BEEAD13157EA}[]=C:\Program Files\VodozEZI\XrVodozEzi.dll)",
                          LR"(Outer\Inner\{7837D43C-BD87-47C0-A518-D31CCDEFAD83})",
                          LR"(Outer\It's { quoted })",
                          LR"(Outer\It's { quoted }[]=say 'hi' at 100%)",
                          LR"(Outer\val)",
                          LR"(Outer\val[]=RegistryScript.RegisterWritesInPlaceAndUnregisterTakesItAllBack)",
                      }));

    // Outer has no modifier and holds nothing but what the script wrote, so unregistering takes
    // the whole key away.
    ASSERT_EQ(run(body, false), S_OK);
    EXPECT_EQ(tree(), listing{});
    // An empty listing alone would also fit a deleted scratch key. This shows that the NoRemove
    // wrapper kept it.
    EXPECT_TRUE(exists());
}

TEST_F(RegistryScript, ForceRemoveClearsTheOldSubtreeBeforeWritingAndDeletesItWhole) {
    // Old and Stale are content the script does not mention, inside the key it forces. Neighbour
    // stands beside that key and shows that the clearing stops at its border.
    seed(L"Owned", L"Old");
    seed(LR"(Owned\Stale\Deep)", L"Value");
    seed(L"Neighbour", L"Kept");
    const wchar_t* body = LR"(
ForceRemove Owned = s 'new'
{
    Fresh = s 'f'
    ForceRemove Empty
})";
    ASSERT_EQ(run(body, true), S_OK);
    EXPECT_EQ(tree(), sorted({
                          L"Neighbour",
                          L"Neighbour[Kept]=foreign",
                          L"Owned",
                          L"Owned[]=new",
                          LR"(Owned\Empty)",
                          LR"(Owned\Fresh)",
                          LR"(Owned\Fresh[]=f)",
                      }));

    // Added after registration and unknown to the script. Under a plain key it would keep its
    // parents alive, but ForceRemove deletes the subtree regardless.
    seed(LR"(Owned\AddedLater\Below)", L"Value");
    ASSERT_EQ(run(body, false), S_OK);
    EXPECT_EQ(tree(), sorted({L"Neighbour", L"Neighbour[Kept]=foreign"}));
}

TEST_F(RegistryScript, NoRemoveKeySurvivesUnregisterButLosesWhatTheScriptListed) {
    // One value and one subkey that the script does not list. Both have to be there before and
    // after each direction.
    seed(L"Shared", L"Foreign");
    seed(LR"(Shared\ForeignChild)");
    const wchar_t* body = LR"(
NoRemove Shared = s 'shared default'
{
    val Listed = s 'v'
    Child = s 'c'
    {
        val Number = d 1
    }
    NoRemove Parent
    {
        NoRemove Leaf
        {
            val Entry = s 'e'
        }
    }
})";
    // Registering merges into the existing key: the foreign value and child remain beside the new
    // entries.
    ASSERT_EQ(run(body, true), S_OK);
    EXPECT_EQ(tree(), sorted({
                          L"Shared",
                          L"Shared[]=shared default",
                          L"Shared[Foreign]=foreign",
                          L"Shared[Listed]=v",
                          LR"(Shared\Child)",
                          LR"(Shared\Child[]=c)",
                          LR"(Shared\Child[Number]=dword:1)",
                          LR"(Shared\ForeignChild)",
                          LR"(Shared\Parent)",
                          LR"(Shared\Parent\Leaf)",
                          LR"(Shared\Parent\Leaf[Entry]=e)",
                      }));

    // Listed, Child and Entry go, while the NoRemove keys stay down to Leaf. The default value of
    // Shared also stays although the script wrote it, because a NoRemove key keeps its default on
    // unregister.
    ASSERT_EQ(run(body, false), S_OK);
    EXPECT_EQ(tree(), sorted({
                          L"Shared",
                          L"Shared[]=shared default",
                          L"Shared[Foreign]=foreign",
                          LR"(Shared\ForeignChild)",
                          LR"(Shared\Parent)",
                          LR"(Shared\Parent\Leaf)",
                      }));
}

TEST_F(RegistryScript, PlainKeyStaysOnUnregisterWhileSomethingForeignIsInIt) {
    const wchar_t* body = LR"(
Mine = s 'd'
{
    val Listed = s 'v'
    Sub
}
Bare
{
    val Listed = s 'v'
})";
    // `key` and `value` are passed to seed() between registering and unregistering, and `left` is
    // the whole tree expected afterwards.
    struct foreign_case {
        const char* what;
        const wchar_t* key;
        const wchar_t* value;  // null: the key alone
        listing left;
    };
    // Mine keeps its default "d" as long as the key itself has to stay, but loses Listed. In the
    // subkey case Other holds Sub in place, and Sub in turn holds Mine. Bare is given no default
    // by the script, so a default found there counts as foreign and keeps the key.
    const foreign_case cases[] = {
        {"named value", L"Mine", L"Extra", {L"Mine", L"Mine[]=d", L"Mine[Extra]=foreign"}},
        {"subkey", LR"(Mine\Sub\Other)", nullptr, {L"Mine", L"Mine[]=d", LR"(Mine\Sub)", LR"(Mine\Sub\Other)"}},
        {"default value the script does not write", L"Bare", L"", {L"Bare", L"Bare[]=foreign"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A case ends with foreign content still in place, so the next one has to start from
        // nothing.
        clear();
        ASSERT_EQ(run(body, true), S_OK);
        seed(c.key, c.value);
        ASSERT_EQ(run(body, false), S_OK);
        EXPECT_EQ(tree(), sorted(c.left));
    }
}

TEST_F(RegistryScript, UnregisterOfWhatIsNotThereSucceedsAndCreatesNothing) {
    // Brings together the entry kinds whose unregister step could fail on an absent key: plain,
    // NoRemove, ForceRemove, Delete and a loose value.
    const wchar_t* body = LR"(
Plain = s 'p'
{
    val V = s 'v'
    Child { val W = d 2 }
}
NoRemove Kept { val V = s 'v' NoRemove Deeper { val X = s 'x' } }
ForceRemove Forced { Sub }
Delete Gone
val Loose = s 'l'
)";
    // Not even the scratch key exists yet, so the NoRemove levels of the wrapper must be skipped
    // and not created on the way down.
    ASSERT_EQ(run(body, false), S_OK);
    EXPECT_FALSE(exists());

    // With the scratch key present, the second run gets as far as the body's own entries, which
    // are still missing.
    seed(L"");
    ASSERT_EQ(run(body, false), S_OK);
    EXPECT_EQ(tree(), listing{});
}

TEST_F(RegistryScript, DeleteRemovesOnRegisterAndLeavesAloneOnUnregister) {
    // A subkey holding a value makes sure that Delete takes a whole subtree and not just an empty
    // key.
    seed(LR"(Obsolete\Sub)", L"Value");
    const wchar_t* body = LR"(
Delete Obsolete
Kept = s 'k'
)";
    ASSERT_EQ(run(body, true), S_OK);
    EXPECT_EQ(tree(), sorted({L"Kept", L"Kept[]=k"}));

    // Puts the key back to show that unregistering ignores the Delete line, while Kept from the
    // same script is removed.
    seed(L"Obsolete");
    ASSERT_EQ(run(body, false), S_OK);
    EXPECT_EQ(tree(), listing{L"Obsolete"});
}

TEST_F(RegistryScript, MalformedScriptWritesNothingAndFails) {
    // One faulty body with the line its diagnostic must name.
    struct malformed {
        const char* what;
        const wchar_t* body;
        int line;  // where the diagnostic points; the body starts on line 2
    };
    const malformed cases[] = {
        // The wrapper's closing braces close the inner blocks, so the root's brace is left open.
        {"unterminated brace", L"First = s 'a'\nOpen\n{\n    Child", 1},
        {"unknown variable", L"First = s 'a'\nSecond = s '%NOPE%'", 3},
        {"unknown variable in a key name", L"First = s 'a'\n%NOPE%", 3},
        {"unterminated variable", L"First = s 'a'\nSecond = s '100%'", 3},
        {"quote inside a bare token", L"First = s 'a'\nBad'name = s 'x'", 3},
        {"unterminated quoted string", L"First = s 'a'\nSecond = s 'open\n}", 3},
        {"unknown value type", L"First = s 'a'\nSecond = x 'v'", 3},
        {"missing value", L"First = s 'a'\nSecond = s\n{ }", 4},
        {"unquoted string value", L"First = s 'a'\nSecond = s bare", 3},
        {"DWORD with junk", L"First = s 'a'\nval N = d 12x", 3},
        {"DWORD too large", L"First = s 'a'\nval N = d 4294967296", 3},
        {"backslash in a key name", L"First = s 'a'\n'A\\B' = s 'x'", 3},
        {"two modifiers", L"First = s 'a'\nNoRemove ForceRemove K", 3},
        {"value without '='", L"First = s 'a'\nval Name s 'x'", 3},
        {"Delete with a value", L"First = s 'a'\nDelete K = s 'x'", 3},
        {"Delete with a body", L"First = s 'a'\nDelete K { }", 3},
        {"empty key name", L"First = s 'a'\n'' = s 'x'", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(run(c.body, true), registry::script_syntax_error);
        EXPECT_EQ(run(c.body, false), registry::script_syntax_error);
        // Still no scratch key after both directions, so the script has to be rejected as a whole
        // before the first registry write.
        EXPECT_FALSE(exists());
        std::wstring diagnostic;
        // check_script_text() must reach the same verdict without being asked to run anything, and
        // it supplies the message text.
        EXPECT_EQ(registry::check_script_text(in_scratch(c.body), vars_, &diagnostic), registry::script_syntax_error);
        EXPECT_EQ(diagnostic.substr(0, diagnostic.find(L':')), L"line " + std::to_wstring(c.line)) << diagnostic;
    }
    // These three bypass the wrapper to test the outermost level: an unknown root, one closing
    // brace too many, and a root without a body.
    EXPECT_EQ(registry::check_script_text(L"HKCX { }", vars_), registry::script_syntax_error);
    EXPECT_EQ(registry::check_script_text(L"HKCU { } }", vars_), registry::script_syntax_error);
    EXPECT_EQ(registry::check_script_text(L"HKCU", vars_), registry::script_syntax_error);
}

TEST_F(RegistryScript, RunsScriptResourcesInEachEncoding) {
    const HMODULE self = GetModuleHandleW(nullptr);
    // Resource scripts do not pass through in_scratch(), so they have to name the scratch key
    // themselves. Script 901 runs second, and its text is what the listing must show.
    ASSERT_EQ(registry::run_script_resource(self, 900, true, vars_), S_OK);
    ASSERT_EQ(registry::run_script_resource(self, 901, true, vars_), S_OK);
    EXPECT_EQ(tree(), sorted({L"Encoded", L"Encoded[]=Grüße aus UTF-16"}));

    // Unregistering with 900 alone has to empty the tree, which requires both scripts to name the
    // same key.
    ASSERT_EQ(registry::run_script_resource(self, 900, false, vars_), S_OK);
    EXPECT_EQ(tree(), listing{});

    EXPECT_EQ(registry::run_script_resource(self, 999, true, vars_), HRESULT_FROM_WIN32(ERROR_RESOURCE_NAME_NOT_FOUND));
}

TEST(ScriptText, DecodesEachEncodingTheLoaderAccepts) {
    // The meaning of byte E9 depends on the machine's ANSI code page, so the expected text is
    // converted at run time. The zeroed buffer keeps the four converted bytes terminated.
    wchar_t ansi[8] = {};
    ASSERT_GT(MultiByteToWideChar(CP_ACP, 0, "caf\xE9", 4, ansi, 8), 0);
    struct encoded {
        const char* what;
        std::string bytes;
        std::wstring text;
    };
    // Inputs with embedded NULs carry an explicit length, as a plain literal would stop at the
    // first one: 4 letters and 3 NULs make 7 bytes; a 2-byte mark, 3 characters and a NUL make 10.
    // Neither the byte order mark nor the padding may appear in the result.
    const encoded cases[] = {
        {"UTF-8", "HKCU \xC3\xA9", L"HKCU \u00E9"},
        {"UTF-8 with BOM", "\xEF\xBB\xBFHKCU \xC3\xA9", L"HKCU \u00E9"},
        {"UTF-8 padded with NULs", std::string("HKCU\0\0\0", 7), L"HKCU"},
        {"UTF-16 LE with BOM", std::string("\xFF\xFEH\0K\0\xE9\0\0\0", 10), L"HK\u00E9"},
        {"not UTF-8: the ANSI code page", "caf\xE9", ansi},
        {"empty", "", L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(registry::detail::decode_script_bytes(c.bytes.data(), c.bytes.size()), c.text);
    }
}

// The module's own scripts, run from this program's resources with HKEY_CLASSES_ROOT and
// HKEY_LOCAL_MACHINE redirected into the scratch key.
class ModuleScripts : public RegistryScript {
protected:
    void SetUp() override {
        // Has to come first: it sets base_, which redirect() builds its paths from, and clears the
        // old tree that the redirected roots would otherwise sit in.
        RegistryScript::SetUp();
        redirect(HKEY_CLASSES_ROOT, L"HKCR");
        redirect(HKEY_LOCAL_MACHINE, L"HKLM");
    }

    void TearDown() override {
        // The override applies to the whole process, so passing null here gives later tests the
        // real roots back. It happens before the base class deletes the keys that stood in for
        // them.
        RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr);
        RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
        RegistryScript::TearDown();
    }

    // Points a predefined root at a key inside the scratch tree, so a script writing to
    // HKEY_CLASSES_ROOT ends up under "HKCR" there. The system keeps its own reference to the key,
    // which lets the local handle close on return.
    void redirect(HKEY root, const wchar_t* into) {
        com::unique_hkey key;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path(into).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                  key.put(), nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegOverridePredefKey(root, key.get()), ERROR_SUCCESS);
    }

    HRESULT run_resource(UINT id, bool do_register) const {
        return registry::run_script_resource(GetModuleHandleW(nullptr), id, do_register, vars_);
    }
};

// One row for a class script: `script` is its resource id, and the strings are what the script is
// expected to write. `appid` tells whether the class key carries an AppID value.
struct registered_class {
    UINT script;
    const wchar_t* progid;
    const wchar_t* independent_progid;
    const wchar_t* description;
    const wchar_t* clsid;
    bool appid;
    const wchar_t* entity;  // value name in the host's entity table, or null
};

// Listings are compared with case, so the GUIDs here must be spelled as the scripts write them,
// including the lower-case letters in the last one.
const registered_class module_classes[] = {
    {103, L"VodozEZI.LightWrapper.1", L"VodozEZI.LightWrapper", L"LightWrapper Class",
     L"{7837D43C-BD87-47C0-A518-D31CCDEFAD83}", true, L"dbLight"},
    {105, L"VodozEZI.LightsTool.1", L"VodozEZI.LightsTool", L"LightsTool Class",
     L"{727E468D-2F6D-408E-A4CA-A163B060CCD1}", true, nullptr},
    {106, L"VodozEZI.SceneDataService.1", L"VodozEZI.SceneDataService", L"SceneDataService Class",
     L"{081C22B0-FAB3-47EF-8EDB-A966D8C51AA6}", true, nullptr},
    {201, L"VodozEZI.XrCameraWrapper.1", L"VodozEZI.XrCameraWrapper", L"XrCameraWrapper Class",
     L"{2DBD180E-BEDA-4621-B05A-A99CDF17BBD6}", true, L"XrDbCamera"},
    {202, L"MaterialTool.CMaterialTool.1", L"MaterialTool.CMaterialTool", L"CMaterialTool Class",
     L"{98E4903D-FAED-4564-BC8E-77A9DB9F1964}", false, nullptr},
    {203, L"VodozEZI.CXrCameraToolPalette.1", L"VodozEZI.CXrCameraToolPalette", L"CXrCameraToolPalette Class",
     L"{F25B823F-E476-4c4f-9EDF-A726E52BA99E}", false, nullptr},
};

constexpr wchar_t appid[] = L"{EFFCC25B-C42B-4C7E-9C78-BEEAD13157EA}";
// Written as tree() shows it, relative to the scratch key, with HKLM being the name passed to
// redirect().
constexpr wchar_t entity_table[] = LR"(HKLM\SOFTWARE\Korvane\Storix\R16.0\ActiveXCLSID)";

// The shared parents that no script ever removes.
listing shared_parents() {
    // Intermediate levels are listed one by one because tree() reports them as separate keys. HKCR
    // and HKLM themselves come from redirect(), not from a script.
    return {L"HKCR",
            LR"(HKCR\AppID)",
            LR"(HKCR\CLSID)",
            L"HKLM",
            LR"(HKLM\SOFTWARE)",
            LR"(HKLM\SOFTWARE\Korvane)",
            LR"(HKLM\SOFTWARE\Korvane\Storix)",
            LR"(HKLM\SOFTWARE\Korvane\Storix\R16.0)",
            entity_table};
}

// Appends the expected lines for one class, spread over three keys: the versioned ProgID, the
// independent ProgID whose CurVer points to it, and the CLSID key that refers back to both.
// `module` is the path expected in InprocServer32.
void add_class_entries(const registered_class& c, const std::wstring& module, listing& out) {
    const std::wstring progid = std::wstring(LR"(HKCR\)") + c.progid;
    const std::wstring independent = std::wstring(LR"(HKCR\)") + c.independent_progid;
    const std::wstring key = std::wstring(LR"(HKCR\CLSID\)") + c.clsid;
    const std::wstring description = c.description;
    out.insert(out.end(), {
                              progid,
                              progid + L"[]=" + description,
                              progid + LR"(\CLSID)",
                              progid + LR"(\CLSID[]=)" + c.clsid,
                              independent,
                              independent + L"[]=" + description,
                              independent + LR"(\CLSID)",
                              independent + LR"(\CLSID[]=)" + c.clsid,
                              independent + LR"(\CurVer)",
                              independent + LR"(\CurVer[]=)" + c.progid,
                              key,
                              key + L"[]=" + description,
                              key + LR"(\ProgID)",
                              key + LR"(\ProgID[]=)" + c.progid,
                              key + LR"(\VersionIndependentProgID)",
                              key + LR"(\VersionIndependentProgID[]=)" + c.independent_progid,
                              key + LR"(\Programmable)",
                              key + LR"(\InprocServer32)",
                              key + LR"(\InprocServer32[]=)" + module,
                              key + LR"(\InprocServer32[ThreadingModel]=Apartment)",
                              key + LR"(\TypeLib)",
                              key + LR"(\TypeLib[]={F5285443-7816-4709-A7EE-885DEE7A0DEA})",
                          });
    // These two lines depend on the row: some classes have no AppID, and only those with an entity
    // name appear in the host's table.
    if (c.appid) out.push_back(key + L"[AppID]=" + appid);
    if (c.entity) out.push_back(std::wstring(entity_table) + L"[" + c.entity + L"]=" + c.clsid);
}

TEST_F(ModuleScripts, RegisterWritesExactlyTheClassEntriesAndUnregisterLeavesTheSharedParents) {
    // A leftover of an older registration inside a class key must not survive.
    seed(LR"(HKCR\CLSID\{7837D43C-BD87-47C0-A518-D31CCDEFAD83}\Stale)");

    // Script 101 writes the AppID entries, not a class. It runs first here and last on the way
    // back.
    ASSERT_EQ(run_resource(101, true), S_OK);
    for (const auto& c : module_classes) {
        SCOPED_TRACE(c.script);
        ASSERT_EQ(run_resource(c.script, true), S_OK);
    }

    listing expected = shared_parents();
    expected.insert(expected.end(), {
                                        std::wstring(LR"(HKCR\AppID\)") + appid,
                                        std::wstring(LR"(HKCR\AppID\)") + appid + L"[]=VodozEZI",
                                        LR"(HKCR\AppID\VodozEZI.DLL)",
                                        std::wstring(LR"(HKCR\AppID\VodozEZI.DLL[AppID]=)") + appid,
                                    });
    // Takes the module path from the same variable set the scripts substitute from, so the two
    // cannot drift apart.
    for (const auto& c : module_classes) add_class_entries(c, *vars_.find(L"MODULE"), expected);
    EXPECT_EQ(tree(), sorted(expected));

    for (const auto& c : module_classes) {
        SCOPED_TRACE(c.script);
        ASSERT_EQ(run_resource(c.script, false), S_OK);
    }
    ASSERT_EQ(run_resource(101, false), S_OK);
    // The value in the entity table must be gone while the table's key remains, just as AppID and
    // CLSID remain without their entries.
    EXPECT_EQ(tree(), sorted(shared_parents()));
}

}  // namespace
