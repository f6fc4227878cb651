// The implied selection taken as a selection set.
#include <cstdint>
#include <vector>

#include "hosted_fixture.h"

namespace {

// The editor only hands ids around, so ids of no real objects do.
XrDbObjectId fakeId(std::uintptr_t n) { return XrDbObjectId(reinterpret_cast<XrDbSlot*>(n * 16)); }

using ImpliedSelection = HostedTest;

// The ids go in as 3, 1, 2, which is not numeric order, so a set that sorted them would already
// fail at index 0.
TEST_F(ImpliedSelection, IsTakenAsASetInItsOrder) {
    const std::vector<XrDbObjectId> ids = {fakeId(3), fakeId(1), fakeId(2)};
    xredSetImpliedSelection(ids);
    xr_name ss = {};
    ASSERT_EQ(RTNORM, xredSSGet(L"_I", nullptr, nullptr, nullptr, ss));
    int length = 0;
    ASSERT_EQ(RTNORM, xredSSLength(ss, &length));
    // This must stop the test, because the loop below indexes ids by length and a longer set would
    // read past the vector.
    ASSERT_EQ(3, length);
    for (int i = 0; i < length; ++i) {
        XrDbObjectId id;
        ASSERT_EQ(RTNORM, xredSSNameX(ss, i, &id));
        EXPECT_EQ(ids[i], id) << i;
    }
    XrDbObjectId id;
    // Indexes run from 0 to length - 1, so 3 is one past the end and -1 lies before the start.
    EXPECT_EQ(RTERROR, xredSSNameX(ss, 3, &id));
    EXPECT_EQ(RTERROR, xredSSNameX(ss, -1, &id));

    // Replacing the implied selection with one id must leave the earlier set at three.
    xredSetImpliedSelection({fakeId(9)});
    ASSERT_EQ(RTNORM, xredSSLength(ss, &length));
    EXPECT_EQ(3, length) << "a set does not follow later selections";
    xr_name later = {};
    ASSERT_EQ(RTNORM, xredSSGet(L"_i", nullptr, nullptr, nullptr, later));
    // Two live sets must differ in at least one half of the name; one equal half is allowed.
    EXPECT_FALSE(later[0] == ss[0] && later[1] == ss[1]);
    ASSERT_EQ(RTNORM, xredSSLength(later, &length));
    EXPECT_EQ(1, length);

    // Freeing ends a name: asking its length or freeing it again gives RTERROR, while the other
    // set still lives and is freed normally.
    EXPECT_EQ(RTNORM, xredSSFree(ss));
    EXPECT_EQ(RTERROR, xredSSLength(ss, &length));
    EXPECT_EQ(RTERROR, xredSSFree(ss));
    EXPECT_EQ(RTNORM, xredSSFree(later));
    const xr_name never = {12345, 678};
    EXPECT_EQ(RTERROR, xredSSLength(never, &length));
    EXPECT_EQ(RTERROR, xredSSNameX(never, 0, &id));
}

TEST_F(ImpliedSelection, WhatCannotBeTakenAnswersAnError) {
    resbuf filter{};
    filter.restype = RTSHORT;
    const struct {
        const char* what;
        const wchar_t* mode;
        bool selected;
        const resbuf* filter;
    } cases[] = {
        {"nothing selected", L"_I", false, nullptr},
        {"window mode", L"_W", true, nullptr},
        {"empty mode", L"", true, nullptr},
        {"no mode", nullptr, true, nullptr},
        {"with a filter", L"_I", true, &filter},
    };
    for (const auto& c : cases) {
        // Only the first case leaves the selection empty, so the others fail on their mode or
        // filter alone.
        xredSetImpliedSelection(c.selected ? std::vector<XrDbObjectId>{fakeId(1)} : std::vector<XrDbObjectId>{});
        // Starts nonzero so that the zeros checked below show that a failing call clears the name.
        xr_name ss = {7, 7};
        EXPECT_EQ(RTERROR, xredSSGet(c.mode, nullptr, nullptr, c.filter, ss)) << c.what;
        EXPECT_EQ(0, ss[0]) << c.what;
        EXPECT_EQ(0, ss[1]) << c.what;
    }
}

TEST_F(ImpliedSelection, BelongsToTheCurrentDocument) {
    xredSetImpliedSelection({fakeId(1)});
    EXPECT_EQ(1u, doc->impliedSelection().size());
    // The new document becomes current and has no implied selection, so the call fails although
    // doc still holds one.
    xrDocManager()->newDocument(L"Other");
    xr_name ss = {};
    EXPECT_EQ(RTERROR, xredSSGet(L"_I", nullptr, nullptr, nullptr, ss));
    xrDocManager()->setCurDocument(nullptr);
    // The id is dropped and must not reach doc, which still yields id 1 below.
    xredSetImpliedSelection({fakeId(2)});  // nowhere to go
    EXPECT_EQ(RTERROR, xredSSGet(L"_I", nullptr, nullptr, nullptr, ss));
    xrDocManager()->setCurDocument(doc);
    ASSERT_EQ(RTNORM, xredSSGet(L"_I", nullptr, nullptr, nullptr, ss));
    XrDbObjectId id;
    ASSERT_EQ(RTNORM, xredSSNameX(ss, 0, &id));
    EXPECT_EQ(fakeId(1), id);
    xredSSFree(ss);
}

}  // namespace
