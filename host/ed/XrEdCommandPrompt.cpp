#include "XrEdCommandPrompt.h"

#include <cstdarg>
#include <cwchar>

#include "db/XrResbuf.h"
#include "ed_boundary.h"

namespace {
struct CommandLine {
    std::vector<std::wstring> lines;
    int prompts = 0;
};
CommandLine& commandLine() {
    static CommandLine line;
    return line;
}
}  // namespace

void xredPostCommandPrompt() {
    xred::guarded(0, [] {
        ++commandLine().prompts;
        commandLine().lines.push_back(L"Command: ");
        return 0;
    });
}

int xrutPrintf(const wchar_t* format, ...) {
    if (!format) return RTERROR;
    wchar_t buffer[2048];
    va_list args;
    va_start(args, format);
    const int n = std::vswprintf(buffer, sizeof buffer / sizeof buffer[0], format, args);
    va_end(args);
    if (n < 0) return RTERROR;
    return xred::guarded(static_cast<int>(RTERROR), [&] {
        std::wstring text(buffer);
        if (!text.empty() && text.back() == L'\n') text.pop_back();
        commandLine().lines.push_back(text);
        return static_cast<int>(RTNORM);
    });
}

int xredPostedPromptCount() { return commandLine().prompts; }

std::vector<std::wstring> xredCommandLineLog() {
    return xred::guarded(std::vector<std::wstring>{}, [] { return commandLine().lines; });
}

void xredClearCommandLineLog() {
    commandLine().lines.clear();
    commandLine().prompts = 0;
}
