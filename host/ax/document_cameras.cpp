/*
 * A camera and its view are separate objects, so finding one by name takes two steps: name to view
 * id, then view id to the camera that refers to it.
 */
#include "document_cameras.h"

#include "XrAxAutomation.h"
#include "db/cameras/XrDbCamera.h"
#include "db/cameras/XrDbImpCamera.h"
#include "db/cameras/XrDbViewTable.h"
#include "db/cameras/XrDbViewTableRecord.h"
#include "db/database/XrDbDatabase.h"

namespace xrax {

Xr::ErrorStatus addCamera(XrDbDatabase* db, const wchar_t* name, const XrGePoint3d& location,
                          const XrGePoint3d& target, XrDbObjectId& id) {
    if (location.isEqualTo(target)) return Xr::eInvalidInput;  // before the lock is asked for
    XrAxDocLock lock(db->modelSpaceId());
    // Stricter than lockAllowsWrite, which stops only at eLockViolation: any status but eOk ends
    // the call here.
    if (lock.lockStatus() != Xr::eOk) return lock.lockStatus();
    return XrDbImpCamera::addCamera(db, name, location, target, nullptr, id);
}

XrDbObjectId cameraNamed(XrDbDatabase* db, const wchar_t* name) {
    XrDbObjectId view;
    {
        // The inner scope closes the table before any camera is opened; only the id outlives it.
        XrDbObjectPointer<XrDbViewTable> table(xrdbViewTableId(db), XrDb::kForRead);
        if (!table || table->getAt(name, view) != Xr::eOk) return XrDbObjectId();
    }
    for (XrDbObjectId id : db->objectsOfClass(XrDbCamera::desc())) {
        XrDbObjectPointer<XrDbCamera> camera(id, XrDb::kForRead);
        // A camera that cannot be opened is passed over, and the first match wins.
        if (camera && camera->view() == view) return id;
    }
    return XrDbObjectId();
}

}  // namespace xrax
