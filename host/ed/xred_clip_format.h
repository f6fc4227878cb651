// The host's drag-and-drop data format, by name; its users register it themselves
// (RegisterClipboardFormatW), which gives every process the same format number.
#pragma once
#include "xred_api.h"

XRED_API const wchar_t* xredClipFormatName();
