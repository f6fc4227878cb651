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
// Writes on the command line as printf does (wide format); a text ending in a newline ends its
// line. Answers RTNORM (5100), or RTERROR (-5001) for a null format.
XRED_API int xrutPrintf(const wchar_t* format, ...);
// Empties the log and sets the count back to 0.
XRED_API void xredClearCommandLineLog();
