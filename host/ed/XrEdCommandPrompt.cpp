#include "XrEdCommandPrompt.h"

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

int xredPostedPromptCount() { return commandLine().prompts; }

std::vector<std::wstring> xredCommandLineLog() {
    return xred::guarded(std::vector<std::wstring>{}, [] { return commandLine().lines; });
}

void xredClearCommandLineLog() {
    commandLine().lines.clear();
    commandLine().prompts = 0;
}
