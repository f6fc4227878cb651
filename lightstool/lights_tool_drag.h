// A lights tool dragged from its palette into the drawing: where it was released, and the
// floating-window hook held off while it is dragged.
#pragma once
#include <windows.h>

#include "lights_tool_settings.h"

namespace lights_tool_drag {

// A window pixel of the current view as a world point: to display coordinates, then to world.
using pixel_to_world = bool (*)(POINT pixel, double world[3]);
bool host_pixel_to_world(POINT pixel, double world[3]);

// The release point (window pixels) as the drop point in world coordinates, drop pending set;
// E_NOTIMPL so that the palette goes on and executes the tool. A point that cannot be
// converted answers E_FAIL and leaves no drop pending: the next click must ask for its point.
// `convert` is the host's unless a test puts a failing one in.
HRESULT release(lights_tool_settings& settings, POINT pixel, pixel_to_world convert = host_pixel_to_world) noexcept;

void disable_hook(lights_tool_settings& settings) noexcept;
// Enables the hook once for every disable counted.
void enable_hook(lights_tool_settings& settings) noexcept;

}  // namespace lights_tool_drag
