// The module's two lifetimes: as a plug-in of the host and as a COM server that loads itself
// into the host on its first lock and unloads itself on its last.
#include <gtest/gtest.h>

#include <cstring>

#include "VodozEZI.h"
#include "failure_trace_export.h"
#include "module_under_test.h"
#include "rx/XrRxDynamicLinker.h"

using namespace testing_support;

namespace {

// Returns a reference the caller must release. While it is held the module counts as locked, which
// is what most tests below use it for.
IClassFactory* class_object(REFCLSID clsid) {
    IClassFactory* factory = nullptr;
    EXPECT_EQ(S_OK, the_module().get_class_object(clsid, IID_IClassFactory, reinterpret_cast<void**>(&factory)));
    return factory;
}

// Checks on both sides of a test that nothing holds the module, so a leaked reference is reported
// by the test that leaked it.
class ModuleLifetime : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(S_OK, the_module().can_unload_now()) << "a test left the module locked"; }
    void TearDown() override { EXPECT_EQ(S_OK, the_module().can_unload_now()); }
    const std::wstring& path() const { return the_module().path; }
};

// The recording loader takes the host's place and notes the calls. Obtaining the class object is
// the first lock and must ask for one load; releasing it is the last unlock and must ask for one
// unload.
TEST_F(ModuleLifetime, FirstLockLoadsItselfAsPlugInAndLastUnlockUnloads) {
    recording_loader host;
    // Declared after the recorder, so it is destroyed first and the recorder outlives its
    // installation.
    scoped_loader installed(host);
    IClassFactory* factory = class_object(CLSID_SceneDataService);
    ASSERT_TRUE(factory);
    EXPECT_EQ(std::vector<std::wstring>{L"load " + path()}, host.calls);
    EXPECT_EQ(S_FALSE, the_module().can_unload_now());
    factory->Release();
    EXPECT_EQ((std::vector<std::wstring>{L"load " + path(), L"unload " + path()}), host.calls);
}

// No recorder here: the host's own linker does the loading. Its counts for the module and for the
// camera module must go from 0 to 1 with the lock and back to 0 with the release.
TEST_F(ModuleLifetime, RealHostLoadsTheCameraModuleWhileComHoldsTheModule) {
    XrRxDynamicLinker* linker = xrrxDynamicLinker();
    ASSERT_EQ(0, linker->moduleLoadCount(path().c_str()));
    IClassFactory* factory = class_object(CLSID_SceneDataService);
    EXPECT_EQ(1, linker->moduleLoadCount(path().c_str()));
    EXPECT_EQ(1, linker->moduleLoadCount(L"XrCamera.xrx"));
    EXPECT_TRUE(linker->isAppMDIAware(the_module().module));
    factory->Release();
    EXPECT_EQ(0, linker->moduleLoadCount(path().c_str()));
    EXPECT_EQ(0, linker->moduleLoadCount(L"XrCamera.xrx"));
}

TEST_F(ModuleLifetime, HostLoadedModuleStaysLoadedAfterComActivity) {
    XrRxDynamicLinker* linker = xrrxDynamicLinker();
    // The host loads the module before COM touches it, so the later release has no load of its own
    // to undo and the count must stay at 1.
    ASSERT_TRUE(xrrxLoadModule(path().c_str(), false, false));
    IClassFactory* factory = class_object(CLSID_SceneDataService);
    factory->Release();
    EXPECT_EQ(1, linker->moduleLoadCount(path().c_str()));
    EXPECT_EQ(1, linker->moduleLoadCount(L"XrCamera.xrx"));
    // The test undoes its own load, so the next one again starts from a count of 0.
    EXPECT_TRUE(xrrxUnloadModule(path().c_str(), false));
    EXPECT_EQ(0, linker->moduleLoadCount(path().c_str()));
}

// A refused load does not stop the lock from counting: the class object is handed out and the
// module reports S_FALSE until it is released.
TEST_F(ModuleLifetime, RefusedLoadIsNotUndoneAndTheCountStillMoves) {
    recording_loader host;
    host.on_load = recording_loader::answer::refuse;
    scoped_loader installed(host);
    IClassFactory* factory = class_object(CLSID_SceneDataService);
    EXPECT_EQ(S_FALSE, the_module().can_unload_now());
    factory->Release();
    EXPECT_EQ(std::vector<std::wstring>{L"load " + path()}, host.calls);  // no unload of a load that failed
}

