// Result buffers and system variables of the editor.
#pragma once
#include "db/xdata/XrResbuf.h"
#include "xred_api.h"

// A zeroed buffer of `type`: a result code or a group code (see xrResbufHoldsString for the
// types whose string the chain owns). Null when out of memory.
XRED_API resbuf* xrutNewRb(int type);
// Frees a whole chain, strings included.
XRED_API int xrutRelRb(resbuf* rb);
// A copy of `source` on the C heap into `dest` (what a buffer's string takes): RTNORM, or
// RTERROR with `dest` null for a null source or no memory.
XRED_API int xrutNewString(const wchar_t* source, wchar_t*& dest);
// Frees what the editor handed out on the C heap (a string of xredGetVar, xrutNewString).
XRED_API void xrutDelBuffer(void* buffer);

// System variables of the current document (drawing variables such as "LIGHTINGUNITS",
// "CVPORT", "DWGPREFIX"), names compared without case. xredGetVar fills `result` with the value
// in the type it was last set with and answers RTNORM; an unknown name or no current document
// answers RTERROR. A string result is allocated for the caller (free it with free()).
XRED_API int xredGetVar(const wchar_t* name, resbuf* result);
// Sets the variable from a value of type RTSHORT, RTLONG, RTREAL, RTSTR or RT3DPOINT; the
// variable keeps the type it is given. Read-only variables ("DWGPREFIX") answer RTERROR.
XRED_API int xredSetVar(const wchar_t* name, const resbuf* value);
