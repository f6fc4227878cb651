// Export macro of the host automation library XrAx.dll.
#pragma once
#ifdef XRAX_BUILDING
#define XRAX_API __declspec(dllexport)
#else
#define XRAX_API __declspec(dllimport)
#endif
