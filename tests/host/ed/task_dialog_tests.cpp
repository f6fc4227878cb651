// The host's task dialogs answered by the scripted user and the lock modes documents keep.
#include <gtest/gtest.h>

#include "ed/XrEdTaskDialog.h"
#include "hosted_fixture.h"

namespace {

// The values that fill the dialog text, keyed by placeholder name. All three are needed: the load
// without NewlyCreatedNameCopyString fails in the test after next.
const KvTaskDialog::Values kClashValues = {
    {L"ObjectName", L"material"}, {L"NewlyCreatedName", L"Brick"}, {L"NewlyCreatedNameCopyString", L"Brick(1)"}};

}  // namespace

using TaskDialog = HostedTest;

TEST_F(TaskDialog, TheScriptedButtonAnswersAndTheValuesFillTheText) {
    KvTaskDialog dialog;
    ASSERT_TRUE(dialog.LoadFromFile(xrtaskdialogs::kFile, xrtaskdialogs::kDuplicateNameCopyOverwrite, kClashValues));
    EXPECT_NE(dialog.Text().find(L"\"Brick\""), std::wstring::npos);
    EXPECT_NE(dialog.Text().find(L"\"Brick(1)\""), std::wstring::npos);
    // An opening brace left in the text would mean a placeholder that was not filled.
    EXPECT_EQ(dialog.Text().find(L'{'), std::wstring::npos);

    // Three answers serve four shows. The first two are returned as given. The third is no button
    // of this dialog, so the show answers IDCANCEL, but the answer is used up all the same: the
    // fourth show finds the queue empty and is logged as kSafe.
    xruser::push(XrEdAnswer::Button(xrtaskdialogs::kCopyButton));
    xruser::push(XrEdAnswer::Button(xrtaskdialogs::kOverwriteButton));
    xruser::push(XrEdAnswer::Button(IDYES));  // not a button of this dialog
    EXPECT_EQ(dialog.ShowDialog(xredGetMainWindow()), xrtaskdialogs::kCopyButton);
    EXPECT_EQ(dialog.ShowDialog(xredGetMainWindow()), xrtaskdialogs::kOverwriteButton);
    EXPECT_EQ(dialog.ShowDialog(xredGetMainWindow()), IDCANCEL);
    EXPECT_EQ(dialog.ShowDialog(nullptr), IDCANCEL);  // unscripted: the safe answer

    const auto& log = xruser::log();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].kind, L"task dialog");
    EXPECT_EQ(log[0].name, xrtaskdialogs::kDuplicateNameCopyOverwrite);
    EXPECT_EQ(log[0].source, XrEdAnswerSource::kScripted);
    EXPECT_TRUE(log[0].hasOwner);
    EXPECT_EQ(log[3].source, XrEdAnswerSource::kSafe);
}

TEST_F(TaskDialog, WhatTheHostDoesNotHaveIsNotLoadedAndAsksNothing) {
    // Each case departs from the load that succeeds in the test above, by its file, its dialog
    // name, both names null, or one value too few.
    struct Case {
        const char* what;
        const wchar_t* file;
        const wchar_t* dialog;
        KvTaskDialog::Values values;
    } cases[] = {
        {"another file", L"/Other;component/TaskDialogs.xaml", xrtaskdialogs::kDuplicateNameCopyOverwrite, kClashValues},
        {"another dialog", xrtaskdialogs::kFile, L"Standard.DuplicateName.Error", kClashValues},
        {"null names", nullptr, nullptr, kClashValues},
        {"a value missing", xrtaskdialogs::kFile, xrtaskdialogs::kDuplicateNameCopyOverwrite,
         {{L"ObjectName", L"material"}, {L"NewlyCreatedName", L"Brick"}}},
    };
    for (const Case& c : cases) {
        KvTaskDialog dialog;
        EXPECT_FALSE(dialog.LoadFromFile(c.file, c.dialog, c.values)) << c.what;
        // An answer is waiting, so IDCANCEL together with an empty log shows that a dialog that
        // failed to load never reaches the scripted user.
        xruser::push(XrEdAnswer::Button(xrtaskdialogs::kCopyButton));
        EXPECT_EQ(dialog.ShowDialog(xredGetMainWindow()), IDCANCEL) << c.what;
        EXPECT_TRUE(xruser::log().empty()) << c.what;
        // The answer was not taken, so it is dropped here and does not pile up for the next case.
        xruser::clearAnswers();
    }
}

using LockMode = HostedTest;

// Locks on one document stack up, and the reported mode is the bitwise or of those still held:
// kWrite, then kWrite | kRead, then kWrite again once the later lock is released, then kNotLocked.
// A null document reads as not locked.
TEST_F(LockMode, TheModesOfTheHeldLocksCombine) {
    XrApDocManager* manager = xrDocManager();
    EXPECT_EQ(manager->lockMode(doc), XrAp::kNotLocked);
    EXPECT_EQ(manager->lockMode(nullptr), XrAp::kNotLocked);
    ASSERT_EQ(manager->lockDocument(doc, XrAp::kWrite), Xr::eOk);
    EXPECT_EQ(manager->lockMode(doc), XrAp::kWrite);
    ASSERT_EQ(manager->lockDocument(doc, XrAp::kRead), Xr::eOk);
    EXPECT_EQ(manager->lockMode(doc), XrAp::kWrite | XrAp::kRead);
    ASSERT_EQ(manager->unlockDocument(doc), Xr::eOk);
    EXPECT_EQ(manager->lockMode(doc), XrAp::kWrite);
    ASSERT_EQ(manager->unlockDocument(doc), Xr::eOk);
    EXPECT_EQ(manager->lockMode(doc), XrAp::kNotLocked);

    // A refused lock must add nothing to the mode, so there is nothing to unlock afterwards.
    doc->setLockRefused(true);
    EXPECT_EQ(manager->lockDocument(doc, XrAp::kWrite), Xr::eLockViolation);
    EXPECT_EQ(manager->lockMode(doc), XrAp::kNotLocked);
}
