/*
 * Asks the user for two points and turns them into a camera in the current drawing, keeping a
 * record of the run in the one application object. The command collects settings and points in a
 * run record, makeCamera adds the camera under a document lock and completes the record, and the
 * record is then logged. DllMain has to store the module handle before the application object is
 * first used, because its constructor derives the resource library's path from that handle.
 */
#include "XrCameraApp.h"

#include "db/cameras/XrDbCamera.h"
#include "db/cameras/XrDbImpCamera.h"
#include "db/cameras/XrDbViewTableRecord.h"
#include "db/database/XrDbDatabase.h"
#include "ed/XrApDocument.h"
#include "ed/XrEdResbuf.h"
#include "ed/XrEdUser.h"
#include "ed/xred_doc_lock.h"
#include "rx/xrrx_modules.h"

namespace {
// While this is null, GetModuleFileNameW would answer with the path of the host executable instead
// of this module.
HMODULE g_self = nullptr;

// The tool's settings as they stand, on the camera's held view before its frame is fitted.
Xr::ErrorStatus setUpView(XrDbViewTableRecord* view, const XrCameraToolGoRun& run) {
    // A length of 0 or less skips the call, so the view keeps the lens it already has.
    if (run.lensLength > 0) XrDbImpCamera::SetLens(view, run.lensLength);
    view->setViewTwist(run.rollAngle);
    view->setIsCameraPlottable(run.plottable);
    view->setFrontClipDistance(run.frontPlane);
    view->setBackClipDistance(run.backPlane);
    view->setFrontClipEnabled(run.frontClipOn);
    view->setBackClipEnabled(run.backClipOn);
    return Xr::eOk;
}

// Adds the camera of `run` to the current drawing; fills its id and name.
Xr::ErrorStatus makeCamera(XrCameraToolGoRun& run) {
    XrApDocument* doc = xrCurDoc();
    if (!doc) return Xr::eNoDocument;
    // The lock lasts until the function returns, so it covers both adding the camera and reading
    // it back.
    XrApScopedDocLock lock(doc);
    if (!lock.held()) return Xr::eLockViolation;
    XrDbObjectId id;
    if (Xr::ErrorStatus es = XrDbImpCamera::addCamera(
            doc->database(), nullptr, run.location, run.target,
            [&run](XrDbViewTableRecord* view) { return setUpView(view, run); }, id);
        es != Xr::eOk)
        return es;
    // Reopened only to learn the view's name. If either object cannot be opened, the name stays
    // empty and the result is still eOk, because the camera already exists.
    XrDbObjectPointer<XrDbCamera> added(id, XrDb::kForRead);
    XrDbObjectPointer<XrDbViewTableRecord> view(added ? added->view() : XrDbObjectId(), XrDb::kForRead);
    run.camera = id;
    if (view) run.cameraName = view->getName();
    return Xr::eOk;
}

}  // namespace

XrCameraApp::XrCameraApp() {
    wchar_t path[MAX_PATH] = {};
    DWORD n = GetModuleFileNameW(g_self, path, MAX_PATH);
    // GetModuleFileNameW returns 0 on failure and MAX_PATH when the path was cut off. Both give an
    // empty folder, which leaves the bare file name as the resource path.
    std::wstring dir(path, n < MAX_PATH ? n : 0);
    size_t slash = dir.find_last_of(L"\\/");
    // The separator is kept: "C:\Host\XrCamera.xrx" gives "C:\Host\", to which the library name is
    // appended directly.
    dir = slash == std::wstring::npos ? std::wstring() : dir.substr(0, slash + 1);
    resourcePath_ = dir + L"XrCameraRes.dll";
}

// The object is built on the first call, not when the module loads, which gives DllMain time to
// set `g_self`.
XrCameraApp* XrCameraApp::app() {
    static XrCameraApp instance;
    return &instance;
}

int XrCameraApp::cameraToolGo(double lensLength, double rollAngle, bool plottable, double frontPlane,
                              double backPlane, bool frontClipOn, bool backClipOn, bool fromTool) {
    // An exception must not reach the command's caller, so it is turned into RTERROR.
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
        // Logs a run that stopped at a prompt. The outcome tells which prompt it was, the return
        // code how it ended: RTNONE for Enter, RTCAN for any other status without a point.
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
        const bool made = makeCamera(run) == Xr::eOk;
        run.outcome = made ? XrCameraToolGoRun::kPicked : XrCameraToolGoRun::kNotMade;
        // Logged after makeCamera because the log stores a copy: the camera's id and name must
        // already be in `run`.
        app()->runs_.push_back(run);
        return made ? RTNORM : RTERROR;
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
        // Unloading only clears the flag; the log and the resource path stay as they are.
        XrCameraApp::app()->setInitialised(false);
        break;
    default:
        break;
    }
    return XrRx::kRetOK;
}
