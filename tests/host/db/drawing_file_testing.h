// Drawing files as bytes, for the tests that change them: a file read and written whole, the
// header made good again after a change, every object a database holds.
#pragma once
#include <windows.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "db/database/XrDbDatabase.h"

namespace drawingfile {

using Bytes = std::vector<unsigned char>;

// A name in the temporary folder that no other test process uses.
inline std::wstring tempPath(const std::wstring& name) {
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    return std::wstring(folder) + L"xr_" + std::to_wstring(GetCurrentProcessId()) + L"_" + name;
}

inline Bytes readBytes(const std::wstring& path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeBytes(const std::wstring& path, const Bytes& bytes) {
    std::ofstream out(path.c_str(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The format's checksum (CRC-32, reflected), to make files that pass it and fail later checks.
inline std::uint32_t crc32(const unsigned char* p, std::size_t n) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

inline void fixChecksum(Bytes& bytes) {
    const std::uint32_t crc = crc32(bytes.data() + 24, bytes.size() - 24);
    for (int i = 0; i < 4; ++i) bytes[20 + i] = static_cast<unsigned char>(crc >> (8 * i));
}

// The header's body length and checksum, for a body that grew or shrank.
inline void fixHeader(Bytes& bytes) {
    const std::uint64_t body = bytes.size() - 24;
    for (int i = 0; i < 8; ++i) bytes[12 + i] = static_cast<unsigned char>(body >> (8 * i));
    fixChecksum(bytes);
}

// Every object the database can reach, by handle, from the first handle up.
inline std::vector<XrDbObjectId> everyHandle(const XrDbDatabase& db) {
    std::vector<XrDbObjectId> ids;
    for (std::uint64_t h = 1; h < 4096; ++h)
        if (XrDbObjectId id = db.idFromHandle(h); !id.isNull()) ids.push_back(id);
    return ids;
}

}  // namespace drawingfile
