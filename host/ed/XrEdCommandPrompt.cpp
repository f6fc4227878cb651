/*
 * Keeps the command line in memory as a list of entries shared by the whole process. Printed text
 * is formatted first and then split at newlines; a flag carried between calls decides whether the
 * next piece extends the last entry or starts a new one. Posting a prompt adds a closed entry and
 * raises a counter, and clearing resets entries, counter and flag together. The count of floating
 * window disables is separate state that clearing leaves alone.
 */
#include "XrEdCommandPrompt.h"

#include <cstdarg>
#include <cwchar>
#include <stdexcept>

#include "db/xdata/XrResbuf.h"
#include "ed_boundary.h"

namespace {
struct CommandLine {
    std::vector<std::wstring> lines;
    int prompts = 0;
    bool lineOpen = false;  // the last line was written without its end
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
        commandLine().lineOpen = false;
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
    commandLine().lineOpen = false;
}

namespace {

int g_hookDisables = 0;

std::wstring format(const wchar_t* fmt, va_list args) {
    std::vector<wchar_t> buffer(256);
    for (;;) {
        va_list copy;
        // vswprintf uses up the list it is given, so each try needs a fresh copy.
        va_copy(copy, args);
        const int n = std::vswprintf(buffer.data(), buffer.size(), fmt, copy);
        va_end(copy);
        if (n >= 0 && static_cast<size_t>(n) < buffer.size()) return std::wstring(buffer.data(), static_cast<size_t>(n));
        // A short buffer answers either the length wanted or -1 (as a bad format does): grow to
        // a limit.
        const size_t wanted = n >= 0 ? static_cast<size_t>(n) + 1 : buffer.size() * 4;
        // After repeated -1 answers the size grows 256, 1024, 4096 and so on to 1048576, which is
        // still tried; the next step throws, which ends the loop.
        if (wanted > (1u << 20)) throw std::runtime_error("format");
        buffer.resize(wanted);
    }
}

// Writing "ab" and then "c\nd" leaves "abc" and "d", with "d" still open. Empty pieces add no
// entry, so blank lines are not kept.
void write(const std::wstring& text) {
    CommandLine& line = commandLine();
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = text.find(L'\n', start);
        const std::wstring piece = text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
        if (!piece.empty()) {
            if (line.lineOpen && !line.lines.empty()) line.lines.back() += piece;
            else line.lines.push_back(piece);
            line.lineOpen = true;
        }
        if (end == std::wstring::npos) break;
        line.lineOpen = false;
        start = end + 1;
    }
}

}  // namespace

int xrutPrintf(const wchar_t* fmt, ...) {
    if (!fmt) return -1;
    va_list args;
    va_start(args, fmt);
    int written = -1;
    try {
        const std::wstring text = format(fmt, args);
        write(text);
        written = static_cast<int>(text.size());
    } catch (...) {
        written = -1;
    }
    va_end(args);
    return written;
}

void EnableFloatingWindowsHook(bool enable) {
    // Disables nest: two need two enables to return to 0, and an enable at 0 is ignored.
    if (!enable) ++g_hookDisables;
    else if (g_hookDisables > 0) --g_hookDisables;
}

int xredFloatingWindowsHookDisables() { return g_hookDisables; }
