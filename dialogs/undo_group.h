// One undo group of the current drawing around the writes of an accepted dialog, so that one
// undo takes back the whole edit. Only writes to lights are grouped; tools are not in a drawing.
#pragma once
#include "db/database/XrDbUndoController.h"
#include "dialog_selection.h"

class undo_group {
public:
    // Begins the group when there is a current document with a database and an undo
    // controller; otherwise the writes go without a group.
    explicit undo_group(selection_kind kind);
    ~undo_group();
    undo_group(const undo_group&) = delete;
    undo_group& operator=(const undo_group&) = delete;

private:
    XrDbUndoController* controller_ = nullptr;
};

// The group's name (camera resource text 2287), loaded at its first use and kept.
const std::wstring& undo_group_name();
