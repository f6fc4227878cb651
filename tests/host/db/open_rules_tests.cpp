/*
 * Checks which opens of a database object may be held together, and how they end. Opens of one
 * object stack up: each successful one needs its own close, and a close ends the newest. The tests
 * therefore balance their opens by hand and then use a fresh write open or the enabled flags to
 * see that nothing is still held.
 */
#include "hostdb_testing.h"

namespace {

using XrDb::kForNotify;
using XrDb::kForRead;
using XrDb::kForWrite;
using XrDb::kNotOpen;

struct OpenCase {
    XrDb::OpenMode held;
    XrDb::OpenMode asked;
    Xr::ErrorStatus expected;
};

// All four held states against the three modes asked. Reads share with reads, a write shares with
// neither reads nor writes, and notify goes with everything in both directions.
constexpr OpenCase kOpenCases[] = {
    {kNotOpen, kForRead, Xr::eOk},
    {kNotOpen, kForWrite, Xr::eOk},
    {kNotOpen, kForNotify, Xr::eOk},
    {kForRead, kForRead, Xr::eOk},
    {kForRead, kForWrite, Xr::eWasOpenForRead},
    {kForRead, kForNotify, Xr::eOk},
    {kForWrite, kForRead, Xr::eWasOpenForWrite},
    {kForWrite, kForWrite, Xr::eWasOpenForWrite},
    {kForWrite, kForNotify, Xr::eOk},
    {kForNotify, kForRead, Xr::eOk},
    {kForNotify, kForWrite, Xr::eOk},
    {kForNotify, kForNotify, Xr::eOk},
};

TEST(OpenRules, SecondOpenAgainstTheOneHeld) {
    XrDbDatabase db;
    const XrDbObjectId id = addLight(db);
    for (const OpenCase& c : kOpenCases) {
        SCOPED_TRACE(testing::Message() << "held " << c.held << ", asked " << c.asked);
        XrDbObject* first = nullptr;
        // kNotOpen stands for no first open at all; it is not passed to xrdbOpenObject.
        if (c.held != kNotOpen) {
            ASSERT_EQ(xrdbOpenObject(first, id, c.held), Xr::eOk);
        }
        XrDbObject* second = nullptr;
        EXPECT_EQ(xrdbOpenObject(second, id, c.asked), c.expected);
        EXPECT_EQ(second != nullptr, c.expected == Xr::eOk);
        if (second) second->close();
        if (first) first->close();
        // A write open is the strictest probe: a read left behind would give eWasOpenForRead, and
        // a write eWasOpenForWrite.
        XrDbObject* again = nullptr;
        ASSERT_EQ(xrdbOpenObject(again, id, kForWrite), Xr::eOk) << "every open was ended";
        again->close();
    }
}

TEST(OpenRules, CloseEndsTheMostRecentOpen) {
    XrDbDatabase db;
    const XrDbObjectId id = addLight(db);
    XrDbObject* obj = nullptr;
    ASSERT_EQ(xrdbOpenObject(obj, id, kForWrite), Xr::eOk);
    ASSERT_EQ(xrdbOpenObject(obj, id, kForNotify), Xr::eOk);
    EXPECT_EQ(obj->close(), Xr::eOk);
    // The notify open came last and so ends first, leaving the write open beneath it in force.
    EXPECT_TRUE(obj->isWriteEnabled());
    EXPECT_FALSE(obj->isNotifyEnabled());
    EXPECT_EQ(obj->close(), Xr::eOk);
    EXPECT_FALSE(obj->isWriteEnabled());
    EXPECT_EQ(obj->close(), Xr::eNotApplicable);
}

TEST(OpenRules, DeeplyNestedOpensCloseInTheirOrder) {
    // Deeper than the opens an object keeps in place, so that both stores are walked back.
    XrDbDatabase db;
    const XrDbObjectId id = addLight(db);
    XrDbObject* obj = nullptr;
    ASSERT_EQ(xrdbOpenObject(obj, id, kForWrite), Xr::eOk);
    constexpr int kDepth = 70;
    // Starts at 1 because the write open above is the first of the 70, which leaves 69 notify
    // opens to close before it.
    for (int i = 1; i < kDepth; ++i) ASSERT_EQ(xrdbOpenObject(obj, id, kForNotify), Xr::eOk) << i;
    for (int i = 1; i < kDepth; ++i) {
        EXPECT_TRUE(obj->isNotifyEnabled()) << i;
        ASSERT_EQ(obj->close(), Xr::eOk);
        EXPECT_TRUE(obj->isWriteEnabled()) << i;
    }
    EXPECT_FALSE(obj->isNotifyEnabled());
    EXPECT_EQ(obj->close(), Xr::eOk);
    EXPECT_FALSE(obj->isWriteEnabled());
    EXPECT_EQ(obj->close(), Xr::eNotApplicable);

    // Reads under a notify deep down: the last close ends the notify, not a read.
    ASSERT_EQ(xrdbOpenObject(obj, id, kForNotify), Xr::eOk);
    // The 40 closes match the 40 reads, so the notify open at the bottom must outlast them.
    for (int i = 0; i < 40; ++i) ASSERT_EQ(xrdbOpenObject(obj, id, kForRead), Xr::eOk);
    for (int i = 0; i < 40; ++i) ASSERT_EQ(obj->close(), Xr::eOk);
    EXPECT_FALSE(obj->isReadEnabled());
    EXPECT_TRUE(obj->isNotifyEnabled());
    EXPECT_EQ(obj->close(), Xr::eOk);
    EXPECT_FALSE(obj->isNotifyEnabled());
}

TEST(OpenRules, IdsThatCannotBeOpened) {
    XrDbDatabase db;
    XrDbObject* obj = nullptr;
    EXPECT_EQ(xrdbOpenObject(obj, XrDbObjectId(), kForRead), Xr::eNullObjectId);

    // The wrong class is refused and the open made to find that out is ended.
    XrDbLight* light = nullptr;
    EXPECT_EQ(xrdbOpenObject(light, db.modelSpaceId(), kForWrite), Xr::eWrongObjectType);
    EXPECT_EQ(light, nullptr);
    // Would fail with eWasOpenForWrite if the refused open above were still held.
    XrDbObjectPointer<XrDbBlockTableRecord> modelSpace(db.modelSpaceId(), kForWrite);
    EXPECT_EQ(modelSpace.openStatus(), Xr::eOk);
}

TEST(OpenRules, SettersOfAnObjectInADatabaseNeedAWriteOpen) {
    XrDbDatabase db;
    const XrDbObjectId id = addLight(db);
    XrDbLight* light = nullptr;
    ASSERT_EQ(xrdbOpenObject(light, id, kForRead), Xr::eOk);
    EXPECT_EQ(light->setIntensity(2.0), Xr::eNotOpenForWrite);
    EXPECT_EQ(light->setLayer(L"0"), Xr::eNotOpenForWrite);
    EXPECT_EQ(light->erase(), Xr::eNotOpenForWrite);
    light->close();
    // The same intensity goes through under a write open, so the value was not the reason for the
    // refusal.
    EXPECT_EQ(changeLight(id, [](XrDbLight& l) { return l.setIntensity(2.0); }), Xr::eOk);

    XrDbLight held;  // in no database: its maker changes it freely
    EXPECT_EQ(held.setIntensity(2.0), Xr::eOk);
}

}  // namespace
