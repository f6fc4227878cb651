// The failure trace: every failure that the error boundary turns into an HRESULT (and every
// failure a RETURN_* macro passes on) is recorded here with where it happened. It keeps the
// last kFailureTraceCapacity records of the binary that recorded them; recording takes a slim
// lock and copies a few words.
#pragma once
#include <windows.h>

#include <source_location>
#include <vector>

namespace com {

inline constexpr size_t kFailureTraceCapacity = 64;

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

// What another binary (the shell, a test program) reads from the module. The module exports the
// reader and the clearer by ordinal only: its named exports are fixed by the host and COM.
struct failure_record {
    unsigned long sequence;
    HRESULT hr;
    unsigned line;
    char label[32];
    char file[64];  // the source file's name without its folders
    char function[128];
};

using read_failure_trace_fn = unsigned(WINAPI*)(failure_record* out, unsigned capacity);
using clear_failure_trace_fn = void(WINAPI*)();

inline constexpr WORD kReadFailureTraceOrdinal = 50;
inline constexpr WORD kClearFailureTraceOrdinal = 51;

// Fills `out` with up to `capacity` records, oldest first, and answers how many it wrote.
unsigned copy_failure_trace(failure_record* out, unsigned capacity) noexcept;

inline read_failure_trace_fn failure_trace_reader(HMODULE module) noexcept {
    return reinterpret_cast<read_failure_trace_fn>(
        reinterpret_cast<void*>(GetProcAddress(module, MAKEINTRESOURCEA(kReadFailureTraceOrdinal))));
}
inline clear_failure_trace_fn failure_trace_clearer(HMODULE module) noexcept {
    return reinterpret_cast<clear_failure_trace_fn>(
        reinterpret_cast<void*>(GetProcAddress(module, MAKEINTRESOURCEA(kClearFailureTraceOrdinal))));
}

}  // namespace com
