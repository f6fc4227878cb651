/*
 * Copies the view values of the camera selected last into the tool's settings. The last id of the
 * current selection set is opened for read as a camera, and the view record that camera names
 * supplies the values.
 */
#include "selected_camera.h"

#include <vector>

#include "db/cameras/XrDbCamera.h"
#include "db/cameras/XrDbViewTableRecord.h"
#include "db/objects/XrDbObject.h"
#include "ed/XrApDocument.h"

namespace selected_camera {

bool last_selected(XrDbObjectId& id) {
    std::vector<XrDbObjectId> ids;
    // A failed query and an empty set answer alike, with id untouched. The empty test must precede
    // back(), which is undefined on an empty vector.
    if (xredGetCurrentSelectionSet(ids) != Xr::eOk || ids.empty()) return false;
    id = ids.back();
    return true;
}

bool is_camera() {
    XrDbObjectId id;
    if (!last_selected(id)) return false;
    XrDbObjectPointer<XrDbCamera> camera(id, XrDb::kForRead);
    return static_cast<bool>(camera);
}

HRESULT read(camera_tool_settings& settings) {
    XrDbObjectId id;
    if (!last_selected(id)) return E_FAIL;
    XrDbObjectPointer<XrDbCamera> camera(id, XrDb::kForRead);
    if (!camera) return E_ACCESSDENIED;
    XrDbObjectPointer<XrDbViewTableRecord> view(camera->view(), XrDb::kForRead);
    // Without its view the camera has no values to give: the tool keeps its own.
    if (!view) return E_FAIL;
    // Assigning starts only after both opens succeeded, so the settings are never half filled.
    settings.lens_length = view->lensLength();
    settings.roll_angle = view->viewTwist();
    settings.plottable = view->isCameraPlottable();
    settings.front_plane = view->frontClipDistance();
    settings.back_plane = view->backClipDistance();
    settings.front_clip = view->frontClipEnabled();
    settings.back_clip = view->backClipEnabled();
    return S_OK;
}

}  // namespace selected_camera
