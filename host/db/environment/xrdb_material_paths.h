// Where the host keeps material images: the system material library, the host environment value
// "ORBMAPS", and the folders a material's image file is looked for in.
#pragma once
#include <string>
#include <vector>

#include "db/XrStatus.h"
#include "db/xrdb_api.h"

class XrDbDatabase;

// The system material library's file (by default "Materials\XrMaterials.dll" in the host
// executable's folder) into `path` (`capacity` characters with the terminator); eInvalidInput for
// a null buffer, eBufferTooSmall (an empty text then).
XRDB_API Xr::ErrorStatus xrdbGetSystemMatInstallPath(wchar_t* path, int capacity);
// Another file (null or empty: back to the default).
XRDB_API void xrdbSetSystemMatInstallPath(const wchar_t* path);

// Host environment values, kept in the host settings container (envVars) its modules read: one
// set there, else the process environment variable of that name.
// eKeyNotFound when neither has it (an empty text then), eBufferTooSmall, eInvalidInput.
XRDB_API Xr::ErrorStatus xrdbGetEnv(const wchar_t* name, wchar_t* value, int capacity);
// Sets a value (null: forgets it, so the process environment shows again).
XRDB_API Xr::ErrorStatus xrdbSetEnv(const wchar_t* name, const wchar_t* value);

// The folders a material's image file is looked for in, in order, each ending in a separator:
// the drawing's folder ("DWGPREFIX": the folder of `db`'s file, the current folder for a drawing
// never saved; left out without a drawing); the system library's images, drive, folder and title
// of the library file + ".vqm\1\Mats\"; each folder of the environment value "ORBMAPS" (separated
// by ';', empty entries skipped, at most 2048 characters read).
XRDB_API std::vector<std::wstring> xrdbMaterialImageFolders(XrDbDatabase* db);
// The first existing file of: the name as it stands, then the name in each folder above. eOk
// with `fullPath`, eFileNotFound (`fullPath` unchanged), eInvalidInput for a null or empty name.
XRDB_API Xr::ErrorStatus xrdbFindMaterialImage(const wchar_t* fileName, XrDbDatabase* db, std::wstring& fullPath);
