// The command a lights tool runs when clicked or released in the drawing: the checks and
// warnings first, then a new light with the tool's settings, placed by the user and appended
// to model space.
#pragma once
#include <windows.h>

#include "lights_tool_settings.h"

// Consumes the drop point: drop pending is cleared before anything else. E_FAIL whenever the
// command ends without a light.
HRESULT run_lights_tool_command(lights_tool_settings& settings) noexcept;
