/*
 * Packs a library material into one block of bytes and reads it back. A header with the magic,
 * version, header size and body size comes first, then the body: two counted texts, the colour
 * with a reserved byte, the mode and the counted asset data. Writer and reader go through the
 * fields in the same order and widths, so a change to one needs the same change in the other.
 */
#include "material_library_data.h"

#include <cstring>

namespace xrsceneui {
namespace {

constexpr unsigned char kMagic[4] = {'V', 'M', 'L', 'D'};

// Lowest byte first, whatever the machine's own order: 0x0102 in two bytes becomes 02 01.
void put(std::vector<std::uint8_t>& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void putText(std::vector<std::uint8_t>& out, const std::wstring& text) {
    // The count is in characters, not bytes: "Oak" takes 4 + 6 = 10 bytes.
    put(out, text.size(), 4);
    for (wchar_t c : text) put(out, static_cast<std::uint16_t>(c), 2);
}

// A cursor over bytes it does not own. Each read compares its need with what is left before
// touching memory.
class Reader {
public:
    Reader(const std::uint8_t* p, std::size_t n) : p_(p), left_(n) {}
    bool get(std::uint64_t& v, int bytes) {
        if (left_ < static_cast<std::size_t>(bytes)) return false;
        v = 0;
        for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint64_t>(p_[i]) << (8 * i);
        p_ += bytes;
        left_ -= static_cast<std::size_t>(bytes);
        return true;
    }
    bool text(std::wstring& out) {
        std::uint64_t n;
        // The count is checked before resize, so a damaged length cannot ask for a huge string.
        if (!get(n, 4) || n > kLibraryDataMaxText || n * 2 > left_) return false;
        out.resize(static_cast<std::size_t>(n));
        for (wchar_t& c : out) {
            std::uint64_t u = 0;
            get(u, 2);
            c = static_cast<wchar_t>(u);
        }
        return true;
    }
    bool bytes(std::vector<std::uint8_t>& out, std::size_t n) {
        if (n > left_) return false;
        out.assign(p_, p_ + n);
        p_ += n;
        left_ -= n;
        return true;
    }
    std::size_t left() const { return left_; }

private:
    const std::uint8_t* p_;
    std::size_t left_;
};

}  // namespace

std::vector<std::uint8_t> encodeLibraryMaterial(const LibraryMaterial& m) {
    // An empty result means refused; decoding would not accept an empty name either.
    if (m.name.empty() || m.name.size() > kLibraryDataMaxText || m.description.size() > kLibraryDataMaxText) return {};
    std::vector<std::uint8_t> body;
    putText(body, m.name);
    putText(body, m.description);
    body.insert(body.end(), {m.red, m.green, m.blue, 0});
    // Going through 32 unsigned bits keeps a negative mode: -1 is written as four FF bytes, and
    // decoding casts it back to -1.
    put(body, static_cast<std::uint32_t>(m.mode), 4);
    put(body, m.assetData.size(), 4);
    body.insert(body.end(), m.assetData.begin(), m.assetData.end());

    std::vector<std::uint8_t> out(kMagic, kMagic + 4);
    put(out, kLibraryDataVersion, 2);
    put(out, kLibraryDataHeaderSize, 2);
    put(out, body.size(), 4);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

LibraryDataStatus decodeLibraryMaterial(const void* bytes, std::size_t size, LibraryMaterial& material) {
    if (!bytes || size < kLibraryDataHeaderSize) return LibraryDataStatus::kTruncated;
    const auto* p = static_cast<const std::uint8_t*>(bytes);
    if (std::memcmp(p, kMagic, 4) != 0) return LibraryDataStatus::kNotLibraryData;
    Reader header(p + 4, kLibraryDataHeaderSize - 4);
    std::uint64_t version, headerSize, bodySize;
    // These results need no test, as the size check above already ensured a full header.
    header.get(version, 2);
    header.get(headerSize, 2);
    header.get(bodySize, 4);
    if (version != kLibraryDataVersion || headerSize != kLibraryDataHeaderSize) return LibraryDataStatus::kVersion;
    // The subtraction cannot wrap after that same check. With a 12-byte header and 100 bytes
    // given, only a body size of 88 passes: 90 is truncated, 80 is bad contents.
    if (bodySize > size - kLibraryDataHeaderSize) return LibraryDataStatus::kTruncated;
    if (bodySize < size - kLibraryDataHeaderSize) return LibraryDataStatus::kBadContents;

    Reader in(p + kLibraryDataHeaderSize, static_cast<std::size_t>(bodySize));
    // Filled aside and moved out at the end, so the caller's material stays unchanged on any
    // failure.
    LibraryMaterial m;
    std::uint64_t r, g, b, reserved, mode, assetSize;
    if (!in.text(m.name) || !in.text(m.description) || !in.get(r, 1) || !in.get(g, 1) || !in.get(b, 1) ||
        !in.get(reserved, 1) || !in.get(mode, 4) || !in.get(assetSize, 4) ||
        !in.bytes(m.assetData, static_cast<std::size_t>(assetSize)))
        return LibraryDataStatus::kTruncated;
    // Bytes left over inside the body are refused too, so a block must match its own counts
    // exactly.
    if (in.left() != 0 || m.name.empty() || reserved != 0) return LibraryDataStatus::kBadContents;
    m.red = static_cast<std::uint8_t>(r);
    m.green = static_cast<std::uint8_t>(g);
    m.blue = static_cast<std::uint8_t>(b);
    m.mode = static_cast<std::int32_t>(static_cast<std::uint32_t>(mode));
    material = std::move(m);
    return LibraryDataStatus::kOk;
}

}  // namespace xrsceneui
