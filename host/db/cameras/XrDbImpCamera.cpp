/*
 * Edits a view record so that width = distance * film width / lens keeps holding, with the ratio
 * of width to height kept. Moving the eye or target, or changing the lens, refits the frame;
 * setting the frame works out the lens instead. The rest puts a camera into a drawing: addCamera
 * makes and aims one, then appendCamera moves its held record into the view table before the
 * entity joins its block, and takes the record out of use again if that last step fails.
 */
#include "XrDbImpCamera.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "XrDbCamera.h"
#include "XrDbViewTable.h"
#include "XrDbViewTableRecord.h"
#include "db/database/XrDbDatabase.h"

namespace {

bool isPositive(double v) { return v > 0.0 && std::isfinite(v); }

double aspectOf(const XrDbViewTableRecord* record) { return record->width() / record->height(); }

// Lens length for the frame width `width` at `distance`.
double lensFor(double distance, double width) { return distance * XrDbImpCamera::kFilmWidth / width; }

// The eye moves, or the target: the lens stays and the frame follows the distance.
Xr::ErrorStatus aim(XrDbViewTableRecord* record, const XrGePoint3d& target, const XrGePoint3d& eye) {
    if (!record) return Xr::eInvalidInput;
    if (eye.isEqualTo(target)) return Xr::eInvalidInput;
    XrDbViewTableRecord probe;  // checks both values before either is kept
    if (probe.setTarget(target) != Xr::eOk || probe.setViewDirection(eye - target) != Xr::eOk) return Xr::eInvalidInput;
    if (Xr::ErrorStatus es = record->setTarget(target); es != Xr::eOk) return es;
    // The probe has already accepted this same direction, so the result is not looked at again.
    record->setViewDirection(eye - target);
    XrDbImpCamera::fitFrame(record);
    return Xr::eOk;
}

// The frame of `width` with the ratio kept, and the lens that gives it at the record's distance.
Xr::ErrorStatus setFrameWidth(XrDbViewTableRecord* record, double width) {
    // The ratio is read before either side changes: a 40 by 20 frame set to width 60 gets height
    // 30, and the lens falls to two thirds of what fitted the old frame.
    const double height = width / aspectOf(record);
    const double lens = lensFor(record->viewDirection().length(), width);
    if (!isPositive(height) || !isPositive(lens)) return Xr::eInvalidInput;
    if (Xr::ErrorStatus es = record->setWidth(width); es != Xr::eOk) return es;
    record->setHeight(height);
    record->setLensLength(lens);
    return Xr::eOk;
}

// The first "CameraN" the table does not hold.
std::wstring freeCameraName(const XrDbViewTable* table) {
    // The lowest free number wins: with Camera1 and Camera3 in the table the answer is Camera2.
    for (unsigned n = 1;; ++n) {
        std::wstring name = L"Camera" + std::to_wstring(n);
        if (!table->has(name.c_str())) return name;
    }
}

}  // namespace

void XrDbImpCamera::fitFrame(XrDbViewTableRecord* record) {
    // Taken before setWidth changes the ratio. At an unchanged distance, twice the lens length
    // halves both width and height.
    const double aspect = aspectOf(record);
    const double width = record->viewDirection().length() * kFilmWidth / record->lensLength();
    // A width or height that comes out zero, infinite or NaN leaves the old frame in place.
    if (!isPositive(width) || !isPositive(width / aspect)) return;
    record->setWidth(width);
    record->setHeight(width / aspect);
}

Xr::ErrorStatus XrDbImpCamera::SetPosition(XrDbViewTableRecord* record, const XrGePoint3d& position) {
    if (!record) return Xr::eInvalidInput;
    return aim(record, record->target(), position);
}

