// com_ptr: the exact AddRef/Release traffic of each operation and its query failures.
#include <gtest/gtest.h>

#include <functional>

#include "com/com_ptr.h"
#include "framework_testing.h"

namespace {

using com::com_ptr;

// Counts the AddRef and Release calls that com_ptr makes on a counting_unknown. The fakes live on
// the stack and start with one reference of their own, so a com_ptr that gives back what it added
// leaves them at 1. The expected pairs are running totals since the fake was made, not the change
// of a single step, so each step builds on those before it.
struct traffic {
    int addrefs;
    int releases;
};
void expect_traffic(const counting_unknown& fake, traffic expected) {
    EXPECT_EQ(expected.addrefs, fake.addrefs);
    EXPECT_EQ(expected.releases, fake.releases);
}

TEST(ComPtr, ConstructionAddsAReferenceAndDestructionReleasesIt) {
    counting_unknown fake;
    {
        com_ptr<ITestA> p(&fake);
        expect_traffic(fake, {1, 0});
        com_ptr<ITestA> copy(p);
        expect_traffic(fake, {2, 0});
        // Moving takes over the reference and empties the source, so neither count changes.
        com_ptr<ITestA> moved(std::move(copy));
        EXPECT_FALSE(copy);
        expect_traffic(fake, {2, 0});
        // Both sides hold the same object, but the assignment still adds one reference and
        // releases the old one: {2, 0} becomes {3, 1}.
        p = moved;
        expect_traffic(fake, {3, 1});
        p = p;
        // The three are the fake's own reference plus those of p and moved.
        EXPECT_EQ(3u, fake.refs) << "self-assignment keeps the reference";
    }
    EXPECT_EQ(1u, fake.refs);
    EXPECT_EQ(fake.addrefs, fake.releases);
}

TEST(ComPtr, AttachAndDetachMoveOwnershipWithoutTraffic) {
    counting_unknown fake;
    com_ptr<ITestA> p;
    // Attaching takes over an existing reference, here the one the fake starts with, so that
    // reference is what a later release gives back.
    p.attach(&fake);
    expect_traffic(fake, {0, 0});
    ITestA* raw = p.detach();
    EXPECT_EQ(&fake, raw);
    EXPECT_FALSE(p);
    expect_traffic(fake, {0, 0});

    counting_unknown other;
    p.attach(&fake);
    p.attach(&other);
    expect_traffic(fake, {0, 1});
    expect_traffic(other, {0, 0});
    p.reset();
    expect_traffic(other, {0, 1});
}

TEST(ComPtr, PutReleasesWhatIsHeldBeforeHandingOutItsAddress) {
    counting_unknown first;
    counting_unknown second;
    com_ptr<ITestA> p;
    p.attach(&first);
    // An out-parameter is overwritten without a release, so the old object has to be released
    // first or its reference would leak.
    ITestA** slot = p.put();
    expect_traffic(first, {0, 1});
    ASSERT_NE(nullptr, slot);
    EXPECT_EQ(nullptr, *slot);
    // An out-parameter filled through put() is owned without a further AddRef.
    ASSERT_EQ(S_OK, second.QueryInterface(IID_ITestA, reinterpret_cast<void**>(p.put())));
    EXPECT_EQ(&second, p.get());
    expect_traffic(second, {1, 0});
    p.put_void();
    expect_traffic(second, {1, 1});
}

TEST(ComPtr, CopyToHandsOutANewReference) {
    counting_unknown fake;
    com_ptr<ITestA> p(&fake);
    EXPECT_EQ(E_POINTER, p.copy_to(nullptr));
    expect_traffic(fake, {1, 0});
    ITestA* out = nullptr;
    EXPECT_EQ(S_OK, p.copy_to(&out));
    EXPECT_EQ(&fake, out);
    expect_traffic(fake, {2, 0});
    out->Release();

    com_ptr<ITestA> empty;
    // A stale pointer is put in first to show that an empty com_ptr writes null and still answers
    // S_OK.
    out = &fake;
    EXPECT_EQ(S_OK, empty.copy_to(&out));
    EXPECT_EQ(nullptr, out);
}

TEST(ComPtr, TryQueryAnswersEmptyOnFailureWithoutLeaking) {
    counting_unknown fake;
    com_ptr<ITestA> p(&fake);
    com_ptr<IDispatch> none = p.try_query<IDispatch>(IID_IDispatch);
    EXPECT_FALSE(none);
    expect_traffic(fake, {1, 0});
    {
        com_ptr<IUnknown> unknown = p.try_query<IUnknown>(IID_IUnknown);
        EXPECT_EQ(static_cast<IUnknown*>(&fake), unknown.get());
        expect_traffic(fake, {2, 0});
    }
    expect_traffic(fake, {2, 1});
    EXPECT_FALSE(com_ptr<ITestA>().try_query<IUnknown>(IID_IUnknown));
}

// Turns a thrown hr_error into its code, and S_OK means that nothing was thrown. Exceptions of
// other types pass through to the test.
HRESULT thrown_by(const std::function<void()>& f) {
    try {
        f();
    } catch (const com::hr_error& e) {
        return e.code();
    }
    return S_OK;
}

TEST(ComPtr, QueryThrowsTheFailure) {
    counting_unknown fake;
    com_ptr<ITestA> p(&fake);
    EXPECT_EQ(E_NOINTERFACE, thrown_by([&] { (void)p.query<IDispatch>(IID_IDispatch); }));
    EXPECT_EQ(E_POINTER, thrown_by([] { (void)com_ptr<ITestA>().query<IUnknown>(IID_IUnknown); }));
    expect_traffic(fake, {1, 0});
    // The temporary com_ptr lives until the end of this statement, so its release is already
    // counted in the next check.
    EXPECT_EQ(static_cast<IUnknown*>(&fake), p.query<IUnknown>(IID_IUnknown).get());
    expect_traffic(fake, {2, 1});
}

}  // namespace
