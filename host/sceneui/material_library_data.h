// The material library's data format: what a drag or a paste of a library material carries
// under the clipboard format "FibrelMaterialClipboardFormat" answers.
//
//   offset 0   4 bytes   magic "VMLD"
//   offset 4   uint16    version (kLibraryDataVersion)
//   offset 6   uint16    header size (12: readers of this version skip nothing)
//   offset 8   uint32    size of the body that follows; the data ends with it
//   body       name, description (each uint32 count of UTF-16 units, then the units), diffuse
//              red, green, blue (one byte each), one reserved zero byte, int32 mode (0
//              physical, 1 shader), uint32 size of the library's own data, then its bytes
//
// All integers are little-endian. A name is never empty; texts are at most 4096 units.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace xrsceneui {

inline constexpr std::uint16_t kLibraryDataVersion = 1;
inline constexpr std::size_t kLibraryDataHeaderSize = 12;
inline constexpr std::size_t kLibraryDataMaxText = 4096;

struct LibraryMaterial {
    std::wstring name;
    std::wstring description;
    std::uint8_t red = 128, green = 128, blue = 128;
    std::int32_t mode = 0;
    std::vector<std::uint8_t> assetData;  // the library's own data, carried as it is
};

enum class LibraryDataStatus { kOk, kTruncated, kNotLibraryData, kVersion, kBadContents };

// Throws std::bad_alloc. A material with an empty name or a text over the limit writes nothing
// (an empty vector).
std::vector<std::uint8_t> encodeLibraryMaterial(const LibraryMaterial& material);
// Reads exactly `size` bytes; anything but kOk leaves `material` as it was. Shorter than its
// header or its body: kTruncated; another magic: kNotLibraryData; another version or header
// size: kVersion; a body longer than its fields, an empty name or a text over the limit:
// kBadContents. Throws std::bad_alloc.
LibraryDataStatus decodeLibraryMaterial(const void* bytes, std::size_t size, LibraryMaterial& material);

}  // namespace xrsceneui
