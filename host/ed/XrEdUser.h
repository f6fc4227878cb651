// The scripted user. The host has no display: every message box, dialog and prompt is a
// question written to the user log with its texts and answered from one ordered queue of typed
// answers. A question takes the next answer only when that answer is of a kind it reads; a
// question without a fitting answer gets its safe answer and never blocks.
//
// A mismatching answer stays at the head of the queue: it still answers the next question of
// its kind, so one question the script did not foresee costs one logged mismatch instead of
// putting every later answer out of step.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "ge/XrGeGeometry.h"
#include "xred_api.h"

// What the user does in answer to a question.
struct XrEdAnswer {
    enum Kind { kButton, kValues, kPoint, kKeys, kEnter, kCancel, kDrop };
    Kind kind = kCancel;
    int button = 0;                   // kButton: IDOK, IDCANCEL, IDYES, ... or a task-dialog button id
    std::vector<std::wstring> values; // kValues: the entries, in the dialog's order; "" keeps one
    XrGePoint3d point;                // kPoint
    unsigned keys = 0;                // kKeys: MK_CONTROL, MK_SHIFT held
    int x = 0, y = 0;                 // kDrop: pixels of the view

    static XrEdAnswer Button(int id) { return of(kButton, [&](XrEdAnswer& a) { a.button = id; }); }
    static XrEdAnswer Values(std::vector<std::wstring> entries) {
        return of(kValues, [&](XrEdAnswer& a) { a.values = std::move(entries); });
    }
    static XrEdAnswer Point(const XrGePoint3d& p) { return of(kPoint, [&](XrEdAnswer& a) { a.point = p; }); }
    static XrEdAnswer Keys(unsigned held) { return of(kKeys, [&](XrEdAnswer& a) { a.keys = held; }); }
    static XrEdAnswer Enter() { return of(kEnter, [](XrEdAnswer&) {}); }
    static XrEdAnswer Cancel() { return of(kCancel, [](XrEdAnswer&) {}); }
    static XrEdAnswer Drop(int px, int py) { return of(kDrop, [&](XrEdAnswer& a) { a.x = px, a.y = py; }); }

private:
    template <class Fill>
    static XrEdAnswer of(Kind k, Fill fill) {
        XrEdAnswer a;
        a.kind = k;
        fill(a);
        return a;
    }
};

// The names of the keys a key-state answer holds, as scripts and the log write them ("ctrl+shift").
struct XrEdKeyName {
    unsigned flag;
    const wchar_t* name;
};
inline constexpr XrEdKeyName kXrEdKeyNames[] = {{MK_CONTROL, L"ctrl"}, {MK_SHIFT, L"shift"}};

// How a question got its answer.
enum class XrEdAnswerSource { kScripted, kSafe, kMismatch };

struct XrEdShown {
    std::wstring kind;     // "message box", "task dialog", "dialog", "point", "keys", "drop point"
    std::wstring name;     // the dialog's function, e.g. "ShowDuplicateNameErrorDialog"
    std::wstring title;
    std::wstring text;     // the body, the dialog's values or the prompt
    unsigned flags = 0;    // message box type
    bool hasOwner = false;
    bool hasBase = false;  // a point prompt's base point
    XrGePoint3d base;
    int answer = 0;        // the button answered (0 for questions without buttons)
    std::wstring given;    // the answer given, as xruser::describe writes it
    XrEdAnswerSource source = XrEdAnswerSource::kSafe;
    std::wstring mismatch; // when mismatched: what was asked and what was next in the queue
};

// What a point prompt got.
struct XrEdPointResult {
    enum Status { kPoint, kEnter, kCancel };
    Status status = kCancel;
    XrGePoint3d point;
};

// What a drop prompt got.
struct XrEdDropResult {
    bool dropped = false;  // false: cancelled
    int x = 0, y = 0;
};

namespace xruser {
XRED_API void push(XrEdAnswer answer);
// "button 1", "values \"a\" \"\"", "point (1,2,3)", "keys ctrl", "enter", "cancel", "drop 120,80".
XRED_API std::wstring describe(const XrEdAnswer& answer);
// Forgets every queued answer.
XRED_API void clearAnswers();
XRED_API size_t pendingAnswers();
XRED_API const std::vector<XrEdShown>& log();
XRED_API void clearLog();

// A question answered by a button (message box, task dialog, dialog without values).
XRED_API int askButton(XrEdShown shown, int safeAnswer);
// A dialog that takes values: a values answer accepts it (IDOK) with those entries, a button
// answer presses that button and enters nothing. Safe: IDCANCEL, nothing entered.
XRED_API int askValues(XrEdShown shown, std::vector<std::wstring>& entered);
// A point, a point or Enter, or cancel. `base` is the rubber band's base point when there is one.
XRED_API XrEdPointResult askPoint(const wchar_t* prompt, const XrGePoint3d* base = nullptr);
// The keys held for the question that reads them. Safe: none.
XRED_API unsigned askKeys(const wchar_t* what);
// Where a drag is dropped, in pixels of the view, or cancel.
XRED_API XrEdDropResult askDropPoint(const wchar_t* prompt);
}  // namespace xruser

// The host's main window (a handle standing for it; nothing is ever drawn).
XRED_API HWND xredGetMainWindow();
// A message box: logged and answered as above; only a box with nothing but OK is safely accepted.
XRED_API int xredMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type);

// The host's standard task dialogs for names; each answers IDOK or the scripted answer.
class XRED_API CXrStandardTaskDialog {
public:
    static int ShowDuplicateNameErrorDialog(HWND parent, const wchar_t* title, const wchar_t* name);
    static int ShowInvalidNameEmptyNameDialog(HWND parent, const wchar_t* title, const wchar_t* text);
    static int ShowInvalidNameUnsupportedCharacters(HWND parent, const wchar_t* title, const wchar_t* text);
};
