/*
 * Makes the host heap fail at a chosen allocation and checks that lights take their memory from it
 * and give it back, with the fixture disarming the failure after each test.
 */
#include <new>

#include "hostdb_testing.h"

namespace {

class Heap : public testing::Test {
protected:
    void TearDown() override { xrHeapFailAfter(-1); }
};

TEST_F(Heap, FailsOnceAfterTheGivenCount) {
    // The first two allocations succeed, the third fails and the fourth succeeds again.
    xrHeapFailAfter(2);
    void* blocks[4];
    for (void*& b : blocks) b = xrHeapAlloc(16);
    EXPECT_NE(blocks[0], nullptr);
    EXPECT_NE(blocks[1], nullptr);
    EXPECT_EQ(blocks[2], nullptr);
    EXPECT_NE(blocks[3], nullptr);
    for (void* b : blocks) xrHeapFree(b);
}

TEST_F(Heap, MinusOneDisarms) {
    xrHeapFailAfter(0);
    xrHeapFailAfter(-1);
    void* p = xrHeapAlloc(8);
    EXPECT_NE(p, nullptr);
    xrHeapFree(p);
}

TEST_F(Heap, ObjectsComeFromTheHostHeap) {
    const long before = xrHeapBlockCount();
    xrHeapFailAfter(0);
    EXPECT_THROW(new XrDbLight, std::bad_alloc);
    EXPECT_EQ(xrHeapBlockCount(), before);

    // The way the module builds a light it may fail to get memory for.
    void* p = xrHeapAlloc(sizeof(XrDbLight));
    ASSERT_NE(p, nullptr);
    // Placement new takes no memory of its own, so the count grows by one block.
    XrDbObject* light = new (p) XrDbLight;
    EXPECT_EQ(xrHeapBlockCount(), before + 1);
    delete light;
    EXPECT_EQ(xrHeapBlockCount(), before);
}

}  // namespace
