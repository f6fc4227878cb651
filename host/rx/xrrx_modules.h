// Module loading of the host: plug-in modules are DLLs exporting xrrxEntryPoint, which the
// loader calls with kInitAppMsg on the first load and kUnloadAppMsg on the last unload.
#pragma once
#include <windows.h>
#include "XrRxDynamicLinker.h"

namespace XrRx {
enum AppMsgCode { kNullMsg = 0, kInitAppMsg = 1, kUnloadAppMsg = 2 };
enum AppRetCode { kRetOK = 0, kRetError = 3 };
constexpr unsigned kHostApiVersion = 0x00170000;
}  // namespace XrRx

using XrRxEntryPointFn = XrRx::AppRetCode (*)(XrRx::AppMsgCode, void*);
using XrRxGetApiVersionFn = unsigned (*)(unsigned);

// What performs xrrxLoadModule / xrrxUnloadModule. Tests may install their own to record or
// refuse calls; the default one loads real DLLs and keeps a load count per module.
class XrRxModuleLoader {
public:
    virtual ~XrRxModuleLoader() = default;
    virtual bool load(const wchar_t* name, bool printIt, bool asCmd) = 0;
    virtual bool unload(const wchar_t* name, bool printIt) = 0;
};

extern "C++" {
XRRX_API bool xrrxLoadModule(const wchar_t* name, bool printIt, bool asCmd);
XRRX_API bool xrrxUnloadModule(const wchar_t* name, bool printIt);
XRRX_API bool xrrxRegisterAppMDIAware(XrRxAppPacket packet);
XRRX_API LCID xrrxProductLocale();
XRRX_API XrRxDynamicLinker* xrrxDynamicLinker();
// True when some loaded module offers `service`.
XRRX_API bool xrrxServiceIsRegistered(const wchar_t* service);
// Installs `loader` (null restores the default) and answers the one it replaces.
XRRX_API XrRxModuleLoader* xrrxSetModuleLoader(XrRxModuleLoader* loader);
XRRX_API XrRxModuleLoader* xrrxDefaultModuleLoader();
}
