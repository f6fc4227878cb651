/*
 * Copies an RCDATA resource of a module into a byte vector and reads the pixel size of a PNG from
 * its first 24 bytes, reporting failure as a status or as false.
 */
#include "XrTcImageData.h"

#include <cstring>

namespace {

// Maps the module as data, so none of its code runs and its imports are not loaded.
constexpr DWORD kDataOnly = LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE;

struct library {
    HMODULE handle;
    ~library() {
        if (handle) FreeLibrary(handle);
    }
};

// The casts keep the shift of p[0] out of signed int. Bytes 00 00 01 00 give 256; a first byte of
// 80 hex or more gives a negative LONG, which xrtcPngSize refuses.
LONG big_endian(const unsigned char* p) {
    return static_cast<LONG>((static_cast<unsigned long>(p[0]) << 24) | (static_cast<unsigned long>(p[1]) << 16) |
                             (static_cast<unsigned long>(p[2]) << 8) | p[3]);
}

}  // namespace

Xr::ErrorStatus xrtcLoadImageData(const XrTcImage& image, std::vector<unsigned char>& bytes) {
    bytes.clear();
    if (image.moduleName.empty() || image.resourceName.empty()) return Xr::eInvalidInput;
    library module{LoadLibraryExW(image.moduleName.c_str(), nullptr, kDataOnly)};
    if (!module.handle) return Xr::eFileNotFound;
    HRSRC found = FindResourceW(module.handle, image.resourceName.c_str(), RT_RCDATA);
    HGLOBAL loaded = found ? LoadResource(module.handle, found) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) return Xr::eKeyNotFound;
    // The data lies inside the mapped module, so it must be copied before `module` unloads it on
    // return.
    const DWORD size = SizeofResource(module.handle, found);
    try {
        bytes.assign(static_cast<const unsigned char*>(data), static_cast<const unsigned char*>(data) + size);
    } catch (...) {
        return Xr::eOutOfMemory;
    }
    return Xr::eOk;
}

bool xrtcPngSize(const unsigned char* bytes, size_t size, SIZE& dimensions) {
    static const unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Signature (8), IHDR length (4) and type (4), width (4), height (4).
    if (!bytes || size < 24 || std::memcmp(bytes, kSignature, 8) != 0 || big_endian(bytes + 8) != 13 ||
        std::memcmp(bytes + 12, "IHDR", 4) != 0)
        return false;
    const LONG width = big_endian(bytes + 16), height = big_endian(bytes + 20);
    if (width <= 0 || height <= 0) return false;
    dimensions = SIZE{width, height};
    return true;
}
