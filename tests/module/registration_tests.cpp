// DllRegisterServer / DllUnregisterServer against the real registry of the program's own prefix.
// The module is registered again at the end, as the program's other tests need it.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "module_under_test.h"

using namespace testing_support;

namespace {

// Runs the module's registration and removal against the live registry and compares the result
// with tables of expected keys and values. The small readers below turn a missing key or value
// into an empty result, so one comparison covers both absence and wrong content. For the host
// library, whose keys must not change, whole subtrees are dumped to a map and compared before and
// after. Tests that need the module registered do it themselves, so they do not depend on their
// order, and the suite registers it once more at the end.
constexpr wchar_t kLibid[] = L"{F5285443-7816-4709-A7EE-885DEE7A0DEA}";
constexpr wchar_t kAppId[] = L"{EFFCC25B-C42B-4C7E-9C78-BEEAD13157EA}";
constexpr wchar_t kActiveXKey[] = L"SOFTWARE\\Korvane\\Storix\\R16.0\\ActiveXCLSID";

// One row of expected class keys. With app_id false, the test demands that the class key has no
// AppID value, so the flag is checked both ways.
struct registered_class {
    const wchar_t* versioned;
    const wchar_t* independent;
    const wchar_t* description;
    const wchar_t* clsid;
    bool app_id;
};

// Both the registering and the unregistering test walk this table, so a class added to the module
// needs one row here to be covered in both directions.
const registered_class kClasses[] = {
    {L"VodozEZI.LightWrapper.1", L"VodozEZI.LightWrapper", L"LightWrapper Class", L"{7837D43C-BD87-47C0-A518-D31CCDEFAD83}", true},
    {L"VodozEZI.LightsTool.1", L"VodozEZI.LightsTool", L"LightsTool Class", L"{727E468D-2F6D-408E-A4CA-A163B060CCD1}", true},
    {L"VodozEZI.SceneDataService.1", L"VodozEZI.SceneDataService", L"SceneDataService Class", L"{081C22B0-FAB3-47EF-8EDB-A966D8C51AA6}", true},
    {L"VodozEZI.XrCameraWrapper.1", L"VodozEZI.XrCameraWrapper", L"XrCameraWrapper Class", L"{2DBD180E-BEDA-4621-B05A-A99CDF17BBD6}", true},
    {L"MaterialTool.CMaterialTool.1", L"MaterialTool.CMaterialTool", L"CMaterialTool Class", L"{98E4903D-FAED-4564-BC8E-77A9DB9F1964}", false},
    {L"VodozEZI.CXrCameraToolPalette.1", L"VodozEZI.CXrCameraToolPalette", L"CXrCameraToolPalette Class", L"{F25B823F-E476-4c4f-9EDF-A726E52BA99E}", false},
};

// Classes that registration must leave out of CLSID; the registering test fails if a key for one
// of them exists.
const wchar_t* const kDialogClsids[] = {
    L"{0D318840-FE51-4064-9401-8952F480F047}", L"{CBAF3271-B6D4-4F4C-8DF4-38C7E0A6CA1C}",
    L"{33424486-40E1-4244-9813-768BA9E70E43}"};

// A null value name reads the key's default value. The result is nullopt when the key or value is
// missing, when it is not a REG_SZ, or when it does not fit in 2048 characters with its
// terminator; an existing empty string gives an empty string instead.
std::optional<std::wstring> read(HKEY root, const std::wstring& key, const wchar_t* value = nullptr) {
    wchar_t data[2048] = {};
    DWORD size = sizeof(data);
    if (RegGetValueW(root, key.c_str(), value, RRF_RT_REG_SZ, nullptr, data, &size) != ERROR_SUCCESS) return std::nullopt;
    return std::wstring(data);
}

bool key_exists(HKEY root, const std::wstring& key) {
    HKEY h = nullptr;
    if (RegOpenKeyExW(root, key.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
    RegCloseKey(h);
    return true;
}

// Ignores letter case only; a short and a long form of the same path still count as different.
bool same_path(const std::wstring& a, const std::wstring& b) { return _wcsicmp(a.c_str(), b.c_str()) == 0; }

constexpr wchar_t kHostLibid[] = L"{C5661B4E-34DA-4F36-8D82-AB2BFBF4B1F1}";
constexpr wchar_t kHostEventsKey[] = L"Interface\\{4B1F2E60-7E35-4C67-9C1B-2E4D5A6F7003}";

using key_dump = std::map<std::wstring, std::wstring>;  // "key|value name" -> data

// Owns an open key for one scope. A key that cannot be opened leaves get() null, which callers
// test before use. Copying is off because two owners would close the same handle twice.
class scoped_key {
public:
    scoped_key(HKEY root, const std::wstring& path, REGSAM view) {
        if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ | view, &key_) != ERROR_SUCCESS) key_ = nullptr;
    }
    ~scoped_key() { if (key_) RegCloseKey(key_); }
    scoped_key(const scoped_key&) = delete;
    scoped_key& operator=(const scoped_key&) = delete;
    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

// Key names have at most 255 characters, so 256 with the terminator is enough. An empty result
// means the index is past the last subkey or the call failed, and the callers' loops end on it.
std::wstring subkey(HKEY key, DWORD index) {
    wchar_t name[256];
    DWORD length = 256;
    return RegEnumKeyExW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS
               ? std::wstring(name, length) : std::wstring();
}

// Every key below `path` with its values, as text.
void dump(const std::wstring& path, REGSAM view, key_dump& out) {
    scoped_key key(HKEY_CLASSES_ROOT, path, view);
    if (!key.get()) return;
    // The default value has an empty name, so its data, if set, replaces this empty entry under
    // the same "path|" key.
    out[path + L"|"];  // the key itself, even without values
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        DWORD length = 256, type = 0;
        BYTE data[2048];
        DWORD size = sizeof(data);
        if (RegEnumValueW(key.get(), i, name, &length, nullptr, &type, data, &size) != ERROR_SUCCESS) break;
        // The type number goes in front so that a value rewritten with the same bytes but another
        // type still differs. The bytes are taken two at a time whatever the type: a four-byte
        // DWORD becomes "4:" and two characters.
        out[path + L"|" + std::wstring(name, length)] =
            std::to_wstring(type) + L":" + std::wstring(reinterpret_cast<const wchar_t*>(data), size / sizeof(wchar_t));
    }
    for (DWORD i = 0;; ++i) {
        std::wstring name = subkey(key.get(), i);
        if (name.empty()) break;
        // Recurses while this key is still open, so one handle is held for each level of depth.
        dump(path + L"\\" + name, view, out);
    }
}

// The host library's registration: its TypeLib key and every interface key that names it, in
// the 64-bit and the 32-bit view.
key_dump host_registration() {
    key_dump out;
    for (REGSAM view : {REGSAM(KEY_WOW64_64KEY), REGSAM(KEY_WOW64_32KEY)}) {
        dump(std::wstring(L"TypeLib\\") + kHostLibid, view, out);
        scoped_key interfaces(HKEY_CLASSES_ROOT, L"Interface", view);
        if (!interfaces.get()) continue;
        for (DWORD i = 0;; ++i) {
            std::wstring iid = subkey(interfaces.get(), i);
            if (iid.empty()) break;
            const std::wstring key = L"Interface\\" + iid;
            // An interface belongs to the host library when the default value of its TypeLib
            // subkey is the host's library id; interfaces of other libraries are passed over.
            scoped_key typelib(HKEY_CLASSES_ROOT, key + L"\\TypeLib", view);
            wchar_t lib[64] = {};
            // RegQueryValueExW does not promise a terminator, so the last character of the zeroed
            // buffer is kept out of its reach: 126 of 128 bytes are offered, and a library id with
            // its terminator needs 78.
            DWORD size = sizeof(lib) - sizeof(wchar_t), type = 0;
            if (typelib.get() &&
                RegQueryValueExW(typelib.get(), nullptr, nullptr, &type, reinterpret_cast<BYTE*>(lib), &size) == ERROR_SUCCESS &&
                type == REG_SZ && _wcsicmp(lib, kHostLibid) == 0)
                dump(key, view, out);
        }
    }
    return out;
}

// The tests change machine-wide keys, so they run only in a prefix of their own; a failed check in
// SetUp keeps the test body from running. The suite's end makes the same check again, because it
// runs even when SetUp refused the tests. It registers the module because some tests leave it
// unregistered.
class Registration : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(in_own_prefix()) << "module_tests needs OWN_PREFIX"; }
    static void TearDownTestSuite() {
        if (in_own_prefix()) the_module().register_server();
    }
};

