// Export macro of the host runtime library (XrRx.dll).
#pragma once
#ifdef XRRX_BUILDING
#define XRRX_API __declspec(dllexport)
#else
#define XRRX_API __declspec(dllimport)
#endif
