// xr_desktop_holder.exe: started by ./xr before ctest, detached from every pipe. It opens the
// prefix's desktop and stays, so that Wine's desktop process is started by it and lives for the
// whole run, instead of being started by a test, inheriting ctest's pipe and holding it for a
// second after each test that used COM or a window. It ends with the prefix's server, or after
// the seconds given (one hour by default) when that server is left running.
#include <windows.h>

#include <cwchar>

int wmain(int argc, wchar_t** argv) {
    GetDesktopWindow();
    HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    const unsigned long seconds = argc > 1 ? std::wcstoul(argv[1], nullptr, 10) : 3600;
    Sleep(seconds * 1000);
    if (window) DestroyWindow(window);
    return 0;
}
