/*
 * Returns the drag format's name as a static literal that callers must not free.
 */
#include "xred_clip_format.h"

const wchar_t* xredClipFormatName() { return L"VeloHost.DrawingDragData"; }
