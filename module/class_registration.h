// Registration functions of the class-object map rows: each runs its class's registry script.
#pragma once
#include <windows.h>

namespace registration {

HRESULT run_module_script(UINT id, bool do_register) noexcept;

HRESULT camera_tool_palette(bool do_register);
HRESULT camera_wrapper(bool do_register);
HRESULT lights_tool(bool do_register);
HRESULT light_wrapper(bool do_register);
HRESULT material_tool(bool do_register);
HRESULT scene_data_service(bool do_register);
// The property dialogs get no registry entries.
HRESULT nothing(bool do_register);

constexpr UINT kAppIdScript = 101;

}  // namespace registration
