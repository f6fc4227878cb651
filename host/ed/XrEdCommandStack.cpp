/*
 * Keeps the flags of running commands on one process-wide stack; queries look through the whole
 * stack, outer commands included, so every push needs its own pop.
 */
#include "XrEdCommandStack.h"

#include <vector>

#include "ed_boundary.h"

namespace {
std::vector<int>& running() {
    static std::vector<int> flags;
    return flags;
}
}  // namespace

bool xredIsInCommandStack(int flags) {
    for (int f : running())
        if (f & flags) return true;
    return false;
}

int xredRunningCommandCount() { return static_cast<int>(running().size()); }

void xredPushCommandFlags(int flags) {
    xred::guarded(0, [&] {
        running().push_back(flags);
        return 0;
    });
}

void xredPopCommandFlags() {
    if (!running().empty()) running().pop_back();
}
