// The camera the user selected last (the last object of the current selection set), read into a
// camera tool's settings.
#pragma once
#include <windows.h>

#include "camera_tool_settings.h"
#include "db/objects/XrDbObjectId.h"

namespace selected_camera {

// The last object of the current selection set; false without a selection.
bool last_selected(XrDbObjectId& id);
// Whether the last selected object opens for read as a camera.
bool is_camera();
// The selected camera's view values copied into `settings`. E_FAIL without a selection or when
// the camera's view does not open (the settings stay then), E_ACCESSDENIED when the last
// selected object is no camera.
HRESULT read(camera_tool_settings& settings);

}  // namespace selected_camera
