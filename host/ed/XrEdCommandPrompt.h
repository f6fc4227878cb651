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
