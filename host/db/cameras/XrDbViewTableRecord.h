// A named view of a drawing, kept in its view table; every camera has one. The eye is at
// target() + viewDirection(): the direction points from the target to the eye and its length
// is the distance between them. Clip distances are measured from the target towards the eye.
#pragma once
#include <string>

#include "db/objects/XrDbObject.h"

class XRDB_API XrDbViewTableRecord : public XrDbObject {
public:
    XrDbViewTableRecord();
    const XrRxClass* isA() const override;
    static const XrRxClass* desc();

    // Unique among the records of its view table, compared without case: a taken name answers
    // eDuplicateRecordName, an empty name or one with any of <>/\":;?*|,=` eInvalidName. A
    // record in no table is checked when it is added.
    const std::wstring& getName() const { return name_; }
    Xr::ErrorStatus setName(const wchar_t* name);

    const XrGePoint3d& target() const { return target_; }
    Xr::ErrorStatus setTarget(const XrGePoint3d& target);
    const XrGeVector3d& viewDirection() const { return direction_; }
    Xr::ErrorStatus setViewDirection(const XrGeVector3d& direction);  // not of zero length
    double lensLength() const { return lensLength_; }                 // millimetres, 36 mm frame
    Xr::ErrorStatus setLensLength(double length);                     // positive
    double height() const { return height_; }
    Xr::ErrorStatus setHeight(double height);  // positive
    double width() const { return width_; }
    Xr::ErrorStatus setWidth(double width);  // positive
    double viewTwist() const { return twist_; }  // radians
    Xr::ErrorStatus setViewTwist(double twist);
    bool isCameraPlottable() const { return plottable_; }
    Xr::ErrorStatus setIsCameraPlottable(bool plottable);

    double frontClipDistance() const { return frontClip_; }
    Xr::ErrorStatus setFrontClipDistance(double distance);
    double backClipDistance() const { return backClip_; }
    Xr::ErrorStatus setBackClipDistance(double distance);
    bool frontClipEnabled() const { return frontClipOn_; }
    Xr::ErrorStatus setFrontClipEnabled(bool on);
    bool backClipEnabled() const { return backClipOn_; }
    Xr::ErrorStatus setBackClipEnabled(bool on);
    bool frontClipAtEye() const { return frontClipAtEye_; }
    Xr::ErrorStatus setFrontClipAtEye(bool atEye);
    bool perspectiveEnabled() const { return perspective_; }
    Xr::ErrorStatus setPerspectiveEnabled(bool on);

    // Every value but the name (for copies of cameras).
    Xr::ErrorStatus copyViewFrom(const XrDbViewTableRecord& other);

private:
    std::wstring name_;
    XrGePoint3d target_;
    XrGeVector3d direction_{0, 0, 1};
    double lensLength_ = 50.0;
    double height_ = 0.48;  // the frame at the target for the default distance and lens
    double width_ = 0.72;
    double twist_ = 0.0;
    bool plottable_ = false;
    double frontClip_ = 0.0;
    double backClip_ = 0.0;
    bool frontClipOn_ = false;
    bool backClipOn_ = false;
    bool frontClipAtEye_ = false;
    bool perspective_ = true;
};
