// The drawing window that takes the keyboard focus from the palettes. The host shell runs
// without windows: it is null until the shell or a test gives one.
#pragma once
#include <windows.h>

#include "xred_api.h"

XRED_API HWND kvsw_veloDocWnd();
XRED_API void xredSetDocWnd(HWND window);
