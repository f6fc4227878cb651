// Export macro of the host drawing library XrDb.dll (geometry and database).
#pragma once
#ifdef XRDB_BUILDING
#define XRDB_API __declspec(dllexport)
#else
#define XRDB_API __declspec(dllimport)
#endif
