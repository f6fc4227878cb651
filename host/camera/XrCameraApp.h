// The host's camera module "XrCamera.xrx": its application object knows where the camera
// resource library lies.
#pragma once
#include <windows.h>

#include <string>

#ifdef XRCAMERA_BUILDING
#define XRCAMERA_API __declspec(dllexport)
#else
#define XRCAMERA_API __declspec(dllimport)
#endif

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

private:
    XrCameraApp();
    std::wstring resourcePath_;
    HINSTANCE resourceInstance_ = nullptr;
    bool initialised_ = false;
};
