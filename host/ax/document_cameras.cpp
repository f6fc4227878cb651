/*
 * Makes and finds cameras that go by the name of their view. addCamera builds the camera under the
 * document lock, fills in its view and appends it to model space, giving up ownership only at the
 * end. cameraNamed goes from the name to a view and from the view to the camera that uses it.
 */
#include "document_cameras.h"

#include <memory>

#include "XrAxAutomation.h"
#include "db/XrDbCamera.h"
#include "db/XrDbDatabase.h"
#include "db/XrDbImpCamera.h"
#include "db/XrDbViewTable.h"
#include "db/XrDbViewTableRecord.h"

namespace xrax {

Xr::ErrorStatus addCamera(XrDbDatabase* db, const wchar_t* name, const XrGePoint3d& location,
                          const XrGePoint3d& target, XrDbObjectId& id) {
    // A camera on its target would have a view direction of zero length.
    if (location.isEqualTo(target)) return Xr::eInvalidInput;
    XrAxDocLock lock(db->modelSpaceId());
    if (lock.lockStatus() != Xr::eOk) return lock.lockStatus();
    std::unique_ptr<XrDbCamera> camera(new XrDbCamera);
    if (Xr::ErrorStatus es = camera->setDatabaseDefaults(db); es != Xr::eOk) return es;
    {
        XrDbObjectPointer<XrDbViewTableRecord> view(camera->view(), XrDb::kForWrite);
        if (!view) return view.openStatus();
        if (name && *name)
            if (Xr::ErrorStatus es = view->setName(name); es != Xr::eOk) return es;
        if (Xr::ErrorStatus es = view->setTarget(target); es != Xr::eOk) return es;
        // The direction runs from the target to the camera: location (0,0,10) and target (0,0,0)
        // give (0,0,10). The frame is fitted after target and direction are set.
        if (Xr::ErrorStatus es = view->setViewDirection(location - target); es != Xr::eOk) return es;
        XrDbImpCamera::fitFrame(view.get());
    }
    XrDbObjectPointer<XrDbBlockTableRecord> modelSpace(db->modelSpaceId(), XrDb::kForWrite);
    if (!modelSpace) return modelSpace.openStatus();
    if (Xr::ErrorStatus es = XrDbImpCamera::appendCamera(camera.get(), modelSpace.get(), &id); es != Xr::eOk) return es;
    camera.release();  // the drawing's now
    return Xr::eOk;
}

XrDbObjectId cameraNamed(XrDbDatabase* db, const wchar_t* name) {
    XrDbObjectId view;
    {
        XrDbObjectPointer<XrDbViewTable> table(xrdbViewTableId(db), XrDb::kForRead);
        if (!table || table->getAt(name, view) != Xr::eOk) return XrDbObjectId();
    }
    // Cameras are compared by view id; one that cannot be opened is passed over.
    for (XrDbObjectId id : db->objectsOfClass(XrDbCamera::desc())) {
        XrDbObjectPointer<XrDbCamera> camera(id, XrDb::kForRead);
        if (camera && camera->view() == view) return id;
    }
    return XrDbObjectId();
}

}  // namespace xrax
