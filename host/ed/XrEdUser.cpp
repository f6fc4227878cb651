// The scripted user. Nothing here may reach a real window: the host runs without a display and
// a blocking dialog would hang a test run.
#include "XrEdUser.h"

#include <cwchar>
#include <deque>

#include "ed_boundary.h"

namespace {

// The two members live independently: clearing the log leaves queued answers alone, and clearing
// the answers leaves the log alone.
struct ScriptedUser {
    std::deque<XrEdAnswer> queue;
    std::vector<XrEdShown> shown;
};

// Built on first use and shared by every function here, so answers pushed by one caller are
// consumed by whichever question comes next. No lock guards it.
ScriptedUser& user() {
    static ScriptedUser instance;
    return instance;
}

// Stands for the main window; never a real handle, never passed to user32.
const HWND kMainWindow = reinterpret_cast<HWND>(0x10001);

// Building a std::wstring from a null pointer is undefined, so a null text is logged as an empty
// one.
std::wstring text(const wchar_t* s) { return s ? s : L""; }

// Turns a kind into a one-bit mask so that one row of kReads can hold several kinds; kPoint,
// enumerator 2, becomes 4.
constexpr unsigned bit(XrEdAnswer::Kind k) { return 1u << k; }

// The kinds of answer each kind of question reads; anything else at the head is a mismatch.
enum Question { kButtonQuestion, kValuesQuestion, kPointQuestion, kKeysQuestion, kDropQuestion };
// Indexed by Question, so the rows must keep that enum's order. The button row is 1 | 32 = 33; a
// values answer has bit 2, and 33 & 2 is 0, so it is a mismatch there.
constexpr unsigned kReads[] = {
    /* button */ bit(XrEdAnswer::kButton) | bit(XrEdAnswer::kCancel),
    /* values */ bit(XrEdAnswer::kValues) | bit(XrEdAnswer::kButton) | bit(XrEdAnswer::kCancel),
    /* point  */ bit(XrEdAnswer::kPoint) | bit(XrEdAnswer::kEnter) | bit(XrEdAnswer::kCancel),
    /* keys   */ bit(XrEdAnswer::kKeys),
    /* drop   */ bit(XrEdAnswer::kDrop) | bit(XrEdAnswer::kCancel),
};

// %g keeps six significant digits, so 1234567 is written as 1.23457e+06. This affects only the log
// text; the answer itself keeps its full value.
std::wstring number(double v) {
    wchar_t buffer[32];
    swprintf(buffer, 32, L"%g", v);
    return buffer;
}

std::wstring point_text(const XrGePoint3d& p) {
    return L"(" + number(p.x) + L"," + number(p.y) + L"," + number(p.z) + L")";
}

// The names follow the order of kXrEdKeyNames, whatever order the flags were combined in: MK_SHIFT
// | MK_CONTROL gives "ctrl+shift". A flag without an entry in that table is left out of the text.
std::wstring keys_text(unsigned keys) {
    std::wstring out;
    for (const XrEdKeyName& k : kXrEdKeyNames)
        if (keys & k.flag) out += (out.empty() ? L"" : L"+") + std::wstring(k.name);
    return out.empty() ? L"none" : out;
}

// The next answer when `question` reads its kind, else `safe`; the entry says which it was.
// A mismatching answer is left queued for the next question of its kind.
XrEdAnswer next_answer(Question question, XrEdAnswer safe, XrEdShown& shown) {
    std::deque<XrEdAnswer>& queue = user().queue;
    if (queue.empty()) {
        shown.source = XrEdAnswerSource::kSafe;
        return safe;
    }
    // Only the head is examined. A fitting answer further back is not searched for, because that
    // would break the script's order.
    if (kReads[question] & bit(queue.front().kind)) {
        // The answer is moved out before pop_front destroys the element it came from.
        XrEdAnswer next = std::move(queue.front());
        queue.pop_front();
        shown.source = XrEdAnswerSource::kScripted;
        return next;
    }
    // With button 1 at the head, a point prompt logs "asked point GetPoint, next in the queue:
    // button 1". Questions without a name, such as message boxes, show just their kind.
    shown.source = XrEdAnswerSource::kMismatch;
    shown.mismatch = L"asked " + shown.kind + (shown.name.empty() ? L"" : L" " + shown.name) +
                     L", next in the queue: " + xruser::describe(queue.front());
    return safe;
}

// Logging may fail without changing the answer already taken: the script stays in step.
void record(XrEdShown& shown, const XrEdAnswer& given) {
    xred::guarded(0, [&] {
        // The answer is described before the entry is moved into the log. After this call the
        // caller's `shown` has been moved from and must not be read.
        shown.given = xruser::describe(given);
        user().shown.push_back(std::move(shown));
        return 0;
    });
}

// Shared by the three standard name dialogs. `function` must not be null, since it is assigned
// straight to a string; the callers pass literals. IDOK is the safe answer, so an unscripted
// dialog counts as acknowledged.
int showTaskDialog(const wchar_t* function, HWND parent, const wchar_t* title, const wchar_t* body) {
    return xred::guarded(int(IDOK), [&] {
        XrEdShown shown;
        shown.kind = L"task dialog";
        shown.name = function;
        shown.title = text(title);
        shown.text = text(body);
        shown.hasOwner = parent != nullptr;
        return xruser::askButton(std::move(shown), IDOK);
    });
}

}  // namespace