TEST_F(Registration, RegisteringWritesEveryClassKeyTheTableAndTheTypeLibrary) {
    ASSERT_EQ(S_OK, the_module().register_server());
    for (const auto& c : kClasses) {
        SCOPED_TRACE(c.independent);
        const std::wstring clsid_key = std::wstring(L"CLSID\\") + c.clsid;
        // read() answers an optional, and an empty one equals no string, so a missing key fails
        // here just as a wrong text does.
        EXPECT_EQ(c.description, read(HKEY_CLASSES_ROOT, c.versioned));
        EXPECT_EQ(c.clsid, read(HKEY_CLASSES_ROOT, std::wstring(c.versioned) + L"\\CLSID"));
        EXPECT_EQ(c.description, read(HKEY_CLASSES_ROOT, c.independent));
        EXPECT_EQ(c.clsid, read(HKEY_CLASSES_ROOT, std::wstring(c.independent) + L"\\CLSID"));
        EXPECT_EQ(c.versioned, read(HKEY_CLASSES_ROOT, std::wstring(c.independent) + L"\\CurVer"));
        EXPECT_EQ(c.description, read(HKEY_CLASSES_ROOT, clsid_key));
        EXPECT_EQ(c.versioned, read(HKEY_CLASSES_ROOT, clsid_key + L"\\ProgID"));
        EXPECT_EQ(c.independent, read(HKEY_CLASSES_ROOT, clsid_key + L"\\VersionIndependentProgID"));
        EXPECT_TRUE(key_exists(HKEY_CLASSES_ROOT, clsid_key + L"\\Programmable"));
        auto server = read(HKEY_CLASSES_ROOT, clsid_key + L"\\InprocServer32");
        // Stops the test before the empty optional would be dereferenced below.
        ASSERT_TRUE(server);
        EXPECT_TRUE(same_path(*server, the_module().path)) << *server;
        EXPECT_EQ(L"Apartment", read(HKEY_CLASSES_ROOT, clsid_key + L"\\InprocServer32", L"ThreadingModel"));
        EXPECT_EQ(kLibid, read(HKEY_CLASSES_ROOT, clsid_key + L"\\TypeLib"));
        // For rows without an application id the expected side is nullopt, which matches only if
        // the value cannot be read.
        EXPECT_EQ(c.app_id ? std::optional<std::wstring>(kAppId) : std::nullopt,
                  read(HKEY_CLASSES_ROOT, clsid_key, L"AppID"));
    }
    for (const wchar_t* dialog : kDialogClsids) EXPECT_FALSE(key_exists(HKEY_CLASSES_ROOT, std::wstring(L"CLSID\\") + dialog));
    EXPECT_EQ(L"VodozEZI", read(HKEY_CLASSES_ROOT, std::wstring(L"AppID\\") + kAppId));
    EXPECT_EQ(kAppId, read(HKEY_CLASSES_ROOT, L"AppID\\VodozEZI.DLL", L"AppID"));
    // The table maps a host class name to a class id: dbLight to the light wrapper and XrDbCamera
    // to the camera wrapper, the same ids as in their rows of kClasses.
    EXPECT_EQ(L"{7837D43C-BD87-47C0-A518-D31CCDEFAD83}", read(HKEY_LOCAL_MACHINE, kActiveXKey, L"dbLight"));
    EXPECT_EQ(L"{2DBD180E-BEDA-4621-B05A-A99CDF17BBD6}", read(HKEY_LOCAL_MACHINE, kActiveXKey, L"XrDbCamera"));
    EXPECT_TRUE(key_exists(HKEY_CLASSES_ROOT, std::wstring(L"TypeLib\\") + kLibid + L"\\1.0"));
}

