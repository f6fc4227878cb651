// Owners of automation resources: each frees exactly what it holds, once.
#include <gtest/gtest.h>

#include <string>

#include "com/owners.h"
#include "framework_testing.h"

namespace {

using namespace std::string_view_literals;

// The text has a nul in its middle, so only a copy made by length can pass; one that stopped at
// the first nul would hold 1 character instead of 3.
TEST(UniqueBstr, MakeBstrKeepsTheWholeTextIncludingEmbeddedNuls) {
    com::unique_bstr b = com::make_bstr(L"a\0b"sv);
    ASSERT_TRUE(b);
    EXPECT_EQ(3u, SysStringLen(b.get()));
    EXPECT_EQ(L"a\0b"sv, com::bstr_view(b.get()));

    com::unique_bstr empty = com::make_bstr(L"");
    ASSERT_TRUE(empty) << "an empty text is still a string";
    EXPECT_EQ(0u, SysStringLen(empty.get()));
    // A null BSTR counts as an empty text in automation, so the view must come back empty instead
    // of reading through the pointer.
    EXPECT_EQ(L""sv, com::bstr_view(nullptr));
}

TEST(UniqueBstr, MoveAndReleaseHandOverOwnership) {
    com::unique_bstr a = com::make_bstr(L"text");
    // The address is kept so that the later checks can tell a string handed over from a fresh copy
    // with the same text.
    BSTR raw = a.get();
    com::unique_bstr b(std::move(a));
    EXPECT_FALSE(a);
    EXPECT_EQ(raw, b.get());
    a = std::move(b);
    EXPECT_EQ(raw, a.get());
    EXPECT_FALSE(b);
    BSTR released = a.release();
    EXPECT_EQ(raw, released);
    EXPECT_FALSE(a);
    SysFreeString(released);
    // put() hands out an empty slot that the owner frees afterwards.
    *a.put() = SysAllocString(L"out");
    EXPECT_EQ(L"out"sv, com::bstr_view(a.get()));
    // The slot still held "out", so a null here shows that put() drops the old string before it
    // hands the slot out again.
    EXPECT_EQ(nullptr, *a.put());
}

// A variant that holds a counted interface reference.
void hold(VARIANT* v, counting_unknown& fake) {
    // The variant owns one reference, which VariantClear gives back later; without this AddRef the
    // fake would be released once too often.
    fake.AddRef();
    v->vt = VT_UNKNOWN;
    v->punkVal = &fake;
}

TEST(UniqueVariant, PutClearsTheHeldValue) {
    counting_unknown fake;
    com::unique_variant v;
    EXPECT_EQ(VT_EMPTY, v->vt);
    hold(v.get(), fake);
    VARIANT* out = v.put();
    EXPECT_EQ(v.get(), out);
    EXPECT_EQ(VT_EMPTY, out->vt);
    EXPECT_EQ(1, fake.releases);
    // One AddRef in hold() and one Release in put() leave 1, the reference the fake began with.
    EXPECT_EQ(1u, fake.refs);
}

TEST(UniqueVariant, DestructionClearsAndDetachMovesTheValueOut) {
    counting_unknown fake;
    {
        com::unique_variant v;
        hold(v.get(), fake);
    }
    EXPECT_EQ(1, fake.releases);

    VARIANT moved;
    {
        com::unique_variant v;
        hold(v.get(), fake);
        moved = v.detach();
        EXPECT_EQ(VT_EMPTY, v->vt);
    }
    // The count is still the 1 from the first block, because the second variant was already empty
    // when it was destroyed.
    EXPECT_EQ(1, fake.releases) << "a detached value is the caller's";
    EXPECT_EQ(VT_UNKNOWN, moved.vt);
    VariantClear(&moved);
    EXPECT_EQ(2, fake.releases);
}

TEST(SafearrayData, LocksTheArrayForItsScope) {
    com::unique_safearray sa(SafeArrayCreateVector(VT_I4, 0, 3));
    ASSERT_TRUE(sa);
    {
        com::safearray_data<LONG> data(sa.get());
        data[0] = 7;
        data[2] = 9;
        // SafeArrayDestroy refuses an array whose lock count is not zero, so the array survives
        // this call and can be read below.
        EXPECT_EQ(static_cast<HRESULT>(DISP_E_ARRAYISLOCKED), SafeArrayDestroy(sa.get()));
    }
    LONG index = 2;
    LONG value = 0;
    ASSERT_EQ(S_OK, SafeArrayGetElement(sa.get(), &index, &value));
    EXPECT_EQ(9, value);
    EXPECT_EQ(S_OK, SafeArrayDestroy(sa.release())) << "unlocked when the scope ended";
}

TEST(SafearrayData, ANullArrayThrowsAndUnlocksNothing) {
    // The constructor throws, so no destructor runs and no unlock can follow for the null array.
    EXPECT_THROW(com::safearray_data<LONG> data(nullptr), com::hr_error);
}

TEST(ScopeExit, RunsAtScopeEndUnlessReleased) {
    int runs = 0;
    {
        com::scope_exit done([&] { ++runs; });
        EXPECT_EQ(0, runs);
    }
    EXPECT_EQ(1, runs);
    {
        com::scope_exit done([&] { ++runs; });
        done.release();
    }
    EXPECT_EQ(1, runs);
}

}  // namespace
