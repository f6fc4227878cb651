// Export macro of the host tool-catalog library XrTc.dll.
#pragma once
#ifdef XRTC_BUILDING
#define XRTC_API __declspec(dllexport)
#else
#define XRTC_API __declspec(dllimport)
#endif
