#include "XrCameraApp.h"

#include "ed/XrEdResbuf.h"
#include "ed/XrEdUser.h"
#include "rx/xrrx_modules.h"

namespace {
HMODULE g_self = nullptr;
}

XrCameraApp::XrCameraApp() {
    wchar_t path[MAX_PATH] = {};
    DWORD n = GetModuleFileNameW(g_self, path, MAX_PATH);
    std::wstring dir(path, n < MAX_PATH ? n : 0);
    size_t slash = dir.find_last_of(L"\\/");
    dir = slash == std::wstring::npos ? std::wstring() : dir.substr(0, slash + 1);
    resourcePath_ = dir + L"XrCameraRes.dll";
}

XrCameraApp* XrCameraApp::app() {
    static XrCameraApp instance;
    return &instance;
}

int XrCameraApp::cameraToolGo(double lensLength, double rollAngle, bool plottable, double frontPlane,
                              double backPlane, bool frontClipOn, bool backClipOn, bool fromTool) {
    try {
        XrCameraToolGoRun run;
        run.lensLength = lensLength;
        run.rollAngle = rollAngle;
        run.plottable = plottable;
        run.frontPlane = frontPlane;
        run.backPlane = backPlane;
        run.frontClipOn = frontClipOn;
        run.backClipOn = backClipOn;
        run.fromTool = fromTool;
        auto ended = [&](XrCameraToolGoRun::Outcome outcome, const XrEdPointResult& asked) {
            run.outcome = outcome;
            app()->runs_.push_back(run);
            return asked.status == XrEdPointResult::kEnter ? RTNONE : RTCAN;
        };
        const XrEdPointResult location = xruser::askPoint(L"Pick the camera's location: ");
        if (location.status != XrEdPointResult::kPoint) return ended(XrCameraToolGoRun::kNoLocation, location);
        run.location = location.point;
        const XrEdPointResult target = xruser::askPoint(L"Pick the camera's target: ", &run.location);
        if (target.status != XrEdPointResult::kPoint) return ended(XrCameraToolGoRun::kNoTarget, target);
        run.target = target.point;
        run.outcome = XrCameraToolGoRun::kPicked;
        app()->runs_.push_back(run);
        return RTNORM;
    } catch (...) {
        return RTERROR;
    }
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*) {
    if (reason == DLL_PROCESS_ATTACH) g_self = instance;
    return TRUE;
}

extern "C" __declspec(dllexport) XrRx::AppRetCode xrrxEntryPoint(XrRx::AppMsgCode msg, void* packet) {
    switch (msg) {
    case XrRx::kInitAppMsg:
        xrrxRegisterAppMDIAware(packet);
        XrCameraApp::app()->setInitialised(true);
        break;
    case XrRx::kUnloadAppMsg:
        XrCameraApp::app()->setInitialised(false);
        break;
    default:
        break;
    }
    return XrRx::kRetOK;
}
