// Export macro of the host tool-palette window library XrTcUi.dll.
#pragma once
#ifdef XRTCUI_BUILDING
#define XRTCUI_API __declspec(dllexport)
#else
#define XRTCUI_API __declspec(dllimport)
#endif
