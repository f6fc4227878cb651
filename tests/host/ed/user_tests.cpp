// The scripted user: one queue of typed answers, safe answers, mismatches and the log.
#include <functional>
#include <iterator>

#include "hosted_fixture.h"

namespace {

using ScriptedUser = HostedTest;

TEST_F(ScriptedUser, QueuedAnswersAreUsedInOrderThenSafeOnes) {
    // Message boxes and task dialogs draw from one queue, so these three answers go to the next
    // three questions in the order asked, whichever function asks.
    xruser::push(XrEdAnswer::Button(IDYES));
    xruser::push(XrEdAnswer::Button(IDNO));
    xruser::push(XrEdAnswer::Button(IDRETRY));
    EXPECT_EQ(IDYES, xredMessageBox(nullptr, L"one", L"t", MB_YESNOCANCEL));
    EXPECT_EQ(IDNO, CXrStandardTaskDialog::ShowInvalidNameEmptyNameDialog(nullptr, L"t", L"two"));
    // A box with only an OK button still returns the scripted IDRETRY: a message box does not
    // check the answer against the buttons it shows.
    EXPECT_EQ(IDRETRY, xredMessageBox(nullptr, L"three", L"t", MB_OK));
    // The queue is empty from here on. The yes/no box falls back to IDCANCEL, while the duplicate
    // name dialog falls back to IDOK.
    EXPECT_EQ(IDCANCEL, xredMessageBox(nullptr, L"four", L"t", MB_YESNO));
    EXPECT_EQ(IDOK, CXrStandardTaskDialog::ShowDuplicateNameErrorDialog(nullptr, L"t", L"five"));

    xruser::push(XrEdAnswer::Button(IDYES));
    xruser::clearAnswers();
    EXPECT_EQ(IDOK, xredMessageBox(nullptr, L"six", L"t", MB_OK)) << "cleared answers are not used";

    const auto& log = xruser::log();
    // The indexes below rely on this size; a longer log would run past the arrays of six.
    ASSERT_EQ(6u, log.size());
    const int answers[] = {IDYES, IDNO, IDRETRY, IDCANCEL, IDOK, IDOK};
    const XrEdAnswerSource scripted = XrEdAnswerSource::kScripted, safe = XrEdAnswerSource::kSafe;
    const XrEdAnswerSource sources[] = {scripted, scripted, scripted, safe, safe, safe};
    for (size_t i = 0; i < log.size(); ++i) {
        EXPECT_EQ(answers[i], log[i].answer) << i;
        EXPECT_EQ(L"button " + std::to_wstring(answers[i]), log[i].given) << i;
        EXPECT_EQ(sources[i], log[i].source) << i;
    }
    // The log is cleared apart from the answers, which clearAnswers drops.
    xruser::clearLog();
    EXPECT_TRUE(xruser::log().empty());
}

// Nothing is queued, so each box gives its safe answer. Only the button part of the type decides
// it: icon and modality bits leave IDOK in place for MB_OK. The other button sets give IDCANCEL,
// even MB_YESNO and MB_ABORTRETRYIGNORE, which have no Cancel button.
TEST_F(ScriptedUser, OnlyAnOkBoxIsSafelyAccepted) {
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
    HWND main = xredGetMainWindow();
    ASSERT_TRUE(main);
    EXPECT_FALSE(IsWindow(main)) << "the main window only stands for one";
    xredMessageBox(main, L"Switch units?", L"Lights", MB_YESNOCANCEL | MB_ICONQUESTION);
    CXrStandardTaskDialog::ShowDuplicateNameErrorDialog(main, L"Rename", L"Lamp1");
    CXrStandardTaskDialog::ShowInvalidNameEmptyNameDialog(nullptr, L"Rename", L"A name is needed");
    CXrStandardTaskDialog::ShowInvalidNameUnsupportedCharacters(main, L"Rename", L"No <>");

    // A message box is logged with its flags and an empty name, a task dialog with the name of the
    // called function and flags 0. The third entry was shown with a null owner, so its hasOwner is
    // false.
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
    // Has to stop the test on a difference, since the loop uses the log's size to index expected.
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

// Null titles and texts are accepted and show up in the log as empty strings, and the answers stay
// the safe ones.
TEST_F(ScriptedUser, MissingTextsAreLoggedEmpty) {
    EXPECT_EQ(IDOK, xredMessageBox(nullptr, nullptr, nullptr, MB_OK));
    EXPECT_EQ(IDOK, CXrStandardTaskDialog::ShowDuplicateNameErrorDialog(nullptr, nullptr, nullptr));
    ASSERT_EQ(2u, xruser::log().size());
    EXPECT_EQ(L"", xruser::log()[0].text);
    EXPECT_EQ(L"", xruser::log()[1].title);
}

// Each kind of question, asked once, answered with what it made of the answer.
std::wstring askBox() { return L"button " + std::to_wstring(xredMessageBox(nullptr, L"Replace?", L"t", MB_YESNOCANCEL)); }
std::wstring askTask() {
    return L"button " + std::to_wstring(CXrStandardTaskDialog::ShowDuplicateNameErrorDialog(nullptr, L"t", L"Lamp"));
}
// askValues returns the button and fills entered with the typed values. Each value is printed in
// quotes, so one empty entry reads as \"\" and can be told from no entry at all.
std::wstring askEntries() {
    XrEdShown shown;
    shown.kind = L"dialog";
    shown.name = L"PopupLampIntensityDlg";
    std::vector<std::wstring> entered;
    std::wstring out = L"button " + std::to_wstring(xruser::askValues(shown, entered));
    for (const auto& e : entered) out += L" \"" + e + L"\"";
    return out;
}
std::wstring askPoint() {
    const XrEdPointResult r = xruser::askPoint(L"Target point");
    // Indexed by the status, so the texts must stay in the order of the enumerators: point, enter,
    // cancel.
    const wchar_t* status[] = {L"point", L"enter", L"cancel"};
    std::wstring out = status[r.status];
    // The coordinates are read only for a picked point. Casting to int keeps the text short: 4
    // prints as 4, where a double would give 4.000000.
    if (r.status == XrEdPointResult::kPoint)
        out += L" " + std::to_wstring(int(r.point.x)) + L"," + std::to_wstring(int(r.point.y)) + L"," +
               std::to_wstring(int(r.point.z));
    return out;
}
std::wstring askKeys() { return L"keys " + std::to_wstring(xruser::askKeys(L"copy?")); }
// The pixel position counts only when dropped is set; otherwise the question was backed out of.
std::wstring askDrop() {
    const XrEdDropResult r = xruser::askDropPoint(L"Drop the light");
    return r.dropped ? L"drop " + std::to_wstring(r.x) + L"," + std::to_wstring(r.y) : L"cancel";
}

TEST_F(ScriptedUser, EachQuestionTakesTheKindsOfAnswerItReads) {
    using S = XrEdAnswerSource;
    // An answer of a kind the question can read is consumed and logged as kScripted. One it cannot
    // read stays in the queue, and the question gets its safe answer, logged as kMismatch. So a
    // point queued for a message box gives button 2 with one answer left. A queued cancel is
    // readable by a task dialog, but means its safe OK there, button 1, where a box gives button
    // 2.
    const struct {
        const char* name;
        std::function<std::wstring()> ask;
        std::vector<XrEdAnswer> queued;
        // Button results hold the numeric ids: IDOK is 1, IDCANCEL is 2 and IDNO is 7.
        std::wstring result;
        S source;
        // Answers still queued afterwards. In the case where OK enters nothing, two are queued and
        // the button is taken, so the values remain and this is 1.
        size_t left;
    } cases[] = {
        {"box: button", askBox, {XrEdAnswer::Button(IDNO)}, L"button 7", S::kScripted, 0},
        {"box: cancel backs out", askBox, {XrEdAnswer::Cancel()}, L"button 2", S::kScripted, 0},
        {"box: unanswered", askBox, {}, L"button 2", S::kSafe, 0},
        {"box: point is a mismatch", askBox, {XrEdAnswer::Point({1, 2, 3})}, L"button 2", S::kMismatch, 1},
        {"task dialog: its own button id", askTask, {XrEdAnswer::Button(1001)}, L"button 1001", S::kScripted, 0},
        {"task dialog: cancel is its safe OK", askTask, {XrEdAnswer::Cancel()}, L"button 1", S::kScripted, 0},
        {"task dialog: values are a mismatch", askTask, {XrEdAnswer::Values({L"x"})}, L"button 1", S::kMismatch, 1},
        {"dialog: values accept", askEntries, {XrEdAnswer::Values({L"2", L""})}, L"button 1 \"2\" \"\"", S::kScripted, 0},
        {"dialog: OK enters nothing", askEntries, {XrEdAnswer::Button(IDOK), XrEdAnswer::Values({L"9"})}, L"button 1",
         S::kScripted, 1},
        {"dialog: cancel", askEntries, {XrEdAnswer::Cancel()}, L"button 2", S::kScripted, 0},
        {"dialog: unanswered", askEntries, {}, L"button 2", S::kSafe, 0},
        {"dialog: enter is a mismatch", askEntries, {XrEdAnswer::Enter()}, L"button 2", S::kMismatch, 1},
        {"point: point", askPoint, {XrEdAnswer::Point({4, 5, 6})}, L"point 4,5,6", S::kScripted, 0},
        {"point: enter", askPoint, {XrEdAnswer::Enter()}, L"enter", S::kScripted, 0},
        {"point: cancel", askPoint, {XrEdAnswer::Cancel()}, L"cancel", S::kScripted, 0},
        {"point: unanswered", askPoint, {}, L"cancel", S::kSafe, 0},
        {"point: button is a mismatch", askPoint, {XrEdAnswer::Button(IDOK)}, L"cancel", S::kMismatch, 1},
        {"keys: ctrl", askKeys, {XrEdAnswer::Keys(MK_CONTROL)}, L"keys 8", S::kScripted, 0},
        {"keys: unanswered, none held", askKeys, {}, L"keys 0", S::kSafe, 0},
        {"keys: cancel is a mismatch", askKeys, {XrEdAnswer::Cancel()}, L"keys 0", S::kMismatch, 1},
        {"drop: pixels", askDrop, {XrEdAnswer::Drop(120, 80)}, L"drop 120,80", S::kScripted, 0},
        {"drop: cancel", askDrop, {XrEdAnswer::Cancel()}, L"cancel", S::kScripted, 0},
        {"drop: keys are a mismatch", askDrop, {XrEdAnswer::Keys(MK_SHIFT)}, L"cancel", S::kMismatch, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Needed in each round, because a mismatch leaves its answer queued and it would reach the
        // next case. The log is emptied too, so that it holds exactly one entry after the
        // question.
        xruser::clearAnswers();
        xruser::clearLog();
        for (const auto& a : c.queued) xruser::push(a);
        EXPECT_EQ(c.result, c.ask());
        ASSERT_EQ(1u, xruser::log().size());
        EXPECT_EQ(c.source, xruser::log()[0].source);
        // The mismatch text is filled in exactly when the source is kMismatch.
        EXPECT_EQ(c.source == S::kMismatch, !xruser::log()[0].mismatch.empty());
        EXPECT_EQ(c.left, xruser::pendingAnswers());
    }
}

TEST_F(ScriptedUser, AMismatchSaysWhatWasAskedAndWaitsForItsOwnQuestion) {
    // The queue holds a point, then a button. The first box cannot read the point, answers
    // IDCANCEL and leaves it at the front. The point question then takes it, and the second box
    // gets IDYES. Had the first box thrown the point away, the point question would have met the
    // button instead.
    xruser::push(XrEdAnswer::Point({1, 2, 3}));
    xruser::push(XrEdAnswer::Button(IDYES));
    EXPECT_EQ(IDCANCEL, xredMessageBox(nullptr, L"Replace?", L"Lights", MB_YESNO));
    // The base point is optional and passed by address. Its z of 1 differs from the picked point's
    // 3, so the log check below can tell the two apart.
    const XrGePoint3d base(0, 0, 1);
    const XrEdPointResult picked = xruser::askPoint(L"Target point", &base);
    EXPECT_EQ(XrEdPointResult::kPoint, picked.status);
    EXPECT_EQ(2.0, picked.point.y);
    EXPECT_EQ(IDYES, xredMessageBox(nullptr, L"Replace?", L"Lights", MB_YESNO)) << "the queue is in step again";

    const auto& log = xruser::log();
    ASSERT_EQ(3u, log.size());
    EXPECT_EQ(XrEdAnswerSource::kMismatch, log[0].source);
    // The wording is compared exactly: the kind that was asked, then the waiting answer in the
    // form that describe gives.
    EXPECT_EQ(L"asked message box, next in the queue: point (1,2,3)", log[0].mismatch);
    EXPECT_EQ(L"button 2", log[0].given);
    EXPECT_EQ(L"point", log[1].kind);
    EXPECT_EQ(L"Target point", log[1].text);
    EXPECT_TRUE(log[1].hasBase);
    EXPECT_EQ(1.0, log[1].base.z);
    EXPECT_EQ(L"point (1,2,3)", log[1].given);
    EXPECT_EQ(XrEdAnswerSource::kScripted, log[2].source);
}

TEST_F(ScriptedUser, AnswersAreWrittenAsScriptsWriteThem) {
    // The written forms to keep: numbers carry no trailing zeros, as in 1.5 and -2; values are
    // quoted so that an empty one stays visible; held keys are joined with a plus sign, and a mask
    // of 0 is spelled none.
    const struct {
        XrEdAnswer answer;
        const wchar_t* text;
    } cases[] = {
        {XrEdAnswer::Button(6), L"button 6"},
        {XrEdAnswer::Values({L"a", L""}), L"values \"a\" \"\""},
        {XrEdAnswer::Point({1.5, -2, 0}), L"point (1.5,-2,0)"},
        {XrEdAnswer::Keys(MK_CONTROL | MK_SHIFT), L"keys ctrl+shift"},
        {XrEdAnswer::Keys(0), L"keys none"},
        {XrEdAnswer::Enter(), L"enter"},
        {XrEdAnswer::Cancel(), L"cancel"},
        {XrEdAnswer::Drop(120, 80), L"drop 120,80"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.text, xruser::describe(c.answer));
}

}  // namespace
