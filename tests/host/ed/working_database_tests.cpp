// The working database follows the document manager's current document.
#include "db/environment/XrDbHostApplicationServices.h"
#include "hosted_fixture.h"

namespace {

class WorkingDatabase : public HostedTest {
protected:
    void TearDown() override {
        services->followCurrentDocument();
        HostedTest::TearDown();
    }
    XrDbHostApplicationServices* services = xrdbHostApplicationServices();
};

TEST_F(WorkingDatabase, IsTheCurrentDocumentsDatabase) {
    EXPECT_EQ(services->workingDatabase(), doc->database());
    XrApDocument* second = xrDocManager()->newDocument(L"Second");
    ASSERT_TRUE(second);
    EXPECT_EQ(services->workingDatabase(), second->database());
    ASSERT_EQ(xrDocManager()->setCurDocument(doc), Xr::eOk);
    EXPECT_EQ(services->workingDatabase(), doc->database());
    ASSERT_EQ(xrDocManager()->setCurDocument(nullptr), Xr::eOk);
    EXPECT_EQ(services->workingDatabase(), nullptr);
    ASSERT_EQ(xrDocManager()->setCurDocument(second), Xr::eOk);
    closeAll();
    EXPECT_EQ(services->workingDatabase(), nullptr) << "no document";
}

TEST_F(WorkingDatabase, SetAbsentItStaysAbsentAcrossDocumentsUntilItFollowsAgain) {
    services->setWorkingDatabase(nullptr);
    EXPECT_EQ(services->workingDatabase(), nullptr);
    XrApDocument* second = xrDocManager()->newDocument(L"Second");
    ASSERT_TRUE(second);
    EXPECT_EQ(services->workingDatabase(), nullptr);
    services->followCurrentDocument();
    EXPECT_EQ(services->workingDatabase(), second->database()) << "the next try finds it again";
}

TEST_F(WorkingDatabase, ADocumentClosedWhileItsDatabaseIsSetLeavesNoDanglingDatabase) {
    XrApDocument* second = xrDocManager()->newDocument(L"Second");
    ASSERT_TRUE(second);
    services->setWorkingDatabase(doc->database());  // not the current document's: set, not followed
    ASSERT_FALSE(services->followsCurrentDocument());
    ASSERT_EQ(xrDocManager()->closeDocument(doc), Xr::eOk);
    doc = nullptr;
    EXPECT_EQ(services->workingDatabase(), second->database());
}

}  // namespace
