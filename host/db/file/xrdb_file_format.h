// The host's drawing file format (private to XrDb).
//
// Binary, little-endian. A file is a 24-byte header and a body:
//   header  8 bytes magic "XRDRAW" 0x1A 0x0A; u32 format version (kFileVersion); u64 body
//           length in bytes; u32 CRC-32 (IEEE, reflected 0xEDB88320) of the body
//   body    drawing record, then one object record per handle, in handle order
// Values: u8/u16/u32/u64 unsigned, i32 two's complement, f64 the IEEE bits as u64 of a finite
// value (every value comes back exactly; no class keeps NaN or an infinity), bool a u8 of 0 or
// 1, text a u32 count of UTF-16 code units then the units, a handle a u64 (0: none), a point
// three f64.
//   drawing record  u32 layer count, each layer's name; the current layer's name; the model
//                   space's handle; (from version 2) the material dictionary's and the
//                   registered-application table's handles; the first object's handle; u32
//                   object count
//   object record   handle (the previous one plus one); u8 flags (1 erased, 2 gone: the
//                   object behind the handle no longer exists, nothing follows but an empty
//                   kind); the owner's handle; text kind; u32 length and the kind's own data;
//                   u32 count of extra parts, each a text name, a u32 length and its data
// A kind's own data is written and read by that kind's entry in the kind table
// (xrdb_file_kinds.cpp); an extra part by an entry of the part table there (data any object
// may carry, each part once). Parts are read last, on objects in the database and linked, so
// that they go through the class's own setters (no reactor is told). Each reader must take exactly its length. Handles inside data are resolved once
// every object is made, so records may refer forward. The drawing's unit variables are kept by
// its document, not its database, so a file holds none; the undo log is not kept either. The
// database's own settings (insertion units, measurement, limits, current material, scale list)
// are the part "settings" of the model space.
//
// Adding a kind (one entry): in a file of its own (as xrdb_file_light.cpp) write
// `write(const XrDbObject&, XrDbFileWriter&)` and `read(XrDbFileReader&, refs) -> XrDbObject*`
// (fields through the class's own setters, so that a value the class refuses refuses the file;
// an entity starts with xrdbWriteEntity / xrdbReadEntity of xrdb_file_fields.h; handles it
// keeps go into `refs` and come back as ids in `link`), define
// `extern const XrDbFileKind xrdbFileXKind = {rx class name, desc, write, read, link}`, declare
// it in xrdb_file_kinds.h and add its address to kKinds. Adding a part: an entry
// {name, has, write, read} in kParts. A kind or part that changes its data takes a new name, or
// the version goes up. A drawing with an object of a kind the table lacks is not saved
// (eNotImplemented): nothing is dropped without a word.
//
// Reading checks, in order: the header's size (eFileTruncated when the file is a prefix of a
// header, eNotDrawingFile when its first bytes are not the magic), the magic, the version
// (eFileVersion), the size against the header's length (eFileTruncated when shorter,
// eFileContents when longer), the checksum (eFileChecksum), then the contents
// (eFileContents: a read past a record's end, a limit below exceeded, an unknown kind
// or part, a double that is not finite, a value a class refuses, a handle that names no object
// or the wrong kind, an entity listed twice or by a record that does not own it, a bad layer
// table).
#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "db/XrStatus.h"

namespace xrdbfile {

constexpr unsigned char kMagic[8] = {'X', 'R', 'D', 'R', 'A', 'W', 0x1A, 0x0A};
constexpr std::uint32_t kFileVersion = 2;
constexpr std::uint32_t kOldestVersion = 1;  // still read
constexpr std::size_t kHeaderBytes = 24;

// Limits: what no drawing of this host comes near, so that a bad file cannot make the reader
// take much memory. A drawing over one is not saved (eInvalidInput), so every file written reads.
constexpr std::uint64_t kMaxFileBytes = 256u << 20;
constexpr std::uint32_t kMaxObjects = 1u << 22;
constexpr std::uint32_t kMaxLayers = 1u << 16;
constexpr std::uint32_t kMaxTextUnits = 1u << 15;
constexpr std::uint32_t kMaxParts = 64;

constexpr std::uint8_t kFlagErased = 1;
constexpr std::uint8_t kFlagGone = 2;

// `previous`: the checksum of the bytes before these, so that one can be taken piece by piece.
std::uint32_t crc32(const unsigned char* data, std::size_t size, std::uint32_t previous = 0);

}  // namespace xrdbfile