namespace xruser {

void push(XrEdAnswer answer) {
    xred::guarded(0, [&] {
        user().queue.push_back(std::move(answer));
        return 0;
    });
}

// Used both for the answer given and for the one left waiting after a mismatch. Values are quoted
// so that an empty entry stays visible, but quotes inside an entry are not escaped.
std::wstring describe(const XrEdAnswer& a) {
    switch (a.kind) {
    case XrEdAnswer::kButton: return L"button " + std::to_wstring(a.button);
    case XrEdAnswer::kValues: {
        std::wstring out = L"values";
        for (const std::wstring& v : a.values) out += L" \"" + v + L"\"";
        return out;
    }
    case XrEdAnswer::kPoint: return L"point " + point_text(a.point);
    case XrEdAnswer::kKeys: return L"keys " + keys_text(a.keys);
    case XrEdAnswer::kEnter: return L"enter";
    case XrEdAnswer::kCancel: return L"cancel";
    case XrEdAnswer::kDrop: return L"drop " + std::to_wstring(a.x) + L"," + std::to_wstring(a.y);
    }
    return L"?";
}

void clearAnswers() { user().queue.clear(); }

// Counts mismatched answers too, as they stay queued; a non-zero count after a run means part of
// the script was not consumed.
size_t pendingAnswers() { return user().queue.size(); }

// Refers to the live log, not a snapshot: a later question may reallocate the vector, and clearLog
// empties it, so references to entries must not be kept across either.
const std::vector<XrEdShown>& log() { return user().shown; }

void clearLog() { user().shown.clear(); }

// Cancel backs out of a button question, which is what its safe answer does.
int askButton(XrEdShown shown, int safeAnswer) {
    return xred::guarded(safeAnswer, [&] {
        const XrEdAnswer given = next_answer(kButtonQuestion, XrEdAnswer::Button(safeAnswer), shown);
        shown.answer = given.kind == XrEdAnswer::kButton ? given.button : safeAnswer;
        // Kept in a local because record moves `shown` away before the return.
        const int answer = shown.answer;
        record(shown, given);
        return answer;
    });
}

int askValues(XrEdShown shown, std::vector<std::wstring>& entered) {
    // Cleared ahead of everything else, so entries from an earlier call cannot survive a cancel, a
    // button answer or a failure.
    entered.clear();
    return xred::guarded(int(IDCANCEL), [&] {
        const XrEdAnswer given = next_answer(kValuesQuestion, XrEdAnswer::Cancel(), shown);
        int answer = IDCANCEL;
        if (given.kind == XrEdAnswer::kValues) {
            answer = IDOK;
            entered = given.values;
        } else if (given.kind == XrEdAnswer::kButton) {
            // The scripted button is passed on as it is, so a scripted IDOK accepts the dialog
            // with `entered` empty.
            answer = given.button;
        }
        shown.answer = answer;
        record(shown, given);
        return answer;
    });
}

// The result starts as cancelled, so a cancel answer and the safe answer need no branch of their
// own; the log entry's source tells them apart. The entry's `answer` stays 0, as there is no
// button.
XrEdPointResult askPoint(const wchar_t* prompt, const XrGePoint3d* base) {
    return xred::guarded(XrEdPointResult{}, [&] {
        XrEdShown shown;
        shown.kind = L"point";
        shown.name = L"GetPoint";
        shown.text = text(prompt);
        shown.hasBase = base != nullptr;
        if (base) shown.base = *base;
        const XrEdAnswer given = next_answer(kPointQuestion, XrEdAnswer::Cancel(), shown);
        XrEdPointResult result;
        if (given.kind == XrEdAnswer::kPoint) {
            result.status = XrEdPointResult::kPoint;
            result.point = given.point;
        } else if (given.kind == XrEdAnswer::kEnter) {
            result.status = XrEdPointResult::kEnter;
        }
        record(shown, given);
        return result;
    });
}

// Cancel is not a kind this question reads: a queued cancel is logged as a mismatch, stays at the
// head, and the result is no keys held.
unsigned askKeys(const wchar_t* what) {
    return xred::guarded(0u, [&] {
        XrEdShown shown;
        shown.kind = L"keys";
        shown.name = L"GetKeyState";
        shown.text = text(what);
        const XrEdAnswer given = next_answer(kKeysQuestion, XrEdAnswer::Keys(0), shown);
        record(shown, given);
        return given.keys;
    });
}

XrEdDropResult askDropPoint(const wchar_t* prompt) {
    return xred::guarded(XrEdDropResult{}, [&] {
        XrEdShown shown;
        shown.kind = L"drop point";
        shown.name = L"Drop";
        shown.text = text(prompt);
        const XrEdAnswer given = next_answer(kDropQuestion, XrEdAnswer::Cancel(), shown);
        XrEdDropResult result;
        // A scripted drop at 120,80 gives {true, 120, 80}. Otherwise `dropped` stays false and the
        // zero coordinates mean nothing.
        if (given.kind == XrEdAnswer::kDrop) result = {true, given.x, given.y};
        record(shown, given);
        return result;
    });
}

}  // namespace xruser

HWND xredGetMainWindow() { return kMainWindow; }

// Masking with MB_TYPEMASK drops the icon and default-button bits before the comparison, so MB_OK
// | MB_ICONWARNING still counts as a plain OK box.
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
        return xruser::askButton(std::move(shown), safe);
    });
}

// The duplicate name itself becomes the logged body text; the other two dialogs log a body
// supplied by the caller.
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
