// The bytes behind a catalog item's image: the RCDATA resource it names in its module, the
// module loaded as data only (no code of it runs).
#pragma once
#include <windows.h>

#include <cstddef>
#include <vector>

#include "XrTcImage.h"
#include "db/XrStatus.h"
#include "xrtc_api.h"

// eInvalidInput for an image without a module or resource name, eFileNotFound when the module
// does not load, eKeyNotFound when it holds no such RCDATA resource; `bytes` is emptied first.
XRTC_API Xr::ErrorStatus xrtcLoadImageData(const XrTcImage& image, std::vector<unsigned char>& bytes);

// The width and height a PNG file's header gives; false when the bytes do not start as a PNG
// file does (signature, then the IHDR chunk).
XRTC_API bool xrtcPngSize(const unsigned char* bytes, size_t size, SIZE& dimensions);
