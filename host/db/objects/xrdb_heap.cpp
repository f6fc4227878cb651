// The object heap, with a one-shot failure that tests arm to reach out-of-memory paths. Objects
// live in a heap of their own: freed together, as when a drawing closes, their pages go back to
// the system instead of staying with the allocator that every other allocation of the process
// shares.
#include <windows.h>

#include <atomic>

#include "XrDbObject.h"

namespace {
HANDLE objectHeap() {
    static const HANDLE heap = HeapCreate(0, 0, 0);  // growable; lives as long as the process
    return heap;
}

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
    const HANDLE heap = objectHeap();
    void* p = heap ? HeapAlloc(heap, 0, size ? size : 1) : nullptr;
    if (p) ++gLiveBlocks;
    return p;
}

void xrHeapFree(void* p) {
    if (!p) return;
    --gLiveBlocks;
    HeapFree(objectHeap(), 0, p);
}

void xrHeapFailAfter(int count) { gFailAfter.store(count < 0 ? -1 : count); }

long xrHeapBlockCount() { return gLiveBlocks.load(); }
