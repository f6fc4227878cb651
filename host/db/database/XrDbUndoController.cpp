#include "XrDbUndoController.h"

void XrDbUndoController::undoRecordAction(int mode, const wchar_t* name) {
    try {
        actions_.emplace_back(mode, name ? name : L"");
    } catch (...) {
        // The log is a record only: losing an entry must not lose the group count.
    }
    if (mode == kBeginGroup) ++openGroups_;
    if (mode == kEndGroup && openGroups_ > 0) --openGroups_;
}

void XrDbUndoController::clearActions() { actions_.clear(); }
