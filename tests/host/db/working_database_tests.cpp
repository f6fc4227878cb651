// The working database: the current document's as the editor's source answers it, or the one
// set, or absent.
#include <gtest/gtest.h>

#include "db/database/XrDbDatabase.h"
#include "db/environment/XrDbHostApplicationServices.h"

namespace {

// What the fake source answers. Tests change it to play a switch of documents, without telling the
// services.
XrDbDatabase* g_current = nullptr;
XrDbDatabase* currentDatabase() { return g_current; }

// The drawing library alone: a fake source stands for the editor's documents.
class WorkingDatabase : public ::testing::Test {
protected:
    // The source and the services outlive a single test, so the source found is kept here and
    // restored at the end.
    void SetUp() override {
        previous_ = xrdbSetCurrentDatabaseSource(currentDatabase);
        g_current = &document;
    }
    void TearDown() override {
        // Ends any set or absent state first, while the fixture's databases still exist, so no
        // later test inherits a working database from this one.
        services->followCurrentDocument();
        xrdbSetCurrentDatabaseSource(previous_);
        g_current = nullptr;
    }

    XrDbHostApplicationServices* services = xrdbHostApplicationServices();
    // The first is current at the start, the second is switched to, and the third never becomes
    // current.
    XrDbDatabase document, other, scratch;

private:
    XrDbCurrentDatabaseSource previous_ = nullptr;
};

TEST_F(WorkingDatabase, FollowsTheCurrentDocumentUntilSetAndAgainOnceItsDatabaseIsSet) {
    EXPECT_EQ(services->workingDatabase(), &document);
    // The source is asked on each call, so the switch shows without any notice to the services.
    g_current = &other;
    EXPECT_EQ(services->workingDatabase(), &other);

    services->setWorkingDatabase(&scratch);
    EXPECT_FALSE(services->followsCurrentDocument());
    g_current = &document;
    EXPECT_EQ(services->workingDatabase(), &scratch) << "a set database stays while documents change";

    // Setting the database that is current at that moment does not pin it but returns to
    // following, as the next switch shows.
    services->setWorkingDatabase(&document);  // restoring what a caller found
    EXPECT_TRUE(services->followsCurrentDocument());
    g_current = &other;
    EXPECT_EQ(services->workingDatabase(), &other);
}

TEST_F(WorkingDatabase, AbsentUntilFollowingAgainEvenWithADocument) {
    // Null is a setting of its own, meaning no working database, and is not the same as following;
    // a change of document does not end it.
    services->setWorkingDatabase(nullptr);
    EXPECT_EQ(services->workingDatabase(), nullptr);
    g_current = &other;
    EXPECT_EQ(services->workingDatabase(), nullptr);
    services->followCurrentDocument();
    EXPECT_EQ(services->workingDatabase(), &other);

    g_current = nullptr;
    EXPECT_EQ(services->workingDatabase(), nullptr) << "no document, no working database";
    // No source at all is answered like a source without a document. TearDown installs the earlier
    // one again.
    xrdbSetCurrentDatabaseSource(nullptr);
    EXPECT_EQ(services->workingDatabase(), nullptr) << "without the editor";
}

TEST_F(WorkingDatabase, ASetDatabaseThatIsDestroyedGoesBackToFollowing) {
    // Made on the heap so that it can end in the middle of the test while it is the set database.
    auto* temporary = new XrDbDatabase;
    services->setWorkingDatabase(temporary);
    ASSERT_EQ(services->workingDatabase(), temporary);
    delete temporary;
    // The services must drop the pointer when the database goes; otherwise this call would return
    // a dangling one.
    EXPECT_EQ(services->workingDatabase(), &document);

    // The database in the block below is destroyed at its closing brace, before the check that
    // follows.
    services->setWorkingDatabase(&scratch);
    { XrDbDatabase unrelated; }
    EXPECT_EQ(services->workingDatabase(), &scratch) << "only the set database's end counts";
}

}  // namespace
