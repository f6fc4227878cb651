/*
 * Keeps a camera's eye and target in a view record that is opened by id, not in the entity. The
 * record is either held, and then deleted with the camera, or belongs elsewhere and is only named
 * by view_. takeHeldView and holdView pass ownership out and in, while moving, measuring and
 * cloning work alike for both kinds.
 */
#include "XrDbCamera.h"

#include <memory>

#include "XrDbViewTableRecord.h"
#include "XrDbImpCamera.h"
#include "db/objects/xrdb_slot.h"

namespace {

// Half the edge of the box that stands for a camera's glyph in extents.
constexpr double kGlyphHalfSize = 0.5;

// A slot of no database: the held record is reached by id as any record is.
Xr::ErrorStatus giveLooseId(XrDbViewTableRecord* record) {
    try {
        record->setObjectId(XrDbObjectId(xrdbNewSlot(nullptr, record, 0)));
    } catch (...) {
        return Xr::eOutOfMemory;
    }
    return Xr::eOk;
}

}  // namespace

XrDbCamera::XrDbCamera() {
    // The destructor does not run when a constructor throws, so the pointer frees the record if no
    // id can be made.
    std::unique_ptr<XrDbViewTableRecord> record(new XrDbViewTableRecord);
    if (giveLooseId(record.get()) != Xr::eOk) throw std::bad_alloc();
    held_ = record.release();
    view_ = held_->objectId();
}

XrDbCamera::~XrDbCamera() { delete held_; }

const XrRxClass* XrDbCamera::desc() {
    static const XrRxClass cls(L"XrDbCamera", XrDbEntity::desc());
    return &cls;
}
const XrRxClass* XrDbCamera::isA() const { return desc(); }

XrDbViewTableRecord* XrDbCamera::takeHeldView() {
    XrDbViewTableRecord* record = held_;
    if (!record) return nullptr;
    // The old id answers that its object is gone from now on.
    if (XrDbSlot* slot = record->objectId().slot()) slot->object = nullptr;
    // Done after the slot is cleared, since the slot is reached through this id. holdView accepts
    // a record only with a null id, so this also lets it come back.
    record->setObjectId(XrDbObjectId());
    held_ = nullptr;
    view_ = XrDbObjectId();
    return record;
}

Xr::ErrorStatus XrDbCamera::holdView(XrDbViewTableRecord* record) {
    if (!record || !record->objectId().isNull()) return Xr::eInvalidInput;
    // The id comes before the delete, so a failure leaves the former record held.
    if (Xr::ErrorStatus es = giveLooseId(record); es != Xr::eOk) return es;
    delete held_;
    held_ = record;
    view_ = record->objectId();
    return Xr::eOk;
}

Xr::ErrorStatus XrDbCamera::transformBy(const XrGeMatrix3d& xform) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    XrDbObjectPointer<XrDbViewTableRecord> record(view_, XrDb::kForWrite);
    if (!record) return record.openStatus();
    const XrGePoint3d target = xform.transform(record->target());
    // Both ends are moved as points: a shift by (5,0,0) moves the target but leaves the direction
    // as it was.
    const XrGePoint3d eye = xform.transform(record->target() + record->viewDirection());
    if (eye.isEqualTo(target)) return Xr::eInvalidInput;  // a transform that collapses the view
    record->setTarget(target);
    record->setViewDirection(eye - target);
    // A scaling transform changes the distance, so the frame is refitted to the same lens.
    XrDbImpCamera::fitFrame(record.get());
    return Xr::eOk;
}

Xr::ErrorStatus XrDbCamera::getGeomExtents(XrGePoint3d& minPoint, XrGePoint3d& maxPoint) const {
    XrDbObjectPointer<XrDbViewTableRecord> record(view_, XrDb::kForRead);
    if (!record) return record.openStatus();
    const XrGePoint3d eye = record->target() + record->viewDirection();
    const XrGeVector3d half(kGlyphHalfSize, kGlyphHalfSize, kGlyphHalfSize);
    minPoint = eye - half;
    maxPoint = eye + half;
    return Xr::eOk;
}

XrDbEntity* XrDbCamera::clone() const {
    try {
        std::unique_ptr<XrDbCamera> copy(new XrDbCamera);
        copy->copyEntityFrom(*this);
        copy->setHighlight(false);
        XrDbObjectPointer<XrDbViewTableRecord> from(view_, XrDb::kForRead);
        // The constructor has already given the copy a held record, which is overwritten here.
        XrDbObjectPointer<XrDbViewTableRecord> to(copy->view_, XrDb::kForWrite);
        if (!from || !to || to->copyViewFrom(*from.get()) != Xr::eOk) return nullptr;
        return copy.release();
    } catch (...) {
        return nullptr;
    }
}
