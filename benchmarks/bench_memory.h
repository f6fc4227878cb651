// The process's memory counters, for the benchmarks that report peak memory (link psapi).
#pragma once
#include <windows.h>
#include <psapi.h>

namespace bench {

inline PROCESS_MEMORY_COUNTERS memory_counters() {
    PROCESS_MEMORY_COUNTERS c{};
    c.cb = sizeof c;
    GetProcessMemoryInfo(GetCurrentProcess(), &c, sizeof c);
    return c;
}

}  // namespace bench
