// XrAx.dll as a COM server: its class objects, the unload test and the type information of the
// host type library; loading the DLL also installs the database reactor of the automation layer.
#include "xrax_module.h"

#include <string>

#include "host_classes.h"
#include "hostcom/ref.h"
#include "hostcom/type_info_cache.h"
#include "modified_reactor.h"

namespace xrax {
namespace {

HMODULE g_module = nullptr;
LONG g_locks = 0;
// Kept for the life of the process, as the type infos handed out are.
hostcom::type_info_cache* g_typeInfos = new hostcom::type_info_cache;

}  // namespace

void lockHostModule() { InterlockedIncrement(&g_locks); }
void unlockHostModule() { InterlockedDecrement(&g_locks); }
HMODULE hostModule() { return g_module; }

std::wstring hostModulePath() {
    wchar_t path[MAX_PATH] = {};
    DWORD n = GetModuleFileNameW(g_module, path, MAX_PATH);
    return n && n < MAX_PATH ? std::wstring(path, n) : std::wstring();
}

HRESULT hostTypeInfo(REFIID iid, ITypeInfo** out) { return g_typeInfos->get(hostModulePath, iid, out); }

}  // namespace xrax

using namespace xrax;

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*) {
    if (reason == DLL_PROCESS_ATTACH) {
        g_module = instance;
        DisableThreadLibraryCalls(instance);
        installModifiedReactor();
    } else if (reason == DLL_PROCESS_DETACH) {
        removeModifiedReactor();
    }
    return TRUE;
}

extern "C" HRESULT WINAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    std::size_t count = 0;
    const HostClass* classes = hostClasses(count);
    for (std::size_t i = 0; i < count; ++i)
        if (*classes[i].clsid == clsid) return classes[i].factory->QueryInterface(iid, out);
    return CLASS_E_CLASSNOTAVAILABLE;
}

extern "C" HRESULT WINAPI DllCanUnloadNow() { return g_locks == 0 ? S_OK : S_FALSE; }
