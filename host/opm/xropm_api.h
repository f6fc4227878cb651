// Export macro of the host Properties-palette library XrOpm.dll.
#pragma once
#ifdef XROPM_BUILDING
#define XROPM_API __declspec(dllexport)
#else
#define XROPM_API __declspec(dllimport)
#endif
