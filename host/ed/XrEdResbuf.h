// Result buffers and system variables of the editor.
#pragma once
#include "db/XrResbuf.h"
#include "xred_api.h"

XRED_API resbuf* xrutNewRb(int type);
// Frees a whole chain, strings included.
XRED_API int xrutRelRb(resbuf* rb);

// System variables of the current document (drawing variables such as "LIGHTINGUNITS",
// "CVPORT", "DWGPREFIX"), names compared without case. xredGetVar fills `result` with the value
// in the type it was last set with and answers RTNORM; an unknown name or no current document
// answers RTERROR. A string result is allocated for the caller (free it with free()).
XRED_API int xredGetVar(const wchar_t* name, resbuf* result);
// Sets the variable from a value of type RTSHORT, RTLONG, RTREAL, RTSTR or RT3DPOINT; the
// variable keeps the type it is given. Read-only variables ("DWGPREFIX") answer RTERROR.
XRED_API int xredSetVar(const wchar_t* name, const resbuf* value);
