/*
 * Computes CRC-32 checksums and moves whole files between disk and memory. A checksum folds long
 * runs by carry-less multiplication where the processor can, and look-up tables take the rest from
 * the same running value. Reading fills one buffer within a size limit. Writing goes to a
 * temporary file: open() starts it, append() and overwrite() fill it, and commit() moves it over
 * the real path. Those calls share the open handle, and a null handle means nothing is being
 * written.
 */
#include "xrdb_file_io.h"

#include <cpuid.h>
#include <immintrin.h>
#include <windows.h>

#include <algorithm>
#include <string>

#include "db/database/XrDbDatabase.h"
#include "xrdb_file_format.h"

namespace {

// Closes the handle on the error returns of xrdbReadWholeFile too. The empty state is
// INVALID_HANDLE_VALUE, not null, because that is what CreateFileW returns on failure.
struct FileHandle {
    HANDLE h = INVALID_HANDLE_VALUE;
    ~FileHandle() {
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    }
};

// A value without a case of its own gets read sharing, which keeps other writers out.
DWORD shareFlags(int share) {
    switch (share) {
    case XrDb::kShareNone: return 0;
    case XrDb::kShareAll: return FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    default: return FILE_SHARE_READ;
    }
}

}  // namespace

namespace {

// Slicing by eight: table k gives the CRC of a byte followed by k zero bytes, so eight bytes
// take eight look-ups and no loop over bits.
struct CrcTables {
    std::uint32_t t[8][256];
};

constexpr CrcTables makeCrcTables() {
    CrcTables tables{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        // The constant is the CRC-32 polynomial with its bits reversed, so the low bit is tested
        // and the shift goes right.
        for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        tables.t[0][i] = c;
    }
    // Each table pushes one more zero byte through the table before it, so k has to go upwards.
    for (int k = 1; k < 8; ++k)
        for (std::uint32_t i = 0; i < 256; ++i)
            tables.t[k][i] = (tables.t[k - 1][i] >> 8) ^ tables.t[0][tables.t[k - 1][i] & 0xFF];
    return tables;
}

constexpr CrcTables kCrc = makeCrcTables();

// The running value over `size` bytes, eight at a time through the tables.
std::uint32_t crcByTables(std::uint32_t c, const unsigned char* data, std::size_t size) {
    const auto& t = kCrc.t;
    for (; size >= 8; data += 8, size -= 8) {
        // Only the first four bytes mix with the running value. The cast on the fourth keeps a
        // byte of 0x80 or more out of an int's sign bit.
        const std::uint32_t a = c ^ (data[0] | data[1] << 8 | data[2] << 16 | std::uint32_t(data[3]) << 24);
        const std::uint32_t b = data[4] | data[5] << 8 | data[6] << 16 | std::uint32_t(data[7]) << 24;
        // The first byte still has seven behind it and uses t[7]; the eighth has none and uses
        // t[0].
        c = t[7][a & 0xFF] ^ t[6][(a >> 8) & 0xFF] ^ t[5][(a >> 16) & 0xFF] ^ t[4][a >> 24] ^ t[3][b & 0xFF] ^
            t[2][(b >> 8) & 0xFF] ^ t[1][(b >> 16) & 0xFF] ^ t[0][b >> 24];
    }
    for (; size > 0; ++data, --size) c = t[0][(c ^ *data) & 0xFF] ^ (c >> 8);
    return c;
}

// The running value over `size` bytes (at least 64, a multiple of 16) by carry-less
// multiplication: four lanes of 16 bytes are folded forward 64 bytes at a time, then into one,
// then reduced to 32 bits (Barrett). The constants are powers of x modulo the polynomial.
#define XRDB_FOLDING __attribute__((target("pclmul,sse4.1")))

// The low and high halves of x are each multiplied by their own constant; the xor of the products
// stands for x moved forward by the distance the pair was made for.
XRDB_FOLDING inline __m128i fold(__m128i x, __m128i k) {
    return _mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x00), _mm_clmulepi64_si128(x, k, 0x11));
}

XRDB_FOLDING std::uint32_t crcByFolding(std::uint32_t c, const unsigned char* data, std::size_t size) {
    const auto load = [data](std::size_t at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at)); };
    // The running value enters through the first four bytes, as in crcByTables, so either routine
    // can carry on from the other.
    __m128i x1 = _mm_xor_si128(load(0), _mm_cvtsi32_si128(static_cast<int>(c)));
    __m128i x2 = load(16), x3 = load(32), x4 = load(48);
    std::size_t at = 64;
    const __m128i by64 = _mm_set_epi64x(0x1c6e41596, 0x154442bd4);
    // With 208 bytes this runs at 64 and 128 and stops at 192; the one-lane loop below takes the
    // last 16.
    for (; size - at >= 64; at += 64) {
        x1 = _mm_xor_si128(fold(x1, by64), load(at));
        x2 = _mm_xor_si128(fold(x2, by64), load(at + 16));
        x3 = _mm_xor_si128(fold(x3, by64), load(at + 32));
        x4 = _mm_xor_si128(fold(x4, by64), load(at + 48));
    }
    const __m128i by16 = _mm_set_epi64x(0x0ccaa009e, 0x1751997d0);
    // The lanes join in data order: each fold brings x1 16 bytes forward, level with the lane it
    // is combined with.
    x1 = _mm_xor_si128(fold(x1, by16), x2);
    x1 = _mm_xor_si128(fold(x1, by16), x3);
    x1 = _mm_xor_si128(fold(x1, by16), x4);
    for (; size - at >= 16; at += 16) x1 = _mm_xor_si128(fold(x1, by16), load(at));
    // 128 bits to 64, then to 32 more bits to reduce.
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), _mm_clmulepi64_si128(by16, x1, 0x01));
    const __m128i mask32 = _mm_set_epi32(0, 0, 0, -1);
    __m128i x = _mm_clmulepi64_si128(_mm_and_si128(x1, mask32), _mm_set_epi64x(0, 0x163cd6124), 0x00);
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 4), x);
    const __m128i barrett = _mm_set_epi64x(0x1f7011641, 0x1db710641);
    // The first product gives the quotient and the second multiplies it by the polynomial; after
    // the xor the remainder sits in 32-bit lane 1.
    x = _mm_clmulepi64_si128(_mm_and_si128(x1, mask32), barrett, 0x10);
    x = _mm_clmulepi64_si128(_mm_and_si128(x, mask32), barrett, 0x00);
    return static_cast<std::uint32_t>(_mm_extract_epi32(_mm_xor_si128(x1, x), 1));
}