TEST_F(Registration, UnregisteringRemovesTheClassesButKeepsSharedParents) {
    // Registering first makes the absences below meaningful: the keys were there and the removal
    // took them away.
    ASSERT_EQ(S_OK, the_module().register_server());
    ASSERT_EQ(S_OK, the_module().unregister_server());
    for (const auto& c : kClasses) {
        SCOPED_TRACE(c.independent);
        EXPECT_FALSE(key_exists(HKEY_CLASSES_ROOT, std::wstring(L"CLSID\\") + c.clsid));
        EXPECT_FALSE(key_exists(HKEY_CLASSES_ROOT, c.versioned));
        EXPECT_FALSE(key_exists(HKEY_CLASSES_ROOT, c.independent));
    }
    // CLSID, AppID and the ActiveX table hold entries of other programs too, so only the module's
    // own subkeys and values may go.
    EXPECT_TRUE(key_exists(HKEY_CLASSES_ROOT, L"CLSID"));
    EXPECT_TRUE(key_exists(HKEY_CLASSES_ROOT, L"AppID"));
    EXPECT_FALSE(key_exists(HKEY_CLASSES_ROOT, std::wstring(L"AppID\\") + kAppId));
    EXPECT_FALSE(key_exists(HKEY_CLASSES_ROOT, L"AppID\\VodozEZI.DLL"));
    EXPECT_TRUE(key_exists(HKEY_LOCAL_MACHINE, kActiveXKey));
    EXPECT_FALSE(read(HKEY_LOCAL_MACHINE, kActiveXKey, L"dbLight"));
    EXPECT_FALSE(read(HKEY_LOCAL_MACHINE, kActiveXKey, L"XrDbCamera"));
    EXPECT_FALSE(key_exists(HKEY_CLASSES_ROOT, std::wstring(L"TypeLib\\") + kLibid));
    // Registering again after a removal gives the full set back.
    ASSERT_EQ(S_OK, the_module().register_server());
    EXPECT_TRUE(read(HKEY_LOCAL_MACHINE, kActiveXKey, L"dbLight"));
}

