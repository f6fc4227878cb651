// The failure trace of the module for the shell and test programs, exported by ordinal only.
#include <windows.h>

#include "com/failure_trace.h"

extern "C" unsigned WINAPI VodozEziReadFailureTrace(com::failure_record* out, unsigned capacity) {
    return com::copy_failure_trace(out, capacity);
}

extern "C" void WINAPI VodozEziClearFailureTrace() { com::clear_failure_trace(); }