// Appends values to a byte buffer that grows by doubling, never zeroed ahead; throws
// std::bad_alloc.
class XrDbFileWriter {
public:
    // Room ahead for what the caller expects to write, so that the buffer grows once or never.
    void reserve(std::size_t n) {
        if (n > capacity_) grow(n - size_);
    }
    void u8(std::uint8_t v) { put(&v, 1); }
    void boolean(bool v) { u8(v ? 1 : 0); }
    void u16(std::uint16_t v) { little(v, 2); }
    void u32(std::uint32_t v) { little(v, 4); }
    void i32(std::int32_t v) { little(static_cast<std::uint32_t>(v), 4); }
    void u64(std::uint64_t v) { little(v, 8); }
    void f64(double v) {
        if (!std::isfinite(v)) unreadable_ = true;
        std::uint64_t bits;
        std::memcpy(&bits, &v, 8);
        u64(bits);
    }
    void text(const std::wstring& s) { text(s.data(), s.size()); }
    void text(const wchar_t* s) { text(s, std::wcslen(s)); }
    void text(const wchar_t* s, std::size_t n) {
        if (n > xrdbfile::kMaxTextUnits) unreadable_ = true;
        u32(static_cast<std::uint32_t>(n));
        if constexpr (sizeof(wchar_t) == 2) {  // UTF-16 units, little-endian as the host
            put(s, 2 * n);
        } else {
            for (std::size_t i = 0; i < n; ++i) u16(static_cast<std::uint16_t>(s[i]));
        }
    }
    void bytes(const std::vector<unsigned char>& b) { put(b.data(), b.size()); }
    // A u32 length, then what `fill` writes.
    template <class Fill>
    void sized(Fill fill) {
        const std::size_t at = size_;
        u32(0);
        fill();
        patch(at, size_ - at - 4, 4);
    }
    // Overwrites `n` bytes written at `at` with `v`, little-endian.
    void patch(std::size_t at, std::uint64_t v, int n) {
        for (int i = 0; i < n; ++i) data_[at + i] = static_cast<unsigned char>(v >> (8 * i));
    }
    const unsigned char* data() const { return data_.get(); }
    // What the buffer holds now.
    std::size_t size() const { return size_; }
    // Hands what the buffer holds to `sink(data, size)` and empties it; never within sized().
    template <class Sink>
    bool drain(Sink sink) {
        const bool ok = sink(data_.get(), size_);
        size_ = 0;
        return ok;
    }
    // A value the reader would refuse was written (a text over the limit, a double that is not
    // finite): the file is not to be saved.
    bool unreadable() const { return unreadable_; }

private:
    void little(std::uint64_t v, int n) {
        unsigned char b[8];
        for (int i = 0; i < n; ++i) b[i] = static_cast<unsigned char>(v >> (8 * i));
        put(b, static_cast<std::size_t>(n));
    }
    void put(const void* p, std::size_t n) {
        if (n > capacity_ - size_) grow(n);
        if (n) std::memcpy(data_.get() + size_, p, n);
        size_ += n;
    }
    void grow(std::size_t atLeast) {
        std::size_t capacity = capacity_ < 4096 ? 4096 : 2 * capacity_;
        if (capacity - size_ < atLeast) capacity = size_ + atLeast;
        std::unique_ptr<unsigned char[]> more(new unsigned char[capacity]);
        if (size_) std::memcpy(more.get(), data_.get(), size_);
        data_.swap(more);
        capacity_ = capacity;
    }
    std::unique_ptr<unsigned char[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    bool unreadable_ = false;
};

// Reads values from [begin, end) and never past it: a read that does not fit fails, and so do
// all after it.
class XrDbFileReader {
public:
    XrDbFileReader(const unsigned char* begin, const unsigned char* end) : p_(begin), end_(end) {}
    bool ok() const { return ok_; }
    bool atEnd() const { return p_ == end_; }
    std::size_t left() const { return static_cast<std::size_t>(end_ - p_); }
    bool fail() { return ok_ = false; }

    bool u8(std::uint8_t& v) {
        std::uint64_t x;
        return little(x, 1) && (v = static_cast<std::uint8_t>(x), true);
    }
    bool boolean(bool& v) {
        std::uint8_t x;
        if (!u8(x)) return false;
        if (x > 1) return fail();
        v = x == 1;
        return true;
    }
    bool u16(std::uint16_t& v) {
        std::uint64_t x;
        return little(x, 2) && (v = static_cast<std::uint16_t>(x), true);
    }
    bool u32(std::uint32_t& v) {
        std::uint64_t x;
        return little(x, 4) && (v = static_cast<std::uint32_t>(x), true);
    }
    bool i32(std::int32_t& v) {
        std::uint32_t x;
        return u32(x) && (v = static_cast<std::int32_t>(x), true);
    }
    bool u64(std::uint64_t& v) { return little(v, 8); }
    bool f64(double& v) {
        std::uint64_t bits;
        if (!u64(bits)) return false;
        std::memcpy(&v, &bits, 8);
        return std::isfinite(v) || fail();
    }
    // Throws std::bad_alloc (the length is checked against what is left first).
    bool text(std::wstring& s) {
        std::uint32_t n;
        if (!u32(n)) return false;
        if (n > xrdbfile::kMaxTextUnits || n > left() / 2) return fail();
        s.resize(n);
        if constexpr (sizeof(wchar_t) == 2) {
            if (n) std::memcpy(&s[0], p_, 2 * std::size_t(n));
            p_ += 2 * std::size_t(n);
        } else {
            for (std::uint32_t i = 0; i < n; ++i) {
                std::uint16_t c = 0;
                u16(c);
                s[i] = static_cast<wchar_t>(c);
            }
        }
        return ok_;
    }
    // A u32 length and a reader over that many bytes, which this reader then steps over.
    bool sized(XrDbFileReader& inner) {
        std::uint32_t n;
        if (!u32(n)) return false;
        if (n > left()) return fail();
        inner = XrDbFileReader(p_, p_ + n);
        p_ += n;
        return true;
    }

private:
    bool little(std::uint64_t& v, int n) {
        if (!ok_ || left() < static_cast<std::size_t>(n)) return fail();
        v = 0;
        std::memcpy(&v, p_, static_cast<std::size_t>(n));  // little-endian, as the file
        p_ += n;
        return true;
    }
    const unsigned char* p_;
    const unsigned char* end_;
    bool ok_ = true;
};
