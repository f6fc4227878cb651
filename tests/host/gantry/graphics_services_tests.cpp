// The graphics bridge library reached as a module reaches it: the settings container names it,
// a shared object loads it from the host's folder, and its services give an entity's frame.
#include <gtest/gtest.h>
#include <windows.h>

#include "db/objects/XrDbObject.h"
#include "gantry/XrGantry.h"
#include "rx/XrPalSettings.h"
#include "rx/XrRxSharedObject.h"
#include "tcui/XrTcUiNotifyPoint.h"

namespace settings = Korvane::Draftel::PAL::Settings;

namespace {

// An entity with the extents it is given.
class Boxed : public XrDbEntity {
public:
    Boxed(XrGePoint3d lo, XrGePoint3d hi, bool has = true) : lo_(lo), hi_(hi), has_(has) {}
    Xr::ErrorStatus getGeomExtents(XrGePoint3d& lo, XrGePoint3d& hi) const override {
        if (!has_) return Xr::eNotApplicable;
        lo = lo_, hi = hi_;
        return Xr::eOk;
    }

private:
    XrGePoint3d lo_, hi_;
    bool has_;
};

}  // namespace

TEST(HostSettings, SetValuesThenTheEnvironmentThenTheDefault) {
    EXPECT_EQ(settings::envVars().getString(kXrGantryDllSetting, L""), L"");
    EXPECT_EQ(settings::envVars().getString(L"XR_TEST_UNSET_NAME", L"fallback"), L"fallback");
    SetEnvironmentVariableW(L"XR_TEST_SETTING", L"from environment");
    EXPECT_EQ(settings::envVars().getString(L"XR_TEST_SETTING"), L"from environment");
    ASSERT_TRUE(settings::envVars().setString(L"xr_test_setting", L"set"));
    EXPECT_EQ(settings::envVars().getString(L"XR_TEST_SETTING"), L"set");
    ASSERT_TRUE(settings::envVars().setString(L"XR_TEST_SETTING", nullptr));
    EXPECT_EQ(settings::envVars().getString(L"XR_TEST_SETTING"), L"from environment");
    SetEnvironmentVariableW(L"XR_TEST_SETTING", nullptr);
    EXPECT_FALSE(settings::envVars().setString(L"", L"x"));
    EXPECT_EQ(settings::envVars().getString(nullptr, L"d"), L"d");
}

TEST(SharedObject, LoadsFromTheHostsFolderOnlyAndFindsSymbols) {
    XrRxSharedObject gantry;
    EXPECT_FALSE(gantry.isLoaded());
    EXPECT_EQ(gantry.getSymbol(kXrGantryServicesSymbol), nullptr);
    ASSERT_TRUE(gantry.tryLoad(kXrGantryDllDefault, true));
    EXPECT_TRUE(gantry.isLoaded());
    EXPECT_EQ(gantry.path(), xrrxHostFolder() + kXrGantryDllDefault);
    EXPECT_NE(gantry.getSymbol(kXrGantryServicesSymbol), nullptr);
    EXPECT_EQ(gantry.getSymbol("noSuchSymbol"), nullptr);

    XrRxSharedObject missing;
    EXPECT_FALSE(missing.tryLoad(L"NoSuchBridge.dll", true));
    EXPECT_FALSE(missing.isLoaded());
    EXPECT_FALSE(missing.tryLoad(nullptr, true));
}

TEST(GraphicsServices, TheFallbackFrameSpansTheExtentsThroughSlotFive) {
    XrRxSharedObject gantry;
    ASSERT_TRUE(gantry.tryLoad(kXrGantryDllDefault, true));
    auto get = reinterpret_cast<XrGantryServicesFn>(gantry.getSymbol(kXrGantryServicesSymbol));
    ASSERT_TRUE(get);
    XrGsInternalServices* services = get();
    ASSERT_TRUE(services);
    EXPECT_EQ(get(), services);  // one for the process

    // Called the way a module calls it: the sixth slot of the table.
    using FrameSlot = bool (*)(XrGsInternalServices*, const XrDbEntity*, XrGeMatrix3d&);
    auto slot5 = reinterpret_cast<FrameSlot>((*reinterpret_cast<void***>(services))[5]);
    Boxed box(XrGePoint3d(1, 2, 3), XrGePoint3d(4, 7, 3));
    XrGeMatrix3d frame;
    ASSERT_TRUE(slot5(services, &box, frame));
    const XrGePoint3d corner = frame.transform(XrGePoint3d(1, 1, 1));
    EXPECT_EQ(frame.transform(XrGePoint3d(0, 0, 0)).x, 1);
    EXPECT_EQ(corner.x, 4);
    EXPECT_EQ(corner.y, 7);
    EXPECT_EQ(corner.z, 3);

    Boxed none(XrGePoint3d(), XrGePoint3d(), false);
    XrGeMatrix3d untouched = XrGeMatrix3d::translation(XrGeVector3d(5, 5, 5));
    EXPECT_FALSE(slot5(services, &none, untouched));
    EXPECT_EQ(untouched.transform(XrGePoint3d()).x, 5);
    EXPECT_FALSE(services->entityFrame(nullptr, untouched));
}

TEST(NotifyPoint, ThePaletteKeepsTheReleasePoint) {
    xrtcuiClearNotifyPoint();
    double kept[3] = {0, 0, 0};
    EXPECT_FALSE(xrtcuiNotifyPoint(kept));
    HMODULE tcui = GetModuleHandleW(L"XrTcUi.dll");
    ASSERT_TRUE(tcui);
    auto notify = reinterpret_cast<int (*)(double*)>(reinterpret_cast<void*>(GetProcAddress(tcui, "XrTcGetNotifyPoint")));
    ASSERT_TRUE(notify);
    double point[3] = {10, -20, 30.5};
    EXPECT_EQ(notify(point), 1);
    EXPECT_EQ(point[2], 30.5);
    ASSERT_TRUE(xrtcuiNotifyPoint(kept));
    EXPECT_EQ(kept[1], -20);
    EXPECT_EQ(notify(nullptr), 0);
}
