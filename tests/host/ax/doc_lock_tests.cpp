// The scoped document lock: which document it locks and what it answers when it cannot.
#include "db/cameras/XrDbCamera.h"
#include "fakes.h"
#include "hostax_testing.h"

using namespace hostax;

class DocLockTest : public AxTest {};

TEST_F(DocLockTest, LocksTheCurrentDocumentForItsScope) {
    {
        XrAxDocLock lock;
        EXPECT_EQ(lock.lockStatus(), Xr::eOk);
        // The lock is taken in the constructor and counted on the document, so the count is 1
        // inside the braces and 0 once the destructor has run.
        EXPECT_EQ(doc->lockCount(), 1);
    }
    EXPECT_EQ(doc->lockCount(), 0);
}

TEST_F(DocLockTest, ARefusedLockIsNotUndone) {
    doc->setLockRefused(true);
    {
        XrAxDocLock lock;
        EXPECT_EQ(lock.lockStatus(), Xr::eLockViolation);
        // The refusal is lifted while the refused lock is still in scope, so that a real lock can
        // be counted before its destructor runs. A destructor that unlocked without looking at its
        // status would take the count from 1 to 0.
        doc->setLockRefused(false);
        ASSERT_EQ(xrDocManager()->lockDocument(doc), Xr::eOk);  // someone else's lock
    }
    EXPECT_EQ(doc->lockCount(), 1) << "the refused lock must not release another";
    // This lock was taken by hand, with no scope object to release it.
    xrDocManager()->unlockDocument(doc);
}

TEST_F(DocLockTest, WithoutADocumentThereIsNothingToLock) {
    xrDocManager()->setCurDocument(nullptr);
    XrAxDocLock current;
    EXPECT_EQ(current.lockStatus(), Xr::eNoDocument);

    XrDbDatabase side;  // a drawing that no document shows
    auto* marker = new TestMarker;
    XrDbObjectId id;
    {
        XrDbObjectPointer<XrDbBlockTableRecord> ms(side.modelSpaceId(), XrDb::kForWrite);
        ASSERT_EQ(ms->appendXrDbEntity(id, marker), Xr::eOk);
    }
    XrAxDocLock sideLock(id);
    EXPECT_EQ(sideLock.lockStatus(), Xr::eNoDocument);
}

TEST_F(DocLockTest, AnObjectsLockIsThatOfItsOwnDocument) {
    const XrDbObjectId inFirst = append(new TestMarker);
    XrApDocument* second = xrDocManager()->newDocument(L"Second");
    // A new document becomes the current one, so a lock that ignored the id would land on the
    // second document and show in its count.
    ASSERT_EQ(xrCurDoc(), second);
    {
        XrAxDocLock lock(inFirst);
        EXPECT_EQ(lock.lockStatus(), Xr::eOk);
        EXPECT_EQ(doc->lockCount(), 1);
        EXPECT_EQ(second->lockCount(), 0);
        EXPECT_EQ(xrCurDoc(), second) << "a normal lock leaves the current document alone";
    }
    {
        XrAxDocLock lock(inFirst, XrAxDocLock::kCurDocSwitch);
        EXPECT_EQ(xrCurDoc(), doc);
        EXPECT_EQ(doc->lockCount(), 1);
    }
    EXPECT_EQ(xrCurDoc(), second) << "the switch ends with the lock";
    EXPECT_EQ(doc->lockCount(), 0);
}

TEST_F(DocLockTest, AnObjectOfNoDatabaseAnswers124AndLocksNothing) {
    // Braces are needed here: with parentheses the line would declare a function named nullId.
    XrAxDocLock nullId{XrDbObjectId()};
    EXPECT_EQ(nullId.lockStatus(), Xr::eNoDatabase);
    EXPECT_EQ(static_cast<int>(nullId.lockStatus()), 124);

    XrDbCamera held;  // its view is held by the camera, in no database
    ASSERT_FALSE(held.view().isNull());
    XrAxDocLock ofView(held.view());
    EXPECT_EQ(ofView.lockStatus(), Xr::eNoDatabase);

    // An id whose drawing has gone: its object belongs to no database any more.
    XrDbObjectId gone;
    {
        XrDbDatabase side;
        // Locals are destroyed in reverse order, so the block record closes before its database
        // goes. The id outlives both.
        XrDbObjectPointer<XrDbBlockTableRecord> ms(side.modelSpaceId(), XrDb::kForWrite);
        ASSERT_EQ(ms->appendXrDbEntity(gone, new TestMarker), Xr::eOk);
    }
    // Both lock types must give the same answer, and the switching one must leave the current
    // document as it was.
    for (auto type : {XrAxDocLock::kNormal, XrAxDocLock::kCurDocSwitch}) {
        XrAxDocLock lock(gone, type);
        EXPECT_EQ(lock.lockStatus(), Xr::eNoDatabase);
        EXPECT_EQ(xrCurDoc(), doc) << "no document to switch to";
    }
    EXPECT_EQ(doc->lockCount(), 0);
}
