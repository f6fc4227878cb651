// Where an item dragged over the active palette would go.
#pragma once
#include <windows.h>

// The index before which an item dropped at `point` (pixels of the active palette's view) goes,
// -1 to append. Without an active palette or view, `current` is answered unchanged.
int drop_index_at(POINT point, int current) noexcept;
