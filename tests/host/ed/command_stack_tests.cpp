// The flags of the running commands.
#include <gtest/gtest.h>

#include "ed/XrEdCommandStack.h"

namespace {

// Nests two commands' flags and queries them while they are pushed and popped: a query holds when
// it shares a bit with any command still running. Each push is matched by a pop, so nothing stays
// behind for later callers.
TEST(CommandStack, AnyRunningCommandWithAnyOfTheFlagsCounts) {
    constexpr int kOuter = 0x8000000, kInner = 0x1 | 0x4;
    EXPECT_FALSE(xredIsInCommandStack(kOuter));
    xredPushCommandFlags(kOuter);
    xredPushCommandFlags(kInner);
    EXPECT_TRUE(xredIsInCommandStack(kOuter)) << "not only the innermost command";
    EXPECT_TRUE(xredIsInCommandStack(0x4 | 0x10)) << "any one of the flags";
    EXPECT_FALSE(xredIsInCommandStack(0x2));
    // An empty mask shares no bit with anything, even while two commands run.
    EXPECT_FALSE(xredIsInCommandStack(0));
    xredPopCommandFlags();
    EXPECT_FALSE(xredIsInCommandStack(0x1));
    EXPECT_TRUE(xredIsInCommandStack(kOuter));
    xredPopCommandFlags();
    EXPECT_FALSE(xredIsInCommandStack(kOuter));
    xredPopCommandFlags();  // nothing running: no effect
    xredPushCommandFlags(0x2);
    EXPECT_TRUE(xredIsInCommandStack(0x2));
    xredPopCommandFlags();
}

}  // namespace
