// Loading the module offers its functions as the service "VeloToolPalette".
#include <windows.h>

#include "XrToolPalette.h"
#include "rx/xrrx_service_module.h"

namespace {
HMODULE g_self = nullptr;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*) {
    if (reason == DLL_PROCESS_ATTACH) g_self = instance;
    return TRUE;
}

extern "C" __declspec(dllexport) XrRx::AppRetCode xrrxEntryPoint(XrRx::AppMsgCode msg, void* packet) {
    return xrrxServiceModuleEntry(msg, packet, xrtoolpalette::kServiceName, g_self);
}
