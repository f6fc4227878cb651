// The scoped document lock every host library takes for a change of a drawing.
#include "ed/xred_doc_lock.h"
#include "hosted_fixture.h"

namespace {

using ScopedDocLock = HostedTest;

// Follows a document's lock count while scoped locks come and go. The scoped object adds one to
// the count when it takes a lock and gives back that one only, whether by an early unlock, by
// moving to another document or at the end of its scope. The counts are compared inside and after
// each scope, because locks held by others on the same document must survive.
TEST_F(ScopedDocLock, TakesAWriteLockUnlessOneIsHeldAndAskedToSkip) {
    struct Case {
        bool writeLockedBefore;
        XrApScopedDocLock::Need need;
        bool held;
    };
    const Case cases[] = {
        {false, XrApScopedDocLock::kAlways, true},
        {false, XrApScopedDocLock::kUnlessWriteLocked, true},
        {true, XrApScopedDocLock::kAlways, true},
        {true, XrApScopedDocLock::kUnlessWriteLocked, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "locked before " << c.writeLockedBefore << ", need " << c.need);
        if (c.writeLockedBefore) {
            ASSERT_EQ(xrDocManager()->lockDocument(doc), Xr::eOk);
        }
        // Either 0 or 1, depending on the row; the checks below are relative to it.
        const int before = doc->lockCount();
        {
            XrApScopedDocLock lock(doc, c.need);
            EXPECT_EQ(lock.status(), Xr::eOk);
            EXPECT_EQ(lock.held(), c.held);
            EXPECT_EQ(doc->lockCount(), before + (c.held ? 1 : 0));
            // The document is write locked in every row, also where the scoped object took nothing
            // because a lock was already there.
            EXPECT_TRUE(xrDocManager()->lockMode(doc) & XrAp::kWrite);
        }
        EXPECT_EQ(doc->lockCount(), before);
        // Gives back the test's own lock, so the next row starts from zero again.
        if (c.writeLockedBefore) xrDocManager()->unlockDocument(doc);
    }
}

TEST_F(ScopedDocLock, ReleasesOnlyWhatItTook) {
    {
        XrApScopedDocLock none;
        EXPECT_EQ(none.status(), Xr::eNoDocument);
        XrApScopedDocLock nullDoc(nullptr, XrApScopedDocLock::kUnlessWriteLocked);
        EXPECT_EQ(nullDoc.status(), Xr::eNoDocument);
        EXPECT_FALSE(nullDoc.held());
    }

    doc->setLockRefused(true);
    {
        XrApScopedDocLock refused(doc);
        EXPECT_EQ(refused.status(), Xr::eLockViolation);
        EXPECT_FALSE(refused.held());
        // The refusal is lifted while the refused object is still alive, so that its destructor
        // runs with a foreign lock on the document and could wrongly release it.
        doc->setLockRefused(false);
        ASSERT_EQ(xrDocManager()->lockDocument(doc), Xr::eOk);  // someone else's lock
    }
    EXPECT_EQ(doc->lockCount(), 1) << "a refused lock must not release another";

    {
        XrApScopedDocLock early(doc);
        EXPECT_EQ(doc->lockCount(), 2);
        early.unlock();
        // The second call must do nothing: the count goes from 2 to 1, not to 0.
        early.unlock();
        EXPECT_EQ(doc->lockCount(), 1);
    }
    EXPECT_EQ(doc->lockCount(), 1) << "an early release is not repeated at the scope's end";

    XrApDocument* second = xrDocManager()->newDocument(L"Second");
    {
        XrApScopedDocLock relocked(doc);
        // The object already holds the first document, whose count falls from 2 back to 1 as the
        // second is locked.
        EXPECT_EQ(relocked.lock(second), Xr::eOk);
        EXPECT_EQ(doc->lockCount(), 1) << "locking another document releases the first";
        EXPECT_EQ(second->lockCount(), 1);
    }
    EXPECT_EQ(second->lockCount(), 0);
    // Returns the lock taken directly from the manager in the refusal block above.
    xrDocManager()->unlockDocument(doc);
}

}  // namespace
