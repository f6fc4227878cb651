// The host runtime as modules see it: module loading with load counts, services and their
// symbols, the system registry, resource strings.
#include <gtest/gtest.h>

#include "rx/XrRxDynamicLinker.h"
#include "rx/XrRxResourceInstance.h"
#include "rx/XrString.h"
#include "rx/xrrx_modules.h"

namespace {

// Exercises the host runtime through the linker, registry and resource instance that free
// functions hand out, so what one test leaves behind is visible to the next. For that reason
// module loads are paired with unloads, the service is unregistered and the resource library is
// freed before a test ends. Module, service and registry names are the keys throughout, and a key
// that is not known gives false, zero or null rather than an error.
TEST(ModuleLoading, LoadCountsPairInitialiseWithTheLastUnload) {
    XrRxDynamicLinker* linker = xrrxDynamicLinker();
    ASSERT_TRUE(linker);
    ASSERT_TRUE(xrrxLoadModule(L"XrCamera.xrx", false, false));
    ASSERT_TRUE(xrrxLoadModule(L"XrCamera.xrx", false, false));
    // Two loads give a count of 2. The first unload brings it to 1, so the module stays loaded;
    // the second brings it to 0 and the module goes.
    EXPECT_EQ(2, linker->moduleLoadCount(L"XrCamera.xrx"));
    EXPECT_TRUE(xrrxUnloadModule(L"XrCamera.xrx", false));
    EXPECT_TRUE(linker->isModuleLoaded(L"XrCamera.xrx"));
    EXPECT_TRUE(xrrxUnloadModule(L"XrCamera.xrx", false));
    EXPECT_FALSE(linker->isModuleLoaded(L"XrCamera.xrx"));
    EXPECT_FALSE(xrrxUnloadModule(L"XrCamera.xrx", false)) << "not loaded any more";
}

TEST(ModuleLoading, WhatCannotBeAPlugInIsRefused) {
    const wchar_t* refused[] = {L"", L"NoSuchModule.xrx", L"XrCameraRes.dll" /* no entry point */};
    for (const wchar_t* name : refused) {
        EXPECT_FALSE(xrrxLoadModule(name, false, false)) << name;
        EXPECT_EQ(0, xrrxDynamicLinker()->moduleLoadCount(name)) << name;
    }
    EXPECT_FALSE(xrrxLoadModule(nullptr, false, false));
    // GetModuleHandleW adds no reference, so the check itself cannot keep the library mapped.
    EXPECT_FALSE(GetModuleHandleW(L"XrCameraRes.dll")) << "a refused library is not left in the process";
}

TEST(SystemRegistry, DynamicLinkerIsTheRegisteredLinkerOfItsRunTimeClass) {
    XrRxObject* entry = xrrxSysRegistry()->at(L"DynamicLinker");
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->isKindOf(XrRxDynamicLinker::desc()));
    EXPECT_TRUE(entry->isKindOf(XrRxObject::desc()));
    EXPECT_FALSE(entry->isKindOf(XrRxDictionary::desc()));
    // The cast goes by the run-time class: an object of another class gives null, not a pointer of
    // the wrong type.
    EXPECT_EQ(nullptr, xrrxCast<XrRxDictionary>(entry));
    EXPECT_EQ(nullptr, xrrxSysRegistry()->at(L"NoSuchEntry"));
}

TEST(Services, SymbolsAreFoundByServiceAndName) {
    XrRxDynamicLinker* linker = xrrxDynamicLinker();
    // This handle is borrowed, with no reference taken, so there is no FreeLibrary to match it.
    HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    ASSERT_TRUE(linker->registerService(L"Test_Service", kernel));
    EXPECT_FALSE(linker->registerService(L"TEST_SERVICE", kernel)) << "names compare without case";
    EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(kernel, "GetTickCount")),
              linker->getSymbolAddress(L"test_service", "GetTickCount"));
    EXPECT_EQ(nullptr, linker->getSymbolAddress(L"Test_Service", "NoSuchSymbol"));
    EXPECT_EQ(nullptr, linker->getSymbolAddress(L"Other_Service", "GetTickCount"));
    EXPECT_TRUE(linker->unregisterService(L"Test_Service"));
    EXPECT_FALSE(linker->isServiceRegistered(L"Test_Service"));
}

TEST(Strings, LoadStringReadsTheCurrentResourceLibraryOnly) {
    HMODULE camera = LoadLibraryW(L"XrCameraRes.dll");
    ASSERT_TRUE(camera);
    HINSTANCE before = xrrxCurrentResourceInstance();
    XrString text;
    {
        XrRxResourceInstance current(camera);
        EXPECT_TRUE(text.loadString(2569));
        EXPECT_EQ(L"Distant", text.str());
        // The text still holds "Distant" here, so a failed load has to clear it, not just return
        // false.
        EXPECT_FALSE(text.loadString(4));
        EXPECT_TRUE(text.isEmpty());
    }
    EXPECT_EQ(before, xrrxCurrentResourceInstance());
    // Freed only after the block has put the earlier resource instance back, so the current
    // instance never refers to an unmapped library.
    FreeLibrary(camera);
    EXPECT_EQ(L"Resource dll: \"a.dll\" could not be loaded.",
              XrString().format(L"Resource dll: \"%s\" could not be loaded.", L"a.dll").str());
}

}  // namespace
