// XrAx.dll registers the host application class under its ProgIDs and removes it again.
#include <string>

#include "VeloHost.h"
#include "hostax_testing.h"
#include "module_under_test.h"

using namespace hostax;

namespace {

// The default (or named) value of a key under HKEY_CLASSES_ROOT; empty when it is missing.
std::wstring classesValue(const std::wstring& key, const wchar_t* name = nullptr) {
    wchar_t value[MAX_PATH] = {};
    // RegGetValueW counts in bytes: 260 characters of 2 bytes make 520.
    DWORD size = sizeof(value);
    // A value that is not a string, or is too long for the buffer, also reads as empty, just like
    // a missing one.
    if (RegGetValueW(HKEY_CLASSES_ROOT, key.c_str(), name, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
        return {};
    return value;
}

std::wstring guidText(const GUID& g) {
    // The text is 38 characters with its braces, and the terminator makes 39.
    wchar_t text[40] = {};
    StringFromGUID2(g, text, 40);
    return text;
}

}  // namespace

// Registers, reads the keys, unregisters, checks that they are gone and registers again. It
// changes the real registry of its environment, so the first assertion stops it before any write
// when that environment is not its own.
TEST(HostRegistration, WritesAndRemovesTheApplicationClass) {
    ASSERT_TRUE(testing_support::in_own_prefix()) << "hostax_tests needs OWN_PREFIX";
    ServerFn registerServer = serverExport("DllRegisterServer");
    ServerFn unregisterServer = serverExport("DllUnregisterServer");
    ASSERT_TRUE(registerServer && unregisterServer) << "undecorated COM exports";
    ASSERT_EQ(registerServer(), S_OK);

    const std::wstring clsid = guidText(CLSID_VeloApplication);
    const std::wstring classKey = L"CLSID\\" + clsid;
    wchar_t path[MAX_PATH] = {};
    // The expected path is that of the XrAx.dll loaded in this process, compared exactly, letter
    // case included.
    GetModuleFileNameW(GetModuleHandleW(L"XrAx.dll"), path, MAX_PATH);
    EXPECT_EQ(classesValue(classKey + L"\\InprocServer32"), path);
    EXPECT_EQ(classesValue(classKey + L"\\InprocServer32", L"ThreadingModel"), L"Apartment");
    EXPECT_EQ(classesValue(classKey + L"\\ProgID"), L"VeloHost.Application.1");
    EXPECT_EQ(classesValue(classKey + L"\\VersionIndependentProgID"), L"VeloHost.Application");
    EXPECT_EQ(classesValue(L"VeloHost.Application\\CLSID"), clsid);
    EXPECT_EQ(classesValue(L"VeloHost.Application\\CurVer"), L"VeloHost.Application.1");
    EXPECT_EQ(classesValue(L"VeloHost.Application.1\\CLSID"), clsid);

    ASSERT_EQ(unregisterServer(), S_OK);
    EXPECT_EQ(classesValue(classKey + L"\\InprocServer32"), L"");
    EXPECT_EQ(classesValue(L"VeloHost.Application\\CLSID"), L"");
    EXPECT_EQ(classesValue(L"VeloHost.Application.1\\CLSID"), L"");
    CLSID found;
    // COM itself is asked too, so the ProgID must fail to resolve and not just read as empty
    // through the helper.
    EXPECT_HRESULT_FAILED(CLSIDFromProgID(L"VeloHost.Application", &found));

    // The prefix is left registered, as the program's other tests expect it.
    ASSERT_EQ(registerServer(), S_OK);
    ASSERT_HRESULT_SUCCEEDED(CLSIDFromProgID(L"VeloHost.Application", &found));
    EXPECT_EQ(found, CLSID_VeloApplication);
}
