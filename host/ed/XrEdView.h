// The current view of a document and the coordinate systems the editor converts between:
// world (0), the current user coordinate system (1) and the display coordinate system of the
// current view (2). The display system has its origin at the view's target, its Z axis along
// the view direction (from the target toward the eye) and its X axis turned by the twist angle
// from the axis the direction chooses (the arbitrary-axis rule); the view's pixels map onto its
// XY plane around the view's centre.
#pragma once
#include <windows.h>

#include "XrEdResbuf.h"
#include "ge/XrGeGeometry.h"
#include "xred_api.h"

struct XrEdView {
    XrGePoint3d target;                        // world
    XrGeVector3d direction{0, 0, 1};           // world, toward the eye; not zero
    double twist = 0;                          // radians
    double centerX = 0, centerY = 0;           // display coordinates of the view's centre
    double height = 100;                       // drawing units shown from top to bottom
    int pixelWidth = 800, pixelHeight = 600;   // the view's window

    // The display coordinate system as the transform from it to world.
    XRED_API XrGeMatrix3d displayToWorld() const;
    // A pixel of the view (from its top left, Y downward) in display coordinates (Z 0).
    XRED_API XrGePoint3d pixelToDisplay(int x, int y) const;
};

// The current document's view (a default view without a document). Setting it without a
// document answers false; a zero direction, a height not above 0 or a window without pixels is
// refused (false) and the view stays.
XRED_API XrEdView xredCurrentView();
XRED_API bool xredSetCurrentView(const XrEdView& view);

// A pixel of the current view as a point of the view's plane, in display coordinates (transform
// it from 2 to 0 with xredTrans for a world point). False for a null result.
XRED_API bool xredCoordFromPixelToWorld(const POINT& pixel, double point[3]);
// The same in world coordinates, for the viewport numbered `viewport` ("CVPORT"). False, and
// `point` untouched, for a viewport other than the current document's, or a pixel outside the
// view's window (a release outside the drawing).
XRED_API bool xredCoordFromPixelToWorld(int viewport, const POINT& pixel, double point[3]);

// Transforms `point` from the system `from` names to the one `to` names: each an RTSHORT or
// RTLONG buffer holding 0 (world), 1 (user) or 2 (display). `displacement` non-zero transforms a
// vector (no translation). RTNORM, or RTERROR for null arguments, other buffer types or codes;
// `result` may be `point`.
XRED_API int xredTrans(const double point[3], const resbuf* from, const resbuf* to, int displacement,
                       double result[3]);

// Metres per unit of the current drawing's insertion units ("INSUNITS"). False, `factor`
// untouched, without a current document or when the units are 0 (unitless).
XRED_API bool xredInsunitsToMeters(double& factor);