Xr::ErrorStatus XrDbImpCamera::SetTarget(XrDbViewTableRecord* record, const XrGePoint3d& target) {
    if (!record) return Xr::eInvalidInput;
    // The record stores a direction, not the eye, so the eye is worked out from the old target
    // first. With target (0,0,0) and direction (0,0,10), a new target (0,0,4) keeps the eye at
    // (0,0,10) and makes the direction (0,0,6).
    return aim(record, target, record->target() + record->viewDirection());
}

Xr::ErrorStatus XrDbImpCamera::SetLens(XrDbViewTableRecord* record, double lensLength) {
    if (!record) return Xr::eInvalidInput;
    // The record judges the lens itself; a refused one returns before the frame is touched.
    if (Xr::ErrorStatus es = record->setLensLength(lensLength); es != Xr::eOk) return es;
    fitFrame(record);
    return Xr::eOk;
}

Xr::ErrorStatus XrDbImpCamera::SetFOV(XrDbViewTableRecord* record, double fieldOfView) {
    if (!record) return Xr::eInvalidInput;
    // Both ends are excluded because an angle of 0 has no finite lens and one of pi would need a
    // lens of zero length; NaN fails the test as well.
    if (!(fieldOfView > 0.0 && fieldOfView < std::numbers::pi)) return Xr::eInvalidInput;
    // Half the film width over the lens is the tangent of half the angle: at 90 degrees the
    // tangent is 1 and the lens is half the film width.
    return SetLens(record, kFilmWidth / (2.0 * std::tan(fieldOfView / 2.0)));
}

Xr::ErrorStatus XrDbImpCamera::SetHeight(XrDbViewTableRecord* record, double height) {
    if (!record) return Xr::eInvalidInput;
    if (!isPositive(height)) return Xr::eInvalidInput;
    // With a ratio of 2, a height of 30 becomes a width of 60, which setFrameWidth divides back to
    // 30.
    return setFrameWidth(record, height * aspectOf(record));
}

Xr::ErrorStatus XrDbImpCamera::SetWidth(XrDbViewTableRecord* record, double width) {
    if (!record) return Xr::eInvalidInput;
    if (!isPositive(width)) return Xr::eInvalidInput;
    return setFrameWidth(record, width);
}

Xr::ErrorStatus XrDbImpCamera::SetFrontClip(XrDbViewTableRecord* record, double distance) {
    if (!record) return Xr::eInvalidInput;
    if (Xr::ErrorStatus es = record->setFrontClipDistance(distance); es != Xr::eOk) return es;
    // The back distance may not exceed the front one: a front of 5 with the back at 8 pulls the
    // back to 5.
    if (record->backClipDistance() > distance) record->setBackClipDistance(distance);
    return Xr::eOk;
}

Xr::ErrorStatus XrDbImpCamera::SetBackClip(XrDbViewTableRecord* record, double distance) {
    if (!record) return Xr::eInvalidInput;
    if (Xr::ErrorStatus es = record->setBackClipDistance(distance); es != Xr::eOk) return es;
    // The same rule from the other side: a back of 8 with the front at 5 raises the front to 8.
    if (record->frontClipDistance() < distance) record->setFrontClipDistance(distance);
    return Xr::eOk;
}

