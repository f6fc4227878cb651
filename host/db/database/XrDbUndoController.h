// The undo controller of one drawing. Edits that belong together are recorded between a group
// begin and a group end so that one undo takes them back together; the controller keeps the
// log of what it was told, which is all the host needs without a real undo file.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "db/xrdb_api.h"

class XRDB_API XrDbUndoController {
public:
    enum RecordMode { kBeginGroup = 8, kEndGroup = 16 };

    // kBeginGroup opens a group named `name`; kEndGroup closes the innermost open one (an end
    // without an open group is logged and changes nothing). Other modes are only logged.
    void undoRecordAction(int mode, const wchar_t* name);

    // Every call in order: the mode and the name given (empty for none).
    const std::vector<std::pair<int, std::wstring>>& actions() const { return actions_; }
    int openGroups() const { return openGroups_; }
    // Forgets the log; groups still open stay open.
    void clearActions();

private:
    std::vector<std::pair<int, std::wstring>> actions_;
    int openGroups_ = 0;
};
