/* Marks the process when its code runs: a data-only load must never get here. */
#include <windows.h>
BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void* reserved) {
    (void)instance; (void)reserved;
    if (reason == DLL_PROCESS_ATTACH) SetEnvironmentVariableW(L"XR_TOOLPARTS_RES_RAN", L"1");
    return TRUE;
}