Xr::ErrorStatus XrDbImpCamera::appendCamera(XrDbCamera* camera, XrDbBlockTableRecord* owner, XrDbObjectId* id) {
    if (!camera || !owner) return Xr::eInvalidInput;
    XrDbDatabase* db = owner->database();
    if (!db) return Xr::eNotInDatabase;
    if (!owner->isWriteEnabled()) return Xr::eNotOpenForWrite;
    if (!camera->objectId().isNull()) return Xr::eAlreadyInDb;
    if (!camera->holdsView()) return Xr::eInvalidInput;
    XrDbObjectId tableId;
    if (Xr::ErrorStatus es = xrdbGetOrAddViewTable(db, tableId); es != Xr::eOk) return es;
    XrDbObjectPointer<XrDbViewTable> table(tableId, XrDb::kForWrite);
    if (!table) return table.openStatus();

    std::wstring name;
    {
        // Opened in a scope of its own so that it is closed again before takeHeldView detaches the
        // record.
        XrDbObjectPointer<XrDbViewTableRecord> held(camera->view(), XrDb::kForRead);
        if (!held) return held.openStatus();
        try {
            name = held->getName().empty() ? freeCameraName(table.get()) : held->getName();
        } catch (...) {
            return Xr::eOutOfMemory;
        }
    }
    // A name from freeCameraName passes; this stops a name the record brought along that the table
    // already has.
    if (table->has(name.c_str())) return Xr::eDuplicateRecordName;

    // Until the table accepts it the record has no owner but this function, so a failure must hand
    // it back or delete it.
    XrDbViewTableRecord* record = camera->takeHeldView();
    XrDbObjectId viewId;
    Xr::ErrorStatus es = record->setName(name.c_str());
    if (es == Xr::eOk) es = table->add(viewId, record);
    if (es != Xr::eOk) {
        if (camera->holdView(record) != Xr::eOk) delete record;  // out of memory: the camera has no view then
        return es;
    }
    camera->setView(viewId);
    XrDbObjectId cameraId;
    // The view is in the table before the entity is added, so a failure here has to undo that
    // first step.
    es = owner->appendXrDbEntity(cameraId, camera);
    if (es != Xr::eOk) {
        // The drawing keeps the record as erased; the camera gets a held copy back.
        XrDbObjectPointer<XrDbViewTableRecord> added(viewId, XrDb::kForWrite);
        XrDbViewTableRecord* copy = nullptr;
        try {
            copy = new XrDbViewTableRecord;
        } catch (...) {
        }
        if (copy && added) copy->copyViewFrom(*added.get());
        if (added) added->erase();
        if (!copy || camera->holdView(copy) != Xr::eOk) delete copy;
        // Without a held copy the id would still name the erased record, so the view is made null.
        if (!camera->holdsView()) camera->setView(XrDbObjectId());
        return es;
    }
    if (id) *id = cameraId;
    return Xr::eOk;
}

Xr::ErrorStatus XrDbImpCamera::addCamera(XrDbDatabase* db, const wchar_t* name, const XrGePoint3d& location,
                                         const XrGePoint3d& target, const ViewSetUp& setUp, XrDbObjectId& id) {
    if (!db) return Xr::eInvalidInput;
    // Owns the camera until appendCamera succeeds, so each early return destroys it along with its
    // held view.
    std::unique_ptr<XrDbCamera> camera(new XrDbCamera);
    if (Xr::ErrorStatus es = camera->setDatabaseDefaults(db); es != Xr::eOk) return es;
    {
        XrDbObjectPointer<XrDbViewTableRecord> view(camera->view(), XrDb::kForWrite);
        if (!view) return view.openStatus();
        // A null or empty name is left unset, and appendCamera then picks a free one.
        if (name && *name)
            if (Xr::ErrorStatus es = view->setName(name); es != Xr::eOk) return es;
        if (location.isEqualTo(target)) return Xr::eInvalidInput;
        if (Xr::ErrorStatus es = view->setTarget(target); es != Xr::eOk) return es;
        if (Xr::ErrorStatus es = view->setViewDirection(location - target); es != Xr::eOk) return es;
        // Runs once the camera is aimed but before fitFrame, so that a lens or frame ratio set by
        // the caller counts in the final frame.
        if (setUp)
            if (Xr::ErrorStatus es = setUp(view.get()); es != Xr::eOk) return es;
        fitFrame(view.get());
    }
    XrDbObjectPointer<XrDbBlockTableRecord> modelSpace(db->modelSpaceId(), XrDb::kForWrite);
    if (!modelSpace) return modelSpace.openStatus();
    if (Xr::ErrorStatus es = appendCamera(camera.get(), modelSpace.get(), &id); es != Xr::eOk) return es;
    camera.release();  // the drawing's now
    return Xr::eOk;
}
