// Whole drawing files in and out of memory (private to XrDb). A path is only ever opened as a
// file to read or write: never run, never a folder.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "db/XrStatus.h"

// Reads the file whole, refusing more than `maxBytes`. `share` is an XrDb::FileShare.
// eOk, eFileNotFound, eFileAccess (a folder, no access, a read that fails), eFileContents
// (larger than `maxBytes`), eOutOfMemory.
Xr::ErrorStatus xrdbReadWholeFile(const wchar_t* path, int share, std::uint64_t maxBytes, std::vector<unsigned char>& bytes);
// A file written in pieces beside `path`, then put in place of `path` by commit(). Until then,
// and whenever a step fails, `path` is as it was and the file beside it is deleted.
class XrDbFileOutput {
public:
    XrDbFileOutput() = default;
    XrDbFileOutput(const XrDbFileOutput&) = delete;
    XrDbFileOutput& operator=(const XrDbFileOutput&) = delete;
    ~XrDbFileOutput() { drop(); }
    // eOk, eFileAccess; throws std::bad_alloc.
    Xr::ErrorStatus open(const wchar_t* path);
    bool append(const unsigned char* bytes, std::size_t size);
    // Over bytes appended already, from `at` on.
    bool overwrite(std::uint64_t at, const unsigned char* bytes, std::size_t size);
    // Flushed to the disk, then moved over `path`. eOk, eFileAccess.
    Xr::ErrorStatus commit();

private:
    void drop();
    std::wstring path_, temp_;
    void* file_ = nullptr;  // a HANDLE
};
