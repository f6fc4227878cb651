/*
 * Reads the drawing's lighting-units variable, whose result type decides which member of the
 * buffer is read, and turns the number into a yes or no.
 */
#include "photometric_drawing.h"

#include <cmath>
#include <cstdlib>

#include "ed/XrEdResbuf.h"

bool lighting_units(int& value) {
    resbuf rb{};
    if (xredGetVar(L"LIGHTINGUNITS", &rb) != RTNORM) return false;
    switch (rb.restype) {
    case RTREAL: value = static_cast<int>(std::trunc(rb.resval.rreal)); return true;
    case RTSHORT: value = rb.resval.rint; return true;
    case RTLONG: value = rb.resval.rlong; return true;
    // The string belongs to the caller, so it is freed before it is refused.
    case RTSTR: free(rb.resval.rstring); return false;
    default: return false;
    }
}

bool is_photometric_drawing() {
    int units = 0;
    return lighting_units(units) && (units == 1 || units == 2);
}
