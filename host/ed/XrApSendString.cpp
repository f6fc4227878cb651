// Sending strings to documents: the host has no command line to run them on, so each one is
// logged with its flags.
#include <algorithm>

#include "XrApDocument.h"
#include "XrApSentStrings.h"
#include "XrEdCommandStack.h"

namespace {
std::vector<XrApSentString>& sentLog() {
    static std::vector<XrApSentString> log;
    return log;
}
}  // namespace

bool XrApDocument::isQuiescent() const {
    if (!quiescent_) return false;
    // Commands run in the current document.
    return xrCurDoc() != this || xredRunningCommandCount() == 0;
}

Xr::ErrorStatus XrApDocManager::sendStringToExecute(XrApDocument* doc, const wchar_t* text, bool activate,
                                                    bool wrapUpInactiveDoc, bool echoString) {
    if (!doc) return Xr::eNoDocument;
    if (!text) return Xr::eInvalidInput;
    const auto& all = docs_;
    if (std::none_of(all.begin(), all.end(), [&](const auto& d) { return d.get() == doc; })) return Xr::eInvalidInput;
    try {
        sentLog().push_back({doc, doc->title(), text, activate, wrapUpInactiveDoc, echoString});
    } catch (...) {
        return Xr::eOutOfMemory;
    }
    if (activate) current_ = doc;
    return Xr::eOk;
}

std::vector<XrApSentString> xredSentStrings() {
    try {
        return sentLog();
    } catch (...) {
        return {};
    }
}

void xredClearSentStrings() { sentLog().clear(); }
