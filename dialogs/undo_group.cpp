/*
 * Opens the group in the constructor and closes it in the destructor, so it also ends on an early
 * return or an exception. The stored controller records that a group was begun.
 */
#include "undo_group.h"

#include "ed/XrApDocument.h"
#include "common/string_ids.h"
#include "common/camera_resources.h"

const std::wstring& undo_group_name() {
    static const std::wstring name = [] {
        camera_resources_scope scope;
        return camera_resources_scope::text(strings::camera::kLightDialogUndoGroup).str();
    }();
    return name;
}

undo_group::undo_group(selection_kind kind) {
    if (kind != selection_kind::lights) return;
    XrApDocument* doc = xrDocManager()->curDocument();
    XrDbDatabase* db = doc ? doc->database() : nullptr;
    XrDbUndoController* controller = db ? db->undoController() : nullptr;
    if (!controller) return;
    controller->undoRecordAction(XrDbUndoController::kBeginGroup, undo_group_name().c_str());
    // Stored only after the begin call, so the destructor never ends a group that was not started.
    controller_ = controller;
}

undo_group::~undo_group() {
    if (controller_) controller_->undoRecordAction(XrDbUndoController::kEndGroup, nullptr);
}
