// Library loaders: loading on first use, freeing, and string lookups in a resource library.
#include <gtest/gtest.h>

#include <string>

#include "common/lib_loader.h"
#include "rx/XrRxResourceInstance.h"

namespace {

// Checks that a library is loaded on first use, given back by free, a name change or the loader's
// end, and read for strings through ResDll, which answers a message instead of a text when loading
// fails. XrCameraRes.dll serves as the probe, and its presence in the process is observed from
// outside the loaders. That makes the tests depend on each other's tidiness: a reference left
// behind by one would make the absence checks of another fail.
constexpr const wchar_t* kCameraRes = L"XrCameraRes.dll";

// Nothing else in this program loads the library, so its presence shows who holds it.
bool camera_res_loaded() { return GetModuleHandleW(kCameraRes) != nullptr; }

TEST(ResDll, UnloadableLibraryAnswersAMessageNamingIt) {
    struct message_case {
        const wchar_t* file;
        const wchar_t* expected;
    };
    const message_case cases[] = {
        {L"", L"Resource dll: \"\" could not be loaded."},
        {L"NoSuchRes.dll", L"Resource dll: \"NoSuchRes.dll\" could not be loaded."},
    };
    for (const message_case& c : cases) {
        ResDll res(c.file);
        EXPECT_EQ(std::wstring(c.expected), res.loadString(2569).str());
        EXPECT_EQ(nullptr, res.handle());
    }
    // A loader made without a name answers just like one given an empty name.
    ResDll unnamed;
    EXPECT_EQ(std::wstring(L"Resource dll: \"\" could not be loaded."), unnamed.loadString(1).str());
}

TEST(ResDll, ReadsStringsOfItsLibrary) {
    ResDll res(kCameraRes);
    EXPECT_EQ(std::wstring(L"Distant"), res.loadString(2569).str());
    EXPECT_FALSE(res.loadString(2522).isEmpty());
    EXPECT_TRUE(res.loadString(65000).isEmpty()) << "an unknown id";
    EXPECT_NE(nullptr, res.handle());
}

TEST(ResDll, RestoresTheCurrentResourceLibrary) {
    const HINSTANCE own = GetModuleHandleW(nullptr);
    XrRxResourceInstance current(own);
    ResDll res(kCameraRes);
    ASSERT_FALSE(res.loadString(2569).isEmpty());
    EXPECT_EQ(own, xrrxCurrentResourceInstance());
    // The failing path is checked separately, since a lookup that gives up early must also leave
    // the current resource library as it was.
    ResDll missing(L"NoSuchRes.dll");
    missing.loadString(2569);
    EXPECT_EQ(own, xrrxCurrentResourceInstance());
}

TEST(LibLoader, LoadsOnFirstUseAndFreesWithTheLoader) {
    ASSERT_FALSE(camera_res_loaded());
    {
        LibLoader loader(kCameraRes);
        EXPECT_EQ(nullptr, loader.handle()) << "nothing loads before it is used";
        HMODULE module = loader.load();
        ASSERT_NE(nullptr, module);
        // A second load answers the module already held.
        EXPECT_EQ(module, loader.load());
        EXPECT_TRUE(camera_res_loaded());
    }
    EXPECT_FALSE(camera_res_loaded());
}

TEST(LibLoader, SetFileNameFreesTheLoadedLibrary) {
    ResDll res(kCameraRes);
    ASSERT_NE(nullptr, res.load());
    res.setFileName(L"NoSuchRes.dll");
    // The old library goes as soon as the name changes, before the new one is tried. Otherwise
    // handle() would belong to a file other than the one fileName() names.
    EXPECT_EQ(nullptr, res.handle());
    EXPECT_FALSE(camera_res_loaded());
    EXPECT_EQ(std::wstring(L"NoSuchRes.dll"), res.fileName()->str());
    EXPECT_EQ(std::wstring(L"Resource dll: \"NoSuchRes.dll\" could not be loaded."), res.loadString(2569).str());
    // A failed load is not remembered: after a valid name is set the same object finds its strings
    // again.
    res.setFileName(kCameraRes);
    EXPECT_EQ(std::wstring(L"Distant"), res.loadString(2569).str());
}

TEST(LibLoader, FreeIsIdempotent) {
    LibLoader loader(kCameraRes);
    ASSERT_NE(nullptr, loader.load());
    loader.free();
    EXPECT_EQ(nullptr, loader.handle());
    EXPECT_FALSE(camera_res_loaded());
    // The first free has to clear the handle, because a second FreeLibrary on it could take away a
    // reference that someone else holds.
    loader.free();
    EXPECT_EQ(nullptr, loader.handle());
    EXPECT_NE(nullptr, loader.load()) << "a freed loader loads again on use";
}

TEST(LibLoader, EmptyNameLoadsNothing) {
    LibLoader loader;
    EXPECT_EQ(nullptr, loader.load());
    EXPECT_TRUE(loader.fileName()->isEmpty());
}

}  // namespace
