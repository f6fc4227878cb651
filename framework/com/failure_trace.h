// The failure trace: every failure that the error boundary turns into an HRESULT (and every
// failure a RETURN_* macro passes on) is recorded here with where it happened. It keeps the
// last kFailureTraceCapacity records of the binary that recorded them; recording takes a slim
// lock and copies a few words.
#pragma once
#include <windows.h>

#include <source_location>
#include <vector>

#include "failure_trace_export.h"

namespace com {

struct failure_entry {
    unsigned long sequence;  // 1 for the first failure recorded since the start or the last clear
    HRESULT hr;
    const char* label;  // what failed: "hr_error", "bad_alloc", "return", ...
    const char* file;   // the texts are static strings of the recording binary
    unsigned line;
    const char* function;
};

void record_failure(HRESULT hr, const char* label, const std::source_location& where) noexcept;
// Oldest first. Empty when the copy cannot be made.
std::vector<failure_entry> failure_trace() noexcept;
void clear_failure_trace() noexcept;

// Fills `out` with up to `capacity` records, oldest first, and answers how many it wrote.
unsigned copy_failure_trace(failure_record* out, unsigned capacity) noexcept;

}  // namespace com