// The module's library refers to the host's interfaces; registering and removing it must leave
// the host's registration as it was.
TEST_F(Registration, LeavesTheHostLibrarysKeysAsTheyWere) {
    const key_dump before = host_registration();
    // Without this check, two empty dumps would compare equal and the test would pass with nothing
    // to protect.
    ASSERT_TRUE(before.count(std::wstring(kHostEventsKey) + L"|")) << "the host library is registered";
    const std::wstring dll = beside_test(L"XrVodozEzi.dll");
    ASSERT_EQ(0u, regsvr32(dll, false));
    // Compared after each step, so a failure tells whether registering or unregistering touched
    // the host's keys.
    EXPECT_EQ(before, host_registration()) << "after registration";
    ASSERT_EQ(0u, regsvr32(dll, true));
    EXPECT_EQ(before, host_registration()) << "after unregistration";
}

// The typelib marshaler asks for the library under the neutral locale; its own stays.
TEST_F(Registration, TypeLibraryIsFoundUnderItsOwnAndTheNeutralLocale) {
    ASSERT_EQ(S_OK, the_module().register_server());
    GUID libid{};
    ASSERT_EQ(S_OK, CLSIDFromString(kLibid, &libid));
    // The registry names these locales in hexadecimal without leading zeros: 0x0409 is the subkey
    // "409" and the neutral locale is "0", the two subkeys looked up below.
    for (LCID lcid : {LCID(0x0409), LCID(LOCALE_NEUTRAL)}) {
        SCOPED_TRACE(lcid);
        ITypeLib* lib = nullptr;
        // Not an assertion, so that the second locale is tried even if the first fails; the
        // pointer is then null and is not released.
        EXPECT_EQ(S_OK, LoadRegTypeLib(libid, 1, 0, lcid, &lib));
        if (lib) lib->Release();
    }
    auto neutral = read(HKEY_CLASSES_ROOT, std::wstring(L"TypeLib\\") + kLibid + L"\\1.0\\0\\win64");
    ASSERT_TRUE(neutral);
    EXPECT_TRUE(same_path(*neutral, the_module().path)) << *neutral;
    EXPECT_TRUE(key_exists(HKEY_CLASSES_ROOT, std::wstring(L"TypeLib\\") + kLibid + L"\\1.0\\409\\win64"));
}

TEST_F(Registration, ForceRemovedClassKeyLosesForeignSubkeysOnRegistration) {
    const std::wstring stray = L"CLSID\\{081C22B0-FAB3-47EF-8EDB-A966D8C51AA6}\\Stray";
    HKEY h = nullptr;
    // RegCreateKeyExW also creates missing parent keys, so the stray key can be planted whether or
    // not the class is registered at this point.
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CLASSES_ROOT, stray.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &h, nullptr));
    RegCloseKey(h);
    ASSERT_EQ(S_OK, the_module().register_server());
    // Writing the class's values over the existing key would leave the stray subkey in place; it
    // goes only if the class key is deleted before it is written.
    EXPECT_FALSE(key_exists(HKEY_CLASSES_ROOT, stray));
}

TEST_F(Registration, ThreadLocaleIsRestoredOnEveryPath) {
    const LCID saved = GetThreadLocale();
    // A locale other than the two the library is registered under, so one left behind by the
    // module would show in the checks below.
    SetThreadLocale(0x0407);
    // The checks here do not stop the test on failure, so the last line still gives the thread its
    // own locale back.
    EXPECT_EQ(S_OK, the_module().register_server());
    EXPECT_EQ(0x0407u, GetThreadLocale());
    EXPECT_EQ(S_OK, the_module().unregister_server());
    EXPECT_EQ(0x0407u, GetThreadLocale());
    SetThreadLocale(saved);
}

}  // namespace
