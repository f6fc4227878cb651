// The camera entity. Its rx class name is "XrDbCamera", the name under which the automation
// class that wraps cameras is registered. What a camera shows is kept in its view record
// (view()): in the drawing's view table once XrDbImpCamera::appendCamera has added it, held by
// the camera itself before that. A held record is in no database but still opened by its id,
// so that the same code reads and changes the view of either kind of camera.
#pragma once
#include "db/objects/XrDbObject.h"

class XrDbViewTableRecord;

class XRDB_API XrDbCamera : public XrDbEntity {
public:
    XrDbCamera();  // with a held record of default values; throws std::bad_alloc
    ~XrDbCamera() override;
    const XrRxClass* isA() const override;
    static const XrRxClass* desc();

    XrDbObjectId view() const { return view_; }

    Xr::ErrorStatus transformBy(const XrGeMatrix3d& xform) override;
    // A box about the eye: the camera's glyph is all that is drawn of it.
    Xr::ErrorStatus getGeomExtents(XrGePoint3d& minPoint, XrGePoint3d& maxPoint) const override;
    // A camera in no database with a held copy of this one's view, without its name (the name
    // stays with this view; appendCamera names the copy's).
    XrDbEntity* clone() const override;

    // Host bookkeeping (XrDbImpCamera::appendCamera).
    bool holdsView() const { return held_ != nullptr; }
    // The held record, now with a null id; the camera's view is null until setView or holdView.
    XrDbViewTableRecord* takeHeldView();
    // Holds `record` (in no database) with an id of its own; eOutOfMemory leaves it the caller's.
    Xr::ErrorStatus holdView(XrDbViewTableRecord* record);
    void setView(XrDbObjectId id) { view_ = id; }

private:
    XrDbCamera(const XrDbCamera&) = delete;
    XrDbViewTableRecord* held_ = nullptr;
    XrDbObjectId view_;
};
