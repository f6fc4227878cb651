// The "CAMERAS" palette a camera tool makes on request, in a catalog of its own.
#pragma once
#include <windows.h>

// Registers the camera tool's stock tool catalog, makes a "CameraToolCatalog " catalog holding a
// "CAMERAS" palette, saves and always reloads the tool catalogs. E_FAIL when the catalog or the
// palette could not be made.
HRESULT create_camera_tool_palette() noexcept;
