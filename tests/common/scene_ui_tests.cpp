// Finding the scene user-interface functions: loading the module on demand and the cache
// that keeps what it found.
#include <gtest/gtest.h>

#include "common/scene_ui.h"
#include "ed/XrEdUser.h"
#include "module_under_test.h"
#include "rx/XrRxDynamicLinker.h"
#include "rx/xrrx_modules.h"
#include "sceneui/XrSceneUI.h"

namespace {

// Looks up dialog functions by name in the service that the scene user-interface module registers,
// first directly and then through scene_ui_cache. The module and its service belong to the whole
// process, so each test first unloads the module to start from a known state. A recording loader
// then stands in for the real one: it refuses or raises on load and notes each request, which
// shows whether a lookup went back to the loader.
XrRxDynamicLinker* linker() { return xrrxDynamicLinker(); }

// Takes the module out of the process so that the next lookup has to load it.
void unload_scene_ui() {
    while (linker()->isModuleLoaded(xrsceneui::kModuleName)) ASSERT_TRUE(xrrxUnloadModule(xrsceneui::kModuleName, false));
    // The service has to go with the module. If it stayed registered, the next lookup would find
    // it and not load anything, and the tests below would prove nothing.
    ASSERT_FALSE(linker()->isServiceRegistered(xrsceneui::kServiceName));
}

TEST(SceneUi, FirstLookupLoadsTheModuleAndRegistersTheService) {
    unload_scene_ui();
    // An unknown name still brings the module in, since the service must be there before a name
    // can be sought in it.
    EXPECT_EQ(nullptr, find_scene_ui_function("NoSuchDialog"));
    EXPECT_TRUE(linker()->isServiceRegistered(xrsceneui::kServiceName));
    EXPECT_EQ(1, linker()->moduleLoadCount(xrsceneui::kModuleName));

    for (const char* name : {xrsceneui::kPopupLampIntensityDlg, xrsceneui::kPopupLampColorDlg, xrsceneui::kPopupIESFileNavDlg}) {
        SCOPED_TRACE(name);
        EXPECT_NE(nullptr, find_scene_ui_function(name));
    }
    EXPECT_EQ(1, linker()->moduleLoadCount(xrsceneui::kModuleName)) << "a registered service is not loaded again";
}

TEST(SceneUi, NoServiceMeansNoFunction) {
    unload_scene_ui();
    testing_support::recording_loader refusing;
    refusing.on_load = testing_support::recording_loader::answer::refuse;
    testing_support::scoped_loader scope(refusing);
    EXPECT_EQ(nullptr, find_scene_ui_function(xrsceneui::kPopupLampColorDlg));
    // Exactly one request is recorded, so a refused load is not tried again within the same
    // lookup.
    EXPECT_EQ(std::vector<std::wstring>{L"load XrSceneUI.xrx"}, refusing.calls);

    // The scoped loader is still in place and refers to the same object, so changing its answer
    // affects the next lookup.
    refusing.on_load = testing_support::recording_loader::answer::raise;
    EXPECT_EQ(nullptr, find_scene_ui_function(xrsceneui::kPopupLampColorDlg)) << "a failing loader is no function";
}

TEST(SceneUi, CacheKeepsFoundAddressesAndRetriesFailedOnes) {
    unload_scene_ui();
    scene_ui_cache cache;
    void* found = cache.find(xrsceneui::kPopupIESFileNavDlg);
    ASSERT_NE(nullptr, found);
    // The failed name is asked for while the module is loaded; below, it is asked for again to
    // show that the miss was not kept.
    EXPECT_EQ(nullptr, cache.find("NoSuchDialog"));

    testing_support::recording_loader refusing;
    refusing.on_load = testing_support::recording_loader::answer::refuse;
    {
        testing_support::scoped_loader scope(refusing);
        EXPECT_EQ(found, cache.find(xrsceneui::kPopupIESFileNavDlg)) << "kept while the module serves the service";
    }

    // The module is taken out before the refusing loader is installed, so neither a registered
    // service nor a new load can satisfy the lookups.
    unload_scene_ui();
    testing_support::scoped_loader scope(refusing);
    EXPECT_EQ(nullptr, cache.find("NoSuchDialog"));
    EXPECT_EQ(nullptr, cache.find("NoSuchDialog"));
    // One request for each of the two lookups above. A remembered failure would have left fewer.
    EXPECT_EQ(2u, refusing.calls.size()) << "a failed name is looked up every time";
}

TEST(SceneUi, UnloadedModuleDropsTheKeptAddressesAndTheNextRequestLoadsItAgain) {
    unload_scene_ui();
    scene_ui_cache cache;
    ASSERT_NE(nullptr, cache.find(xrsceneui::kPopupIESFileNavDlg));
    ASSERT_NE(nullptr, cache.find(xrsceneui::kPopupLampColorDlg));

    unload_scene_ui();  // as the shell's "unload XrSceneUI.xrx" does
    testing_support::recording_loader refusing;
    refusing.on_load = testing_support::recording_loader::answer::refuse;
    {
        // The refusing loader is confined to this block, because the lookup after it needs the
        // real loader to bring the module back.
        testing_support::scoped_loader scope(refusing);
        EXPECT_EQ(nullptr, cache.find(xrsceneui::kPopupLampColorDlg)) << "no module, no kept address";
    }
    EXPECT_EQ(std::vector<std::wstring>{L"load XrSceneUI.xrx"}, refusing.calls) << "a fresh lookup";

    auto browse = reinterpret_cast<xrsceneui::PopupIESFileNavDlgFn>(cache.find(xrsceneui::kPopupIESFileNavDlg));
    ASSERT_EQ(1, linker()->moduleLoadCount(xrsceneui::kModuleName)) << "loaded again on demand";
    // Compared with a fresh lookup rather than with the address from before the unload, which
    // proves nothing either way: a reloaded module may land at the same base or at another.
    ASSERT_EQ(find_scene_ui_function(xrsceneui::kPopupIESFileNavDlg), reinterpret_cast<void*>(browse));
    xruser::clearAnswers();
    wchar_t path[MAX_PATH] = L"start.ies";
    EXPECT_NE(1, browse(path, MAX_PATH)) << "the reloaded dialog runs; unscripted, it is cancelled";
    // A cancelled dialog leaves the caller's path buffer as it was.
    EXPECT_STREQ(L"start.ies", path);
}

}  // namespace
