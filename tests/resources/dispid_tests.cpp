// The module's DISPID enumeration against the type library it names: every name answers its
// number through the interface's type information, and no name is listed twice.
#include <windows.h>
#include <oleauto.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "VeloHost.h"
#include "VodozEZI.h"
#include "com/com_ptr.h"
#include "common/dispids.h"

namespace {

// Cuts after the last separator and keeps it, so "C:\t\a.exe" gives "C:\t\" followed by `file`.
std::wstring beside_exe(const wchar_t* file) {
    wchar_t path[MAX_PATH] = {};
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring dir(path, n);
    return dir.substr(0, dir.find_last_of(L"\\/") + 1) + file;
}

// Works from the table to the library: a member that the library has and the table lacks is not
// reported.
template <size_t N>
void check(ITypeLib* lib, const IID& iid, const dispid::dispid_name (&table)[N]) {
    com::com_ptr<ITypeInfo> info;
    ASSERT_EQ(S_OK, lib->GetTypeInfoOfGuid(iid, info.put()));
    std::set<std::wstring> seen;
    for (const auto& entry : table) {
        // insert() returns false in `second` for a name already seen.
        EXPECT_TRUE(seen.insert(entry.name).second) << "listed twice: " << entry.name;
        // GetIDsOfNames takes a non-const string pointer, hence the cast.
        LPOLESTR name = const_cast<LPOLESTR>(entry.name);
        // Starts at DISPID_UNKNOWN so the comparison cannot succeed on a leftover number.
        MEMBERID id = DISPID_UNKNOWN;
        ASSERT_EQ(S_OK, info->GetIDsOfNames(&name, 1, &id)) << entry.name;
        EXPECT_EQ(entry.id, id) << entry.name;
    }
}

TEST(DispidEnumeration, MatchesTheTypeLibraries) {
    ASSERT_EQ(S_OK, CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    {
        // The inner block releases both libraries before CoUninitialize().
        com::com_ptr<ITypeLib> host, module;
        // REGKIND_NONE loads the library without registering it, so this test leaves the registry
        // as it was.
        ASSERT_EQ(S_OK, LoadTypeLibEx(beside_exe(L"XrAx.dll").c_str(), REGKIND_NONE, host.put()));
        ASSERT_EQ(S_OK, LoadTypeLibEx(beside_exe(L"XrVodozEzi.dll").c_str(), REGKIND_NONE, module.put()));
        check(host.get(), __uuidof(IVeloEntity), dispid::host::kNames);
        check(module.get(), __uuidof(ILightWrapper3), dispid::light::kNames);
        check(module.get(), __uuidof(IXrCameraWrapper), dispid::camera::kNames);
        check(module.get(), __uuidof(IXrCameraToolPalette), dispid::camera_tool::kNames);
        check(module.get(), __uuidof(ILightsTool2), dispid::lights_tool::kNames);
        check(module.get(), __uuidof(ISceneDataService), dispid::scene_data::kNames);
    }
    CoUninitialize();
}

}  // namespace
