// The command a camera tool runs when clicked.
#pragma once
#include <windows.h>

#include "camera_tool_settings.h"

// Starts the host camera application's camera command with the settings and shows the command
// prompt again.
HRESULT run_camera_command(const camera_tool_settings& settings) noexcept;
