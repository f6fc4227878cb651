// Loading the module offers its functions as the service "SceneUI_Service".
#include <windows.h>

#include "XrSceneUI.h"
#include "rx/xrrx_service_module.h"

namespace {
HMODULE g_self = nullptr;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*) {
    if (reason == DLL_PROCESS_ATTACH) g_self = instance;
    return TRUE;
}

extern "C" __declspec(dllexport) XrRx::AppRetCode xrrxEntryPoint(XrRx::AppMsgCode msg, void* packet) {
    return xrrxServiceModuleEntry(msg, packet, xrsceneui::kServiceName, g_self);
}
