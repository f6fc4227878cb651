// Documents, the current document and document locks.
#include <algorithm>
#include <string>

#include "hosted_fixture.h"

namespace {

using Documents = HostedTest;

// Walks documents through their life in the manager: created, made current, locked and closed. Two
// helpers support this, one that looks a document up in the open list and one that reads the
// number from an untitled title. The lookup compares pointers without following them, so it can be
// asked about a document already closed. The lock tests watch the count on the document itself,
// which the manager raises and lowers.
bool isOpen(XrApDocument* d) {
    auto all = xrDocManager()->documents();
    return std::find(all.begin(), all.end(), d) != all.end();
}

// Gives -1 for a title that does not begin with "Drawing" or has nothing after those 7 characters;
// "Drawing12" gives 12. The rest must start with a digit, as std::stoi throws otherwise.
int untitledNumber(const XrApDocument* d) {
    const std::wstring& t = d->title();
    if (t.rfind(L"Drawing", 0) != 0 || t.size() == 7) return -1;
    return std::stoi(t.substr(7));
}

TEST_F(Documents, ANewDocumentOwnsANewDatabaseAndBecomesCurrent) {
    XrApDocManager* dm = xrDocManager();
    EXPECT_EQ(doc, xrCurDoc());
    EXPECT_EQ(L"Test", doc->title());
    XrApDocument* second = dm->newDocument(L"Second");
    ASSERT_TRUE(second);
    EXPECT_EQ(second, xrCurDoc());
    ASSERT_TRUE(doc->database());
    ASSERT_TRUE(second->database());
    EXPECT_NE(doc->database(), second->database());
    EXPECT_EQ(doc, dm->document(doc->database()));
    EXPECT_EQ(second, dm->document(second->database()));
    // A null database finds no document instead of matching one by chance.
    EXPECT_EQ(nullptr, dm->document(nullptr));
    EXPECT_EQ(2u, dm->documents().size());
    EXPECT_EQ(0, second->lockCount());
    EXPECT_TRUE(second->impliedSelection().empty());
    EXPECT_TRUE(second->ucs().isIdentity());
}

TEST_F(Documents, UntitledDocumentsAreNumberedInTurn) {
    XrApDocManager* dm = xrDocManager();
    XrApDocument* first = dm->newDocument(nullptr);
    XrApDocument* named = dm->newDocument(L"Named");
    // An empty title counts as untitled, just like a null one.
    XrApDocument* empty = dm->newDocument(L"");
    ASSERT_TRUE(first && named && empty);
    int n = untitledNumber(first);
    // Only a lower bound is checked, since the first number seen here need not be 1.
    EXPECT_GE(n, 1) << first->title().c_str();
    EXPECT_EQ(L"Named", named->title());
    EXPECT_EQ(n + 1, untitledNumber(empty)) << "a named document takes no number";
}

TEST_F(Documents, ClosingTheCurrentDocumentHandsOverToAnother) {
    XrApDocManager* dm = xrDocManager();
    XrApDocument* second = dm->newDocument(L"Second");
    // Fetched while the document is still open; after closing, the pointer serves only as a key
    // for the lookup.
    XrDbDatabase* db = second->database();
    ASSERT_EQ(Xr::eOk, dm->closeDocument(second));
    EXPECT_FALSE(isOpen(second));
    EXPECT_EQ(doc, xrCurDoc());
    EXPECT_EQ(nullptr, dm->document(db));
    EXPECT_EQ(Xr::eInvalidInput, dm->closeDocument(second)) << "already closed";
    EXPECT_EQ(Xr::eNoDocument, dm->closeDocument(nullptr));

    XrApDocument* third = dm->newDocument(L"Third");
    // The third document became current when it was created, so the first is put back before the
    // third is closed.
    ASSERT_EQ(Xr::eOk, dm->setCurDocument(doc));
    ASSERT_EQ(Xr::eOk, dm->closeDocument(third));
    EXPECT_EQ(doc, xrCurDoc()) << "closing another document keeps the current one";
    ASSERT_EQ(Xr::eOk, dm->closeDocument(doc));
    // With the last document closed there is no other to hand over to, and none is current.
    EXPECT_EQ(nullptr, xrCurDoc());
    EXPECT_TRUE(dm->documents().empty());
}

TEST_F(Documents, OnlyOpenDocumentsCanBeMadeCurrent) {
    XrApDocManager* dm = xrDocManager();
    XrApDocument* second = dm->newDocument(L"Second");
    ASSERT_EQ(Xr::eOk, dm->setCurDocument(doc));
    EXPECT_EQ(doc, xrCurDoc());
    // Null is accepted and leaves no current document while both stay open.
    ASSERT_EQ(Xr::eOk, dm->setCurDocument(nullptr));
    EXPECT_EQ(nullptr, xrCurDoc());
    dm->closeDocument(second);
    EXPECT_NE(Xr::eOk, dm->setCurDocument(second));
    // The refused call leaves the current document as it was, here none.
    EXPECT_EQ(nullptr, xrCurDoc());
}

using Locks = HostedTest;

TEST_F(Locks, NestedLocksCountAndUnwind) {
    XrApDocManager* dm = xrDocManager();
    EXPECT_EQ(Xr::eOk, dm->lockDocument(doc));
    // A read lock inside a write lock counts like any other, so two unlocks are needed.
    EXPECT_EQ(Xr::eOk, dm->lockDocument(doc, XrAp::kRead));
    EXPECT_EQ(2, doc->lockCount());
    EXPECT_EQ(Xr::eOk, dm->unlockDocument(doc));
    EXPECT_EQ(Xr::eOk, dm->unlockDocument(doc));
    EXPECT_EQ(0, doc->lockCount());
    // One unlock too many is refused, and the count does not fall below zero.
    EXPECT_EQ(Xr::eNotApplicable, dm->unlockDocument(doc));
    EXPECT_EQ(0, doc->lockCount());
    EXPECT_EQ(Xr::eNoDocument, dm->lockDocument(nullptr));
    EXPECT_EQ(Xr::eNoDocument, dm->unlockDocument(nullptr));
}

TEST_F(Locks, ARefusingDocumentCountsNothing) {
    XrApDocManager* dm = xrDocManager();
    ASSERT_EQ(Xr::eOk, dm->lockDocument(doc));
    doc->setLockRefused(true);
    EXPECT_EQ(Xr::eLockViolation, dm->lockDocument(doc));
    // The refused attempt adds nothing to the lock already held.
    EXPECT_EQ(1, doc->lockCount());
    EXPECT_EQ(Xr::eOk, dm->unlockDocument(doc)) << "a lock taken before still unlocks";
    doc->setLockRefused(false);
    EXPECT_EQ(Xr::eOk, dm->lockDocument(doc));
    // The earlier lock was given back, so this is the new one alone: 1, then 0, then 1 again.
    EXPECT_EQ(1, doc->lockCount());
}

}  // namespace
