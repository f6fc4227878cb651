#include "class_registration.h"

#include "com/com_module.h"
#include "com/hresult.h"
#include "registry/registry_script.h"

namespace registration {

HRESULT run_module_script(UINT id, bool do_register) noexcept {
    return com::guard([&]() -> HRESULT {
        com::com_module* module = com::com_module::current();
        if (!module) return E_UNEXPECTED;
        registry::replacements vars;
        RETURN_IF_FAILED(module->AddCommonRGSReplacements(vars));
        const std::wstring path = com::module_file_path(module->instance());
        if (path.empty()) return HRESULT_FROM_WIN32(GetLastError());
        // The path COM loads the module from. A path without a loadable form (registration
        // refuses it up front) still names the keys an unregistration removes.
        const std::wstring loadable = com::loadable_path(path);
        vars.add(L"MODULE", loadable.empty() ? path : loadable);
        return registry::run_script_resource(module->instance(), id, do_register, vars);
    });
}

HRESULT light_wrapper(bool r) { return run_module_script(103, r); }
HRESULT lights_tool(bool r) { return run_module_script(105, r); }
HRESULT scene_data_service(bool r) { return run_module_script(106, r); }
HRESULT camera_wrapper(bool r) { return run_module_script(201, r); }
HRESULT material_tool(bool r) { return run_module_script(202, r); }
HRESULT camera_tool_palette(bool r) { return run_module_script(203, r); }
// Reports success, so a walk over the rows carries on.
HRESULT nothing(bool) { return S_OK; }

}  // namespace registration
