// The scripted user. Nothing here may reach a real window: the host runs without a display and
// a blocking dialog would hang a test run.
#include "XrEdUser.h"

#include <deque>

#include "ed_boundary.h"

namespace {

struct ScriptedUser {
    std::deque<int> answers;
    std::deque<std::vector<std::wstring>> values;
    std::vector<XrEdShown> shown;
};

ScriptedUser& user() {
    static ScriptedUser instance;
    return instance;
}

// Stands for the main window; never a real handle, never passed to user32.
const HWND kMainWindow = reinterpret_cast<HWND>(0x10001);

std::wstring text(const wchar_t* s) { return s ? s : L""; }

int showTaskDialog(const wchar_t* function, HWND parent, const wchar_t* title, const wchar_t* body) {
    return xred::guarded(int(IDOK), [&] {
        XrEdShown shown;
        shown.kind = L"task dialog";
        shown.name = function;
        shown.title = text(title);
        shown.text = text(body);
        shown.hasOwner = parent != nullptr;
        return xruser::answerFor(std::move(shown), IDOK);
    });
}

}  // namespace

namespace xruser {

void pushAnswer(int answer) {
    xred::guarded(0, [&] {
        user().answers.push_back(answer);
        return 0;
    });
}

void clearAnswers() {
    user().answers.clear();
    user().values.clear();
}

void pushValues(std::vector<std::wstring> values) {
    xred::guarded(0, [&] {
        user().values.push_back(std::move(values));
        return 0;
    });
}

std::vector<std::wstring> takeValues() {
    ScriptedUser& u = user();
    if (u.values.empty()) return {};
    std::vector<std::wstring> next = std::move(u.values.front());
    u.values.pop_front();
    return next;
}

const std::vector<XrEdShown>& log() { return user().shown; }

void clearLog() { user().shown.clear(); }

// A scripted answer is used up even when the entry cannot be logged: the script stays in step.
int answerFor(XrEdShown shown, int safeAnswer) {
    ScriptedUser& u = user();
    int answer = safeAnswer;
    if (!u.answers.empty()) {
        answer = u.answers.front();
        u.answers.pop_front();
    }
    shown.answer = answer;
    xred::guarded(0, [&] {
        u.shown.push_back(std::move(shown));
        return 0;
    });
    return answer;
}

}  // namespace xruser

HWND xredGetMainWindow() { return kMainWindow; }

int xredMessageBox(HWND owner, const wchar_t* body, const wchar_t* caption, UINT type) {
    // Only a box with nothing but OK may be taken as accepted; anything else backs out.
    int safe = (type & MB_TYPEMASK) == MB_OK ? IDOK : IDCANCEL;
    return xred::guarded(safe, [&] {
        XrEdShown shown;
        shown.kind = L"message box";
        shown.title = text(caption);
        shown.text = text(body);
        shown.flags = type;
        shown.hasOwner = owner != nullptr;
        return xruser::answerFor(std::move(shown), safe);
    });
}

int CXrStandardTaskDialog::ShowDuplicateNameErrorDialog(HWND parent, const wchar_t* title, const wchar_t* name) {
    return showTaskDialog(L"ShowDuplicateNameErrorDialog", parent, title, name);
}

int CXrStandardTaskDialog::ShowInvalidNameEmptyNameDialog(HWND parent, const wchar_t* title, const wchar_t* body) {
    return showTaskDialog(L"ShowInvalidNameEmptyNameDialog", parent, title, body);
}

int CXrStandardTaskDialog::ShowInvalidNameUnsupportedCharacters(HWND parent, const wchar_t* title,
                                                                const wchar_t* body) {
    return showTaskDialog(L"ShowInvalidNameUnsupportedCharacters", parent, title, body);
}
