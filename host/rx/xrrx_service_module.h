// The plug-in entry of a host module whose whole job is to offer one service: loading it
// registers the service with the module as its provider; unloading takes the service back, so
// that nobody is handed addresses in a library that is gone.
#pragma once
#include <windows.h>

#include "XrRxDynamicLinker.h"
#include "xrrx_modules.h"

inline XrRx::AppRetCode xrrxServiceModuleEntry(XrRx::AppMsgCode msg, void* packet, const wchar_t* service,
                                               HMODULE self) {
    XrRxDynamicLinker* linker = xrrxDynamicLinker();
    switch (msg) {
    case XrRx::kInitAppMsg:
        if (!linker) return XrRx::kRetError;
        xrrxRegisterAppMDIAware(packet);
        // Already offered by this module: nothing to do.
        if (!linker->registerService(service, self) && linker->serviceModule(service) != self) return XrRx::kRetError;
        break;
    case XrRx::kUnloadAppMsg:
        if (linker && linker->serviceModule(service) == self) linker->unregisterService(service);
        break;
    default:
        break;
    }
    return XrRx::kRetOK;
}
