#include "XrCameraApp.h"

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