// The processor is asked once and the answer kept. Both bits are needed, since crcByFolding uses
// instructions of both sets.
bool canFold() {
    static const bool can = [] {
        unsigned a, b, c, d;
        return __get_cpuid(1, &a, &b, &c, &d) && (c & bit_PCLMUL) && (c & bit_SSE4_1);
    }();
    return can;
}

}  // namespace

// For data in pieces, pass 0 first and then each result as `previous`: the inversion on entry
// undoes the one on return.
std::uint32_t xrdbfile::crc32(const unsigned char* data, std::size_t size, std::uint32_t previous) {
    std::uint32_t c = previous ^ 0xFFFFFFFFu;
    if (size >= 64 && canFold()) {
        // For 100 bytes, folding takes 96 and the tables the last 4.
        const std::size_t folded = size & ~std::size_t(15);
        c = crcByFolding(c, data, folded);
        data += folded;
        size -= folded;
    }
    return crcByTables(c, data, size) ^ 0xFFFFFFFFu;
}

Xr::ErrorStatus xrdbReadWholeFile(const wchar_t* path, int share, std::uint64_t maxBytes, std::vector<unsigned char>& bytes) {
    const DWORD attributes = GetFileAttributesW(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? Xr::eFileNotFound : Xr::eFileAccess;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return Xr::eFileAccess;
    FileHandle file;
    file.h = CreateFileW(path, GENERIC_READ, shareFlags(share), nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file.h == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND ? Xr::eFileNotFound : Xr::eFileAccess;
    // A name can also open a device or a pipe, which has no size to rely on.
    if (GetFileType(file.h) != FILE_TYPE_DISK) return Xr::eFileAccess;
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file.h, &size) || size.QuadPart < 0) return Xr::eFileAccess;
    // Checked before any memory is set aside for the contents.
    if (static_cast<std::uint64_t>(size.QuadPart) > maxBytes) return Xr::eFileContents;
    try {
        bytes.assign(static_cast<std::size_t>(size.QuadPart), 0);
    } catch (...) {
        return Xr::eOutOfMemory;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        // In one go: the limit keeps a whole file within one read's count.
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 0xFFFFFFFFu));
        DWORD got = 0;
        if (!ReadFile(file.h, bytes.data() + done, want, &got, nullptr)) return Xr::eFileAccess;
        if (got == 0) break;  // shorter than it said: the header's lengths tell
        done += got;
    }
    bytes.resize(done);
    return Xr::eOk;
}

Xr::ErrorStatus XrDbFileOutput::open(const wchar_t* path) {
    drop();
    path_ = path;
    // The added suffix keeps both names in one folder, so commit() can move the file without
    // copying it.
    temp_ = path_ + L".saving";
    const HANDLE h = CreateFileW(temp_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return Xr::eFileAccess;
    file_ = h;
    return Xr::eOk;
}

bool XrDbFileOutput::append(const unsigned char* bytes, std::size_t size) {
    if (!file_) return false;
    for (std::size_t done = 0; done < size;) {
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(size - done, 1u << 30));
        DWORD wrote = 0;
        // A short write counts as a failure and gives up the whole temporary file.
        if (!WriteFile(file_, bytes + done, want, &wrote, nullptr) || wrote != want) {
            drop();
            return false;
        }
        done += wrote;
    }
    return true;
}

bool XrDbFileOutput::overwrite(std::uint64_t at, const unsigned char* bytes, std::size_t size) {
    LARGE_INTEGER to, end;
    to.QuadPart = static_cast<LONGLONG>(at);
    // A move by zero tells the current end, which is put back afterwards so that append() carries
    // on there. The range must lie within what is already written.
    if (!file_ || !SetFilePointerEx(file_, LARGE_INTEGER{}, &end, FILE_CURRENT) ||
        !SetFilePointerEx(file_, to, nullptr, FILE_BEGIN) || !append(bytes, size) ||
        !SetFilePointerEx(file_, end, nullptr, FILE_BEGIN)) {
        drop();
        return false;
    }
    return true;
}

Xr::ErrorStatus XrDbFileOutput::commit() {
    if (!file_) return Xr::eFileAccess;
    // Flushed before the move, so `path` is not replaced while data is still in the system's
    // cache. The handle must be closed first too: it was opened without sharing, which would block
    // the move.
    const bool flushed = FlushFileBuffers(file_);
    CloseHandle(file_);
    file_ = nullptr;
    if (!flushed || !MoveFileExW(temp_.c_str(), path_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(temp_.c_str());
        return Xr::eFileAccess;
    }
    temp_.clear();
    return Xr::eOk;
}

// Does nothing without an open handle, so a second call, or the destructor after commit(), deletes
// nothing.
void XrDbFileOutput::drop() {
    if (file_) {
        CloseHandle(file_);
        file_ = nullptr;
        DeleteFileW(temp_.c_str());
    }
}
