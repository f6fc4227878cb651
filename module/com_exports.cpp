// The COM face of the module: class objects, the unload test, help strings, and DllMain.
#include <windows.h>
#include <oaidl.h>

#include "class_map.h"
#include "com/hresult.h"
#include "com/owners.h"
#include "com/typeinfo.h"
#include "common/module_state.h"
#include "rx/XrRxResourceInstance.h"
#include "rx/XrString.h"
#include "common/scene_resources.h"
#include "materialxml/definition_records.h"
#include "vodozezi_module.h"

namespace {
// Static objects of the DLL, made before any entry point runs and destroyed in reverse order.
CVodozEZIModule g_module;
}  // namespace

CVodozEZIModule& the_module() noexcept { return g_module; }

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void* reserved) {
    if (reason == DLL_PROCESS_ATTACH) {
        g_module.set_instance(instance);
        DisableThreadLibraryCalls(instance);
    } else if (reason == DLL_PROCESS_DETACH && !reserved) {
        // Only on FreeLibrary: at process exit other libraries may be gone already.
        com::release_typeinfo_cache();
        mxml::release_serializer_factory();
    }
    return TRUE;
}

extern "C" HRESULT WINAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    return com::guard([&] { return class_map::get_class_object(clsid, iid, out); });
}

extern "C" HRESULT WINAPI DllCanUnloadNow() {
    // A failure answers "not now": the module stays rather than going with objects alive. COM
    // asks at any time, between a caller's failure and its reading of the error info: that is
    // left alone.
    const HRESULT hr = com::guard_or(E_UNEXPECTED, []() -> HRESULT {
        module_state_scope state;
        return framework_can_unload() && g_module.GetLockCount() == 0 ? S_OK : S_FALSE;
    });
    if (hr != S_OK) return S_FALSE;
    // What the module keeps for itself goes before the library may be unloaded.
    mxml::release_serializer_factory();
    return S_OK;
}

extern "C" HRESULT WINAPI DLLGetDocumentation(ITypeLib*, ITypeInfo*, LCID, DWORD context, BSTR* help) {
    if (!help) return E_POINTER;
    *help = nullptr;
    return com::guard([&] {
        XrString text;
        {
            // Without the library there is nothing to read: the process's own resources would answer.
            HMODULE library = scene_resources::handle();
            XrRxResourceInstance current(library);
            if (library) text.loadString(context);
        }
        *help = com::make_bstr(std::wstring_view(text.kwszPtr(), text.length())).release();
        return S_OK;
    });
}
