// The scripted user: queued answers, safe answers and the log of what was shown.
#include <iterator>

#include "hosted_fixture.h"

namespace {

using ScriptedUser = HostedTest;

TEST_F(ScriptedUser, QueuedAnswersAreUsedInOrderThenSafeOnes) {
    // Message boxes and task dialogs draw from one queue. A queued answer is not checked against
    // the buttons: IDRETRY comes back from a box that has only OK.
    xruser::pushAnswer(IDYES);
    xruser::pushAnswer(IDNO);
    xruser::pushAnswer(IDRETRY);
    EXPECT_EQ(IDYES, xredMessageBox(nullptr, L"one", L"t", MB_YESNOCANCEL));
    EXPECT_EQ(IDNO, CXrStandardTaskDialog::ShowInvalidNameEmptyNameDialog(nullptr, L"t", L"two"));
    EXPECT_EQ(IDRETRY, xredMessageBox(nullptr, L"three", L"t", MB_OK));
    // The queue is empty now. The yes/no box answers IDCANCEL, although it has no such button, and
    // the duplicate-name dialog answers IDOK.
    EXPECT_EQ(IDCANCEL, xredMessageBox(nullptr, L"four", L"t", MB_YESNO));
    EXPECT_EQ(IDOK, CXrStandardTaskDialog::ShowDuplicateNameErrorDialog(nullptr, L"t", L"five"));

    xruser::pushAnswer(IDYES);
    xruser::clearAnswers();
    EXPECT_EQ(IDOK, xredMessageBox(nullptr, L"six", L"t", MB_OK)) << "cleared answers are not used";

    const auto& log = xruser::log();
    // Six dialogs were shown, so clearing the answers left the log alone.
    ASSERT_EQ(6u, log.size());
    // The log keeps the answer given, whether it was queued or a safe one.
    const int answers[] = {IDYES, IDNO, IDRETRY, IDCANCEL, IDOK, IDOK};
    for (size_t i = 0; i < log.size(); ++i) EXPECT_EQ(answers[i], log[i].answer) << i;
    xruser::clearLog();
    EXPECT_TRUE(xruser::log().empty());
}

TEST_F(ScriptedUser, OnlyAnOkBoxIsSafelyAccepted) {
    // The button set decides, not the icon or the modality. MB_OK is 0, so the button bits must be
    // masked out before comparing: MB_OK with an icon is a nonzero value but still an OK box. Sets
    // offering a choice give IDCANCEL, even where they have no cancel button.
    const struct {
        UINT type;
        int answer;
    } cases[] = {
        {MB_OK, IDOK},
        {MB_OK | MB_ICONWARNING, IDOK},
        {MB_OK | MB_ICONERROR | MB_TASKMODAL, IDOK},
        {MB_OKCANCEL, IDCANCEL},
        {MB_YESNO, IDCANCEL},
        {MB_YESNOCANCEL | MB_ICONQUESTION, IDCANCEL},
        {MB_RETRYCANCEL | MB_ICONWARNING, IDCANCEL},
        {MB_ABORTRETRYIGNORE, IDCANCEL},
    };
    for (const auto& c : cases) EXPECT_EQ(c.answer, xredMessageBox(nullptr, L"?", L"", c.type)) << std::hex << c.type;
}

TEST_F(ScriptedUser, TheLogHoldsWhatWasShown) {
    // The handle is non-null but no real window. That is enough to be logged as an owner, yet it
    // cannot serve calls that need an existing window.
    HWND main = xredGetMainWindow();
    ASSERT_TRUE(main);
    EXPECT_FALSE(IsWindow(main)) << "the main window only stands for one";
    xredMessageBox(main, L"Switch units?", L"Lights", MB_YESNOCANCEL | MB_ICONQUESTION);
    CXrStandardTaskDialog::ShowDuplicateNameErrorDialog(main, L"Rename", L"Lamp1");
    CXrStandardTaskDialog::ShowInvalidNameEmptyNameDialog(nullptr, L"Rename", L"A name is needed");
    CXrStandardTaskDialog::ShowInvalidNameUnsupportedCharacters(main, L"Rename", L"No <>");

    // For a task dialog the name is that of the function called and the flags are 0; a message box
    // has an empty name and logs its type. The message box takes its text before its title, the
    // task dialogs the title first.
    const struct {
        const wchar_t* kind;
        const wchar_t* name;
        const wchar_t* title;
        const wchar_t* text;
        unsigned flags;
        bool hasOwner;
    } expected[] = {
        {L"message box", L"", L"Lights", L"Switch units?", MB_YESNOCANCEL | MB_ICONQUESTION, true},
        {L"task dialog", L"ShowDuplicateNameErrorDialog", L"Rename", L"Lamp1", 0, true},
        {L"task dialog", L"ShowInvalidNameEmptyNameDialog", L"Rename", L"A name is needed", 0, false},
        {L"task dialog", L"ShowInvalidNameUnsupportedCharacters", L"Rename", L"No <>", 0, true},
    };
    const auto& log = xruser::log();
    // The sizes must agree before the loop, which indexes both lists by the log's length.
    ASSERT_EQ(std::size(expected), log.size());
    for (size_t i = 0; i < log.size(); ++i) {
        EXPECT_EQ(expected[i].kind, log[i].kind) << i;
        EXPECT_EQ(expected[i].name, log[i].name) << i;
        EXPECT_EQ(expected[i].title, log[i].title) << i;
        EXPECT_EQ(expected[i].text, log[i].text) << i;
        EXPECT_EQ(expected[i].flags, log[i].flags) << i;
        EXPECT_EQ(expected[i].hasOwner, log[i].hasOwner) << i;
    }
}

// Null texts and titles are accepted, and the log reads back as empty strings.
TEST_F(ScriptedUser, MissingTextsAreLoggedEmpty) {
    EXPECT_EQ(IDOK, xredMessageBox(nullptr, nullptr, nullptr, MB_OK));
    EXPECT_EQ(IDOK, CXrStandardTaskDialog::ShowDuplicateNameErrorDialog(nullptr, nullptr, nullptr));
    ASSERT_EQ(2u, xruser::log().size());
    EXPECT_EQ(L"", xruser::log()[0].text);
    EXPECT_EQ(L"", xruser::log()[1].title);
}

}  // namespace