// The loader raises an error on unload, and two full rounds of lock and release are made. Had the
// module still believed itself loaded after the first, the second round would show no load call.
TEST_F(ModuleLifetime, HostFailureWhileUnloadingIsCaughtAndForgetsTheSelfLoad) {
    recording_loader host;
    host.on_unload = recording_loader::answer::raise;
    scoped_loader installed(host);
    class_object(CLSID_SceneDataService)->Release();
    class_object(CLSID_SceneDataService)->Release();
    // The second lock loads again: the failed unload cleared the flag.
    EXPECT_EQ((std::vector<std::wstring>{L"load " + path(), L"unload " + path(), L"load " + path(),
                                         L"unload " + path()}),
              host.calls);
}

// The module's own failure trace, read through its ordinal exports.
std::vector<com::failure_record> module_trace() {
    // Without the export the trace reads as empty, so a test that relies on it checks for the
    // reader first.
    auto read = com::failure_trace_reader(the_module().module);
    if (!read) return {};
    std::vector<com::failure_record> out(com::kFailureTraceCapacity);
    // The buffer is sized for the full capacity and then cut to the number of records the reader
    // reports.
    out.resize(read(out.data(), static_cast<unsigned>(out.size())));
    return out;
}
void clear_module_trace() {
    if (auto clear = com::failure_trace_clearer(the_module().module)) clear();
}

// The loader raises an error on load. The lock must still count, no unload may follow, and one
// record must be left in the trace; a later lock must then try the load again.
TEST_F(ModuleLifetime, HostFailureWhileLoadingCountsTheLockWithoutSelfLoadAndIsRecorded) {
    ASSERT_TRUE(com::failure_trace_reader(the_module().module));
    // Records from earlier failures would break the count of one expected below.
    clear_module_trace();
    recording_loader host;
    host.on_load = recording_loader::answer::raise;
    scoped_loader installed(host);
    IClassFactory* factory = class_object(CLSID_SceneDataService);
    ASSERT_TRUE(factory) << "the process lives and the class object is handed out";
    EXPECT_EQ(S_FALSE, the_module().can_unload_now());
    factory->Release();
    EXPECT_EQ(std::vector<std::wstring>{L"load " + path()}, host.calls) << "no unload of a load that was not done";

    const std::vector<com::failure_record> trace = module_trace();
    ASSERT_EQ(1u, trace.size());
    EXPECT_EQ(E_UNEXPECTED, trace[0].hr);
    EXPECT_STREQ("vodozezi_module.cpp", trace[0].file);
    // Looks for a part of the name, since the recorded function name may carry its class or
    // signature.
    EXPECT_NE(nullptr, std::strstr(trace[0].function, "Lock")) << trace[0].function;

    // The same recorder goes on, so its list still starts with the failed load: one load from
    // before, then the load and unload of this round.
    host.on_load = recording_loader::answer::accept;
    class_object(CLSID_SceneDataService)->Release();
    EXPECT_EQ((std::vector<std::wstring>{L"load " + path(), L"load " + path(), L"unload " + path()}), host.calls)
        << "the next first lock tries again";
    clear_module_trace();
}

// A server lock must hold the module after the factory that took it is gone. A second class object
// is fetched to give the lock back, and after its release nothing is left to hold the module.
TEST_F(ModuleLifetime, ServerLocksHoldTheModule) {
    recording_loader host;
    scoped_loader installed(host);
    IClassFactory* factory = class_object(CLSID_SceneDataService);
    EXPECT_EQ(S_OK, factory->LockServer(TRUE));
    factory->Release();
    EXPECT_EQ(S_FALSE, the_module().can_unload_now());
    factory = class_object(CLSID_SceneDataService);
    EXPECT_EQ(S_OK, factory->LockServer(FALSE));
    factory->Release();
    EXPECT_EQ(S_OK, the_module().can_unload_now());
}

// The plug-in entry point, called as the host's loader would.
class EntryPoint : public testing::Test {
protected:
    // The module handle serves as the packet of the messages and as the key under which the linker
    // is asked about MDI awareness.
    void* packet() const { return the_module().module; }
    XrRx::AppRetCode send(XrRx::AppMsgCode message) const { return the_module().entry_point(message, packet()); }
    int camera_loads() const { return xrrxDynamicLinker()->moduleLoadCount(L"XrCamera.xrx"); }
};

