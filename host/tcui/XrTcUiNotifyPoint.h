// The point in the drawing at which a tool was last released from a palette. A tool hands it to
// the palette library ("XrTcGetNotifyPoint", found by name) with a copy of the world point; the
// palette keeps it for the notifications it sends after the drop.
#pragma once
#include "xrtcui_api.h"

// Keeps the three world coordinates at `point` as the notify point; the copy is left as it
// was. Answers 1, or 0 for a null point (nothing kept).
extern "C" XRTCUI_API int XrTcGetNotifyPoint(double* point);

// The kept point; false (and `point` untouched) while none was kept since the last clear.
XRTCUI_API bool xrtcuiNotifyPoint(double point[3]);
XRTCUI_API void xrtcuiClearNotifyPoint();
