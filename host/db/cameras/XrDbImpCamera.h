// The operations that keep a camera's view record consistent when one of its values changes,
// and adding a camera with its view to a drawing. The record must be open for write (or in no
// database). Each answers eOk, or a failure status with the record unchanged.
//
// The frame follows the lens for the 36 mm film a lens length is given for: the frame at the
// target is distance * 36 / lens wide, and the ratio of width to height stays as it was.
#pragma once
#include <functional>

#include "db/objects/XrDbObject.h"

class XrDbCamera;
class XrDbBlockTableRecord;
class XrDbDatabase;
class XrDbViewTableRecord;

class XRDB_API XrDbImpCamera {
public:
    static constexpr double kFilmWidth = 36.0;  // millimetres

    // Moves the eye to `position`, the target kept: the lens is kept and the frame follows the
    // new distance. eInvalidInput when the point is the target.
    static Xr::ErrorStatus SetPosition(XrDbViewTableRecord* record, const XrGePoint3d& position);
    // Moves the target, the eye kept; as SetPosition otherwise.
    static Xr::ErrorStatus SetTarget(XrDbViewTableRecord* record, const XrGePoint3d& target);
    // Lens length in millimetres (positive); the frame follows.
    static Xr::ErrorStatus SetLens(XrDbViewTableRecord* record, double lensLength);
    // Field of view in radians, between 0 and pi (both excluded): sets the lens that gives it.
    static Xr::ErrorStatus SetFOV(XrDbViewTableRecord* record, double fieldOfView);
    // Frame height or width (positive): the other side keeps the ratio, the lens follows.
    static Xr::ErrorStatus SetHeight(XrDbViewTableRecord* record, double height);
    static Xr::ErrorStatus SetWidth(XrDbViewTableRecord* record, double width);
    // Clip distances: the front plane never lies behind the back plane, so the other distance
    // is moved with one that would cross it.
    static Xr::ErrorStatus SetFrontClip(XrDbViewTableRecord* record, double distance);
    static Xr::ErrorStatus SetBackClip(XrDbViewTableRecord* record, double distance);

    // Adds `camera` (in no database, holding its view) to `owner` (open for write) and its view
    // record to the drawing's view table, which is made when there is none. A view without a
    // name is named "CameraN" with the lowest N not taken; a taken name answers
    // eDuplicateRecordName and adds nothing. On success the drawing owns both and `id` (when
    // given) names the camera.
    static Xr::ErrorStatus appendCamera(XrDbCamera* camera, XrDbBlockTableRecord* owner, XrDbObjectId* id = nullptr);

    // Sets the rest of a new camera's view before its frame is fitted; a failure refuses the camera.
    using ViewSetUp = std::function<Xr::ErrorStatus(XrDbViewTableRecord* view)>;
    // A new camera in the model space of `db` at `location` looking at `target`, its view named
    // `name` (null or empty: "CameraN"), `setUp` (when given) applied and the frame fitted, then
    // appended as appendCamera does. The caller holds the document's lock. Refused with nothing
    // added: an invalid or taken name (the view's status), the location on the target
    // (eInvalidInput, checked after the name), a failure of `setUp`.
    static Xr::ErrorStatus addCamera(XrDbDatabase* db, const wchar_t* name, const XrGePoint3d& location,
                                     const XrGePoint3d& target, const ViewSetUp& setUp, XrDbObjectId& id);

    // The frame of the record's distance and lens, the ratio kept (host bookkeeping).
    static void fitFrame(XrDbViewTableRecord* record);
};
