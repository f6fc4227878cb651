/*
 * Finds the functions that file an object, by its class or by a name, in two fixed tables: one of
 * object kinds and one of extra parts. A search returns the first match or null, so a new entry
 * cannot be found until it is listed here.
 */
#include "xrdb_file_kinds.h"

namespace {

// One entry per kind, each defined beside its serializer; see xrdb_file_format.h.
const XrDbFileKind* const kKinds[] = {
    &xrdbFileBlockKind,
    &xrdbFileLightKind,
    &xrdbFileCameraKind,
    &xrdbFileViewTableKind,
    &xrdbFileViewRecordKind,
    &xrdbFileMaterialKind,
    &xrdbFileDictionaryKind,
    &xrdbFileRegAppKind,
    &xrdbFileLineKind,
    &xrdbFileRegionKind,
    &xrdbFileSolidKind,
    &xrdbFileSurfaceKind,
    &xrdbFileSubDMeshKind,
    &xrdbFileXrecordKind,
    &xrdbFileScaleKind,
};

// Data any object may carry, one entry each.
const XrDbFilePart* const kParts[] = {
    &xrdbFileXDataPart,
    &xrdbFileExtensionDictionaryPart,
    &xrdbFileLibraryDataPart,
    &xrdbFileSettingsPart,
};

}  // namespace

// The class must match exactly; an object of a derived class without an entry gives null.
const XrDbFileKind* xrdbFileKindOf(const XrDbObject& obj) {
    for (const XrDbFileKind* kind : kKinds)
        if (obj.isA() == kind->desc()) return kind;
    return nullptr;
}

const XrDbFileKind* xrdbFileKindNamed(const std::wstring& name) {
    for (const XrDbFileKind* kind : kKinds)
        if (name == kind->name) return kind;
    return nullptr;
}

// The span points at a static array, so it stays valid while the program runs.
std::span<const XrDbFilePart* const> xrdbFileParts() { return kParts; }

const XrDbFilePart* xrdbFilePartNamed(const std::wstring& name) {
    for (const XrDbFilePart* part : kParts)
        if (name == part->name) return part;
    return nullptr;
}
