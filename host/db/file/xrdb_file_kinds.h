// The table of object kinds a drawing file holds, one entry per kind, and of the extra parts
// any object may carry (private to XrDb). See xrdb_file_format.h for how to add one.
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "db/objects/XrDbObject.h"
#include "xrdb_file_format.h"

struct XrDbFileKind {
    const wchar_t* name;  // on file; the rx class name
    const XrRxClass* (*desc)();
    void (*write)(const XrDbObject& obj, XrDbFileWriter& out);  // throws std::bad_alloc
    // A new object in no database, or null when the data is refused. Handles the object keeps
    // go into `refs` in an order of the kind's own. Throws std::bad_alloc.
    XrDbObject* (*read)(XrDbFileReader& in, std::vector<std::uint64_t>& refs);
    // Once every object is in the database: `ids` are the `refs` resolved (0 gives a null id).
    // Null when the kind keeps no handles.
    Xr::ErrorStatus (*link)(XrDbObject& obj, const std::vector<XrDbObjectId>& ids);
};

struct XrDbFilePart {
    const wchar_t* name;
    bool (*has)(const XrDbObject& obj);
    void (*write)(const XrDbObject& obj, XrDbFileWriter& out);  // throws std::bad_alloc
    // On the object in the database, once every object is linked; false refuses the file.
    bool (*read)(XrDbObject& obj, XrDbFileReader& in);
};

// The entries, each defined in the file of its kind (xrdb_file_block.cpp, xrdb_file_light.cpp, ...).
extern const XrDbFileKind xrdbFileBlockKind;
extern const XrDbFileKind xrdbFileLightKind;
extern const XrDbFileKind xrdbFileCameraKind;
extern const XrDbFileKind xrdbFileViewTableKind;
extern const XrDbFileKind xrdbFileViewRecordKind;
extern const XrDbFileKind xrdbFileMaterialKind;
extern const XrDbFileKind xrdbFileDictionaryKind;
extern const XrDbFileKind xrdbFileRegAppKind;
extern const XrDbFileKind xrdbFileLineKind;
extern const XrDbFileKind xrdbFileRegionKind;
extern const XrDbFileKind xrdbFileSolidKind;
extern const XrDbFileKind xrdbFileSurfaceKind;
extern const XrDbFileKind xrdbFileSubDMeshKind;
extern const XrDbFileKind xrdbFileXrecordKind;
extern const XrDbFileKind xrdbFileScaleKind;
extern const XrDbFilePart xrdbFileXDataPart;
extern const XrDbFilePart xrdbFileExtensionDictionaryPart;
extern const XrDbFilePart xrdbFileLibraryDataPart;
extern const XrDbFilePart xrdbFileSettingsPart;

// The entry of the object's own class (not a base class's: that would drop the rest), or null.
const XrDbFileKind* xrdbFileKindOf(const XrDbObject& obj);
const XrDbFileKind* xrdbFileKindNamed(const std::wstring& name);
std::span<const XrDbFilePart* const> xrdbFileParts();
const XrDbFilePart* xrdbFilePartNamed(const std::wstring& name);
