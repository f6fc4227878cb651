/*
 * Answers E_NOTIMPL to every call and creates no palette.
 */
#include "camera_palette_catalog.h"

HRESULT create_camera_tool_palette() noexcept { return E_NOTIMPL; }
