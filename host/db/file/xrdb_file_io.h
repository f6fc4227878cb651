// Whole drawing files in and out of memory (private to XrDb). A path is only ever opened as a
// file to read or write: never run, never a folder.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "db/XrStatus.h"

// Reads the file whole, refusing more than `maxBytes`. `share` is an XrDb::FileShare.
// eOk, eFileNotFound, eFileAccess (a folder, no access, a read that fails), eFileContents
// (larger than `maxBytes`), eOutOfMemory.
Xr::ErrorStatus xrdbReadWholeFile(const wchar_t* path, int share, std::uint64_t maxBytes, std::vector<unsigned char>& bytes);
// Writes the `size` bytes at `bytes` to a file beside `path`, then puts it in place of `path`. eOk, eFileAccess.
Xr::ErrorStatus xrdbWriteWholeFile(const wchar_t* path, const unsigned char* bytes, std::size_t size);