// The initialise message must bring in the camera module and the scene resources, and the unload
// message must let go of both.
TEST_F(EntryPoint, InitialiseAndUnloadPairTheCameraModuleAndSceneResources) {
    XrRxDynamicLinker* linker = xrrxDynamicLinker();
    const int initialised = linker->initialisedAppCount();
    ASSERT_EQ(0, camera_loads());
    EXPECT_EQ(XrRx::kRetOK, send(XrRx::kInitAppMsg));
    EXPECT_EQ(1, camera_loads());
    // GetModuleHandleW adds no reference, so looking does not keep the library loaded for the
    // check after the unload.
    EXPECT_TRUE(GetModuleHandleW(L"XrSceneRes.dll"));
    EXPECT_TRUE(linker->isAppMDIAware(packet()));
    EXPECT_GE(linker->initialisedAppCount(), initialised);
    EXPECT_EQ(XrRx::kRetOK, send(XrRx::kUnloadAppMsg));
    EXPECT_EQ(0, camera_loads());
    EXPECT_FALSE(GetModuleHandleW(L"XrSceneRes.dll"));
}

// A message that is neither initialise nor unload is answered with kRetOK and loads no camera
// module.
TEST_F(EntryPoint, OtherMessagesDoNothing) {
    EXPECT_EQ(XrRx::kRetOK, send(static_cast<XrRx::AppMsgCode>(7)));
    EXPECT_EQ(0, camera_loads());
}

TEST_F(EntryPoint, LinkerStepIsSkippedWhenTheEntryIsNotADynamicLinker) {
    // atPut returns the entry it replaces. The first call keeps the real linker for later, and the
    // second puts it back and returns the substitute, which is then deleted. The result is stored
    // and checked after that, so the registry is whole again when the checks run.
    XrRxObject* linker = xrrxSysRegistry()->atPut(L"DynamicLinker", new XrRxObject);
    XrRx::AppRetCode result = send(XrRx::kInitAppMsg);
    delete xrrxSysRegistry()->atPut(L"DynamicLinker", linker);
    EXPECT_EQ(XrRx::kRetOK, result);
    EXPECT_EQ(1, camera_loads());
    EXPECT_EQ(XrRx::kRetOK, send(XrRx::kUnloadAppMsg));
}

// Renames the resource library for the length of the initialise message. The module must answer
// kRetError but leave the camera module loaded, so the unload message is still needed to bring its
// count back to 0.
TEST_F(EntryPoint, MissingSceneResourcesFailInitialisationButKeepTheCameraModule) {
    // The library must not be in memory yet, or the renamed file would prove nothing about loading
    // it.
    ASSERT_FALSE(GetModuleHandleW(L"XrSceneRes.dll"));
    const std::wstring real = beside_test(L"XrSceneRes.dll"), aside = beside_test(L"XrSceneRes.dll.aside");
    ASSERT_TRUE(MoveFileW(real.c_str(), aside.c_str()));
    XrRx::AppRetCode result = send(XrRx::kInitAppMsg);
    // The file gets its name back before the result is checked, so a failed check cannot leave it
    // renamed for later tests.
    MoveFileW(aside.c_str(), real.c_str());
    EXPECT_EQ(XrRx::kRetError, result);
    EXPECT_EQ(1, camera_loads());
    send(XrRx::kUnloadAppMsg);
    EXPECT_EQ(0, camera_loads());
}

// The function keeps state between calls. An argument of 0 gives the host version and starts over,
// and the next call gives the host version whatever its argument; calls after that depend on the
// argument.
TEST(ApiVersion, FirstAnswerIsTheHostVersionAndZeroStartsAgain) {
    auto version = the_module().api_version;
    EXPECT_EQ(0x00170000u, version(0));
    EXPECT_EQ(0x00170000u, version(0x1234));
    // The third call since the start, so no longer a first answer. Its value is not fixed here; it
    // must repeat for the same argument and differ for another.
    const unsigned later = version(0x1234);
    EXPECT_EQ(later, version(0x1234)) << "later answers combine the kept value with the argument";
    EXPECT_NE(version(0x1234), version(0x4321));
    EXPECT_EQ(0x00170000u, version(0));
    EXPECT_EQ(0x00170000u, version(0x4321));
}

}  // namespace
