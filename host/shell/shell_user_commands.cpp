// Shell commands that script the user: queued typed answers and the log of what was asked.
#include "answer_text.h"
#include "ed/XrEdUser.h"
#include "point_text.h"
#include "shell_session.h"

namespace shell {
namespace {

// A source outside the three named values falls through the switch and shows as "?", so the log
// line still prints.
const wchar_t* source_name(XrEdAnswerSource source) {
    switch (source) {
    case XrEdAnswerSource::kScripted: return L"scripted";
    case XrEdAnswerSource::kSafe: return L"safe";
    case XrEdAnswerSource::kMismatch: return L"mismatch";
    }
    return L"?";
}

}  // namespace

// Prints one line for each logged question, adding name, title and base point only where the entry
// has them, with a second line for a mismatch.
bool session::cmd_userlog(const std::vector<std::wstring>&) {
    if (xruser::log().empty()) out_ << L"  (the user was asked nothing)\n";
    for (const XrEdShown& s : xruser::log()) {
        out_ << L"  " << s.kind;
        if (!s.name.empty()) out_ << L" " << s.name;
        out_ << L": \"" << s.text << L"\"";
        if (!s.title.empty()) out_ << L" (title \"" << s.title << L"\")";
        if (s.hasBase) out_ << L" (base " << point_text(s.base) << L")";
        out_ << L" -> " << s.given << L" (" << source_name(s.source) << L")\n";
        if (!s.mismatch.empty()) out_ << L"    mismatch: " << s.mismatch << L"\n";
    }
    // Emptied after printing, so the next call lists just what was asked since this one.
    xruser::clearLog();
    return true;
}

bool session::cmd_answer(const std::vector<std::wstring>& args) {
    XrEdAnswer answer;
    std::wstring why;
    // args[0] is the command's own word, so parsing starts at args[1]. A refused text prints its
    // reason and queues nothing.
    if (!parse_answer({args.begin() + 1, args.end()}, answer, why)) return out_ << L"  " << why << L"\n", false;
    xruser::push(answer);
    out_ << L"  the user will answer " << xruser::describe(answer) << L"\n";
    return true;
}

// The older spelling of "answer values".
bool session::cmd_values(const std::vector<std::wstring>& args) {
    // cmd_answer skips its first word, so "answer" fills that place: arguments "a b" arrive there
    // as {answer, values, a, b}, and parse_answer sees "values a b".
    std::vector<std::wstring> words{L"answer", L"values"};
    words.insert(words.end(), args.begin() + 1, args.end());
    return cmd_answer(words);
}

}  // namespace shell
