// The scripted user. The host has no display: every message box, task dialog and prompt is
// written to the user log with its texts and answered from a queue of scripted answers. An
// interaction without a queued answer gets the safe answer (IDOK for a box with only an OK
// button, IDCANCEL otherwise) and never blocks.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "xred_api.h"

struct XrEdShown {
    std::wstring kind;     // "message box", "task dialog", ...
    std::wstring name;     // the dialog's function, e.g. "ShowDuplicateNameErrorDialog"
    std::wstring title;
    std::wstring text;
    unsigned flags = 0;    // message box type
    bool hasOwner = false;
    int answer = 0;
};

namespace xruser {
XRED_API void pushAnswer(int answer);
// Forgets the scripted answers and the scripted values.
XRED_API void clearAnswers();
// What the user enters in the next accepted dialog that takes values: one set per dialog, in
// the dialog's own order; an empty text keeps the value the dialog showed.
XRED_API void pushValues(std::vector<std::wstring> values);
// The next queued set, or an empty one when none is queued (the dialog keeps what it showed).
XRED_API std::vector<std::wstring> takeValues();
XRED_API const std::vector<XrEdShown>& log();
XRED_API void clearLog();
// The answer for the interaction being shown: the next scripted one or `safeAnswer`.
XRED_API int answerFor(XrEdShown shown, int safeAnswer);
}  // namespace xruser

// The host's main window (a handle standing for it; nothing is ever drawn).
XRED_API HWND xredGetMainWindow();
// A message box: logged and answered as above.
XRED_API int xredMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type);

// The host's standard task dialogs for names; each answers IDOK or the scripted answer.
class XRED_API CXrStandardTaskDialog {
public:
    static int ShowDuplicateNameErrorDialog(HWND parent, const wchar_t* title, const wchar_t* name);
    static int ShowInvalidNameEmptyNameDialog(HWND parent, const wchar_t* title, const wchar_t* text);
    static int ShowInvalidNameUnsupportedCharacters(HWND parent, const wchar_t* title, const wchar_t* text);
};
