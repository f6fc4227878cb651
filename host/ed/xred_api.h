// Export macro of the host editor library XrEd.dll.
#pragma once
#ifdef XRED_BUILDING
#define XRED_API __declspec(dllexport)
#else
#define XRED_API __declspec(dllimport)
#endif
