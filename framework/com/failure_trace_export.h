// The module's failure trace as other binaries (the shell, test programs) read it: the record
// and the two functions the module exports by ordinal only (its named exports are fixed by the
// host and COM). A published declaration, like the type library: the module's framework and its
// readers include the same one.
#pragma once
#include <windows.h>

namespace com {

// How many records the module keeps: the last ones.
inline constexpr size_t kFailureTraceCapacity = 64;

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

inline read_failure_trace_fn failure_trace_reader(HMODULE module) noexcept {
    return reinterpret_cast<read_failure_trace_fn>(
        reinterpret_cast<void*>(GetProcAddress(module, MAKEINTRESOURCEA(kReadFailureTraceOrdinal))));
}
inline clear_failure_trace_fn failure_trace_clearer(HMODULE module) noexcept {
    return reinterpret_cast<clear_failure_trace_fn>(
        reinterpret_cast<void*>(GetProcAddress(module, MAKEINTRESOURCEA(kClearFailureTraceOrdinal))));
}

}  // namespace com
