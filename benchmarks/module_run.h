// What the benchmarks that measure the module share: COM in a single-threaded apartment, and the
// module loaded from beside the benchmark as the host loads a plug-in, for the whole measurement.
#pragma once
#include <windows.h>
#include <objbase.h>

#include <cstdio>
#include <string>

#include "bench_clock.h"
#include "rx/xrrx_modules.h"

namespace bench {

// `measure()`'s answer, or 1 when COM or the module is not there.
template <class F>
int with_module(F&& measure) {
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return std::fwprintf(stderr, L"no COM\n"), 1;
    int rc = 1;
    const std::wstring module = beside_exe(L"XrVodozEzi.dll");
    if (!xrrxLoadModule(module.c_str(), false, false)) {
        std::fwprintf(stderr, L"XrVodozEzi.dll does not load\n");
    } else {
        rc = measure();
        xrrxUnloadModule(module.c_str(), false);
    }
    CoUninitialize();
    return rc;
}

}  // namespace bench
