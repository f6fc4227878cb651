/*
 * Answers E_NOTIMPL to every call without reading the settings.
 */
#include "camera_command.h"

HRESULT run_camera_command(const camera_tool_settings&) noexcept { return E_NOTIMPL; }
