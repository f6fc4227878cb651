// Loading the module offers its functions as the service "VeloToolPalette"; unloading takes
// the service back so that nobody is handed addresses in a library that is gone.
#include <windows.h>

#include "XrToolPalette.h"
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
        if (!linker->registerService(xrtoolpalette::kServiceName, g_self) &&
            linker->serviceModule(xrtoolpalette::kServiceName) != g_self)
            return XrRx::kRetError;
        break;
    case XrRx::kUnloadAppMsg:
        if (linker && linker->serviceModule(xrtoolpalette::kServiceName) == g_self)
            linker->unregisterService(xrtoolpalette::kServiceName);
        break;
    default:
        break;
    }
    return XrRx::kRetOK;
}
