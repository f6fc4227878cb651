/* A resource library carries no code of its own. */
#include <windows.h>
BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void* reserved) {
    (void)instance; (void)reason; (void)reserved;
    return TRUE;
}
