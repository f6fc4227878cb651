// The host's command line. There is no window: what it would show is kept as lines, for the
// shell and tests to read.
#pragma once
#include <string>
#include <vector>

#include "xred_api.h"

// Shows the command prompt again (after a command a tool started from outside the command line):
// appends the prompt line "Command: " and counts the call.
XRED_API void xredPostCommandPrompt();
XRED_API int xredPostedPromptCount();
// The lines written to the command line, oldest first.
XRED_API std::vector<std::wstring> xredCommandLineLog();
// Empties the log and sets the count back to 0.
XRED_API void xredClearCommandLineLog();

// Writes formatted text on the command line (wide printf formats; use %ls for wide strings).
// Each "\n" starts a new line; text without one goes on the line last written. Answers the
// number of characters written, or -1 for a null or unusable format.
XRED_API int xrutPrintf(const wchar_t* format, ...);

// The hook through which the host's floating windows (palettes) are told of the drawing's
// focus. Each disable must be matched by an enable: the hook works again once every disable
// was; an enable without a disable changes nothing.
XRED_API void EnableFloatingWindowsHook(bool enable);
// Disables not yet matched by an enable (0: the hook works).
XRED_API int xredFloatingWindowsHookDisables();
