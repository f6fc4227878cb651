// Loading the module offers its functions as the service "SceneUI_Service"; unloading takes
// the service back so that nobody is handed addresses in a library that is gone.
#include <windows.h>

#include "XrSceneUI.h"
#include "rx/xrrx_modules.h"

namespace {
HMODULE g_self = nullptr;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*) {
    if (reason == DLL_PROCESS_ATTACH) g_self = instance;
    return TRUE;
}

extern "C" __declspec(dllexport) XrRx::AppRetCode xrrxEntryPoint(XrRx::AppMsgCode msg, void* packet) {
    XrRxDynamicLinker* linker = xrrxDynamicLinker();
    switch (msg) {
    case XrRx::kInitAppMsg:
        if (!linker) return XrRx::kRetError;
        xrrxRegisterAppMDIAware(packet);
        // Already offered by this module: nothing to do.
        if (!linker->registerService(xrsceneui::kServiceName, g_self) &&
            linker->serviceModule(xrsceneui::kServiceName) != g_self)
            return XrRx::kRetError;
        break;
    case XrRx::kUnloadAppMsg:
        if (linker && linker->serviceModule(xrsceneui::kServiceName) == g_self)
            linker->unregisterService(xrsceneui::kServiceName);
        break;
    default:
        break;
    }
    return XrRx::kRetOK;
}
