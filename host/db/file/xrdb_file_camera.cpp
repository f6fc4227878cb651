// Cameras in drawing files: the entity's properties, then the view. A camera in the view table
// names its record by handle; one that still holds its view (never appended as a camera) keeps
// it inline.
#include <memory>

#include "db/cameras/XrDbCamera.h"
#include "db/cameras/XrDbViewTableRecord.h"
#include "xrdb_file_fields.h"
#include "xrdb_file_kinds.h"

namespace {

void writeCamera(const XrDbObject& obj, XrDbFileWriter& out) {
    const auto& camera = static_cast<const XrDbCamera&>(obj);
    xrdbWriteEntity(out, camera);
    out.boolean(camera.holdsView());
    if (!camera.holdsView()) {
        out.u64(camera.view().handle());
        return;
    }
    XrDbObjectPointer<XrDbViewTableRecord> held(camera.view(), XrDb::kForNotify);
    // A held record is always there to open; the default view stands in should it not be.
    if (held)
        xrdbWriteView(out, *held.get());
    else
        xrdbWriteView(out, XrDbViewTableRecord());
}

XrDbObject* readCamera(XrDbFileReader& in, std::vector<std::uint64_t>& refs) {
    std::unique_ptr<XrDbCamera> camera(new XrDbCamera);
    bool holds;
    if (!xrdbReadEntity(in, *camera) || !in.boolean(holds)) return nullptr;
    if (holds) {
        std::unique_ptr<XrDbViewTableRecord> record(new XrDbViewTableRecord);
        if (!xrdbReadView(in, *record) || camera->holdView(record.get()) != Xr::eOk) return nullptr;
        record.release();
        return camera.release();
    }
    std::uint64_t view;
    if (!in.u64(view)) return nullptr;
    refs.push_back(view);
    return camera.release();
}

// The handle, when there is one, names a view record (0: a camera between views).
Xr::ErrorStatus linkCamera(XrDbObject& obj, const std::vector<XrDbObjectId>& ids) {
    auto& camera = static_cast<XrDbCamera&>(obj);
    if (ids.empty()) return Xr::eOk;  // it holds its view
    if (!ids[0].isNull()) {
        XrDbObject* target = nullptr;
        if (xrdbOpenObject(target, ids[0], XrDb::kForNotify, true) != Xr::eOk) return Xr::eFileContents;
        const bool fits = target->isA() == XrDbViewTableRecord::desc();
        target->close();
        if (!fits) return Xr::eFileContents;
    }
    delete camera.takeHeldView();
    camera.setView(ids[0]);
    return Xr::eOk;
}

}  // namespace

extern const XrDbFileKind xrdbFileCameraKind = {L"XrDbCamera", &XrDbCamera::desc, writeCamera, readCamera, linkCamera};
