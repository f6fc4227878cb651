// The commands running in the host, innermost last, each with its command flags.
#pragma once
#include "xred_api.h"

// True when any running command has any of `flags`.
XRED_API bool xredIsInCommandStack(int flags);
// How many commands are running, whatever their flags.
XRED_API int xredRunningCommandCount();
// A command starts (push) and ends (pop); popping with nothing running does nothing.
XRED_API void xredPushCommandFlags(int flags);
XRED_API void xredPopCommandFlags();
