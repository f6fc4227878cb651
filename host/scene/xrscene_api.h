// Export macro of the host scene object library XrSceneObj.dll.
#pragma once
#ifdef XRSCENE_BUILDING
#define XRSCENE_API __declspec(dllexport)
#else
#define XRSCENE_API __declspec(dllimport)
#endif
