// The host's camera module "XrCamera.xrx": its application object knows where the camera
// resource library lies, and runs the camera tool's command.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "db/objects/XrDbObjectId.h"
#include "ge/XrGeGeometry.h"

#ifdef XRCAMERA_BUILDING
#define XRCAMERA_API __declspec(dllexport)
#else
#define XRCAMERA_API __declspec(dllimport)
#endif

// One run of the camera tool's command: what it was given and what the user picked.
struct XrCameraToolGoRun {
    double lensLength = 0, rollAngle = 0;
    bool plottable = false;
    double frontPlane = 0, backPlane = 0;
    bool frontClipOn = false, backClipOn = false;
    bool fromTool = false;
    // kNotMade: both points were picked but no camera was made (no drawing, the drawing
    // refused its lock, location and target at one point, or out of memory).
    enum Outcome { kPicked, kNoLocation, kNoTarget, kNotMade };
    Outcome outcome = kNoLocation;
    XrGePoint3d location, target;  // as far as they were picked
    // The camera made (kPicked): its id in the current drawing and its view's name.
    XrDbObjectId camera;
    std::wstring cameraName;
};

class XRCAMERA_API XrCameraApp {
public:
    static XrCameraApp* app();
    // Full path of the camera resource library (beside the camera module).
    const wchar_t* resourceDllPath() const { return resourcePath_.c_str(); }
    // The handle of the resource library once a module has loaded it (null until then).
    HINSTANCE resourceInstance() const { return resourceInstance_; }
    void setResourceInstance(HINSTANCE instance) { resourceInstance_ = instance; }
    bool initialised() const { return initialised_; }
    void setInitialised(bool on) { initialised_ = on; }

    // The camera-creation command a camera tool starts: asks the user for the camera's location
    // and then its target (with the location as base point); Enter or cancel at either prompt
    // ends it. `fromTool` says a tool palette started it. With both points it adds a camera to
    // the current drawing's model space (XrDbImpCamera::appendCamera, named "CameraN") with
    // these settings as they stand; a lens length not greater than 0 leaves the camera's 50 mm.
    // Every run is logged. RTNORM when the camera was made, RTNONE after Enter, RTCAN after
    // cancel, RTERROR when no camera could be made from the picked points.
    static int cameraToolGo(double lensLength, double rollAngle, bool plottable, double frontPlane, double backPlane,
                            bool frontClipOn, bool backClipOn, bool fromTool);
    // The command's runs since the log was last cleared, oldest first.
    const std::vector<XrCameraToolGoRun>& toolGoLog() const { return runs_; }
    void clearToolGoLog() { runs_.clear(); }

private:
    XrCameraApp();
    std::wstring resourcePath_;
    HINSTANCE resourceInstance_ = nullptr;
    bool initialised_ = false;
    std::vector<XrCameraToolGoRun> runs_;
};
