// The object heap: plain malloc, with a one-shot failure that tests arm to reach out-of-memory paths.
#include <atomic>
#include <cstdlib>

#include "XrDbObject.h"

namespace {
std::atomic<int> gFailAfter{-1};
std::atomic<long> gLiveBlocks{0};

// True when this allocation is the one to fail; disarms the failure as it fires.
bool failThisOne() {
    int n = gFailAfter.load();
    while (n >= 0) {
        if (gFailAfter.compare_exchange_weak(n, n - 1)) return n == 0;
    }
    return false;
}
}  // namespace

void* xrHeapAlloc(std::size_t size) {
    if (failThisOne()) return nullptr;
    void* p = std::malloc(size ? size : 1);
    if (p) ++gLiveBlocks;
    return p;
}

void xrHeapFree(void* p) {
    if (!p) return;
    --gLiveBlocks;
    std::free(p);
}

void xrHeapFailAfter(int count) { gFailAfter.store(count < 0 ? -1 : count); }

long xrHeapBlockCount() { return gLiveBlocks.load(); }
