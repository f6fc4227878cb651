// The document's quiescent state and strings sent to documents to execute.
#include <string>

#include "ed/XrApSentStrings.h"
#include "ed/XrEdCommandStack.h"
#include "hosted_fixture.h"

namespace {

// Clears the log of sent strings on both sides of each test, so the entry counts checked below
// depend only on that test. TearDown undoes SetUp in reverse order, with the base class last.
class SendString : public HostedTest {
protected:
    void SetUp() override {
        HostedTest::SetUp();
        xredClearSentStrings();
    }
    void TearDown() override {
        xredClearSentStrings();
        HostedTest::TearDown();
    }
};

TEST_F(SendString, RunningCommandOrHeldFlagMakesTheCurrentDocumentBusy) {
    XrApDocument* other = xrDocManager()->newDocument(L"Other");
    // newDocument made Other current, and a pushed command counts against the current document
    // only, so doc has to be current again before the push.
    ASSERT_TRUE(xrDocManager()->setCurDocument(doc) == Xr::eOk);
    EXPECT_TRUE(doc->isQuiescent());
    xredPushCommandFlags(0);
    EXPECT_FALSE(doc->isQuiescent()) << "a command of any flags counts";
    EXPECT_TRUE(other->isQuiescent()) << "commands run in the current document";
    xredPopCommandFlags();
    EXPECT_TRUE(doc->isQuiescent());
    // The held flag works apart from the command stack: no command is running here, yet doc is
    // busy until the flag is set again.
    doc->setQuiescent(false);
    EXPECT_FALSE(doc->isQuiescent());
    doc->setQuiescent(true);
    EXPECT_TRUE(doc->isQuiescent());
}

TEST_F(SendString, LogsTextAndFlagsAndActivatesOnlyWhenAsked) {
    XrApDocument* other = xrDocManager()->newDocument(L"Other");
    ASSERT_EQ(xrDocManager()->curDocument(), other);
    const std::wstring cancel = L"\x03\x03";
    // Only activate is passed, so the other two flags take their defaults, read back below as
    // wrapUpInactiveDoc false and echoString true. The next call passes activate,
    // wrapUpInactiveDoc and echoString in that order, each the opposite of these.
    ASSERT_EQ(xrDocManagerPtr()->sendStringToExecute(doc, cancel.c_str(), false), Xr::eOk);
    EXPECT_EQ(xrDocManager()->curDocument(), other) << "not activated";
    ASSERT_EQ(xrDocManagerPtr()->sendStringToExecute(doc, L"_LINE ", true, true, false), Xr::eOk);
    EXPECT_EQ(xrDocManager()->curDocument(), doc);

    auto log = xredSentStrings();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].document, doc);
    EXPECT_EQ(log[0].title, L"Test");
    EXPECT_EQ(log[0].text, cancel);
    EXPECT_FALSE(log[0].activate);
    EXPECT_FALSE(log[0].wrapUpInactiveDoc);
    EXPECT_TRUE(log[0].echoString) << "echo by default";
    EXPECT_EQ(log[1].text, L"_LINE ");
    EXPECT_TRUE(log[1].activate);
    EXPECT_TRUE(log[1].wrapUpInactiveDoc);
    EXPECT_FALSE(log[1].echoString);
    xredClearSentStrings();
    EXPECT_TRUE(xredSentStrings().empty());
}

TEST_F(SendString, RefusedWithoutADocumentOrText) {
    // Built directly instead of through the manager. It is answered with eInvalidInput, whereas a
    // null document gets eNoDocument.
    XrApDocument stranger(L"Stranger");
    EXPECT_EQ(xrDocManager()->sendStringToExecute(nullptr, L"x"), Xr::eNoDocument);
    EXPECT_EQ(xrDocManager()->sendStringToExecute(&stranger, L"x"), Xr::eInvalidInput);
    EXPECT_EQ(xrDocManager()->sendStringToExecute(doc, nullptr), Xr::eInvalidInput);
    // A refused string leaves no trace: nothing is logged and the current document stays the same.
    EXPECT_TRUE(xredSentStrings().empty());
    EXPECT_EQ(xrDocManager()->curDocument(), doc);
}

}  // namespace
