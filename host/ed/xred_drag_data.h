// The data of a drag from the drawing: an IDataObject offering one record under the host's drag
// format (RegisterClipboardFormatW(xredClipFormatName())), as global memory, aspect content,
// index -1.
//
// The record is kXrEdDragRecordSize bytes:
//   offset    0  wchar_t path[520]  the drawing file holding the dragged objects, zero-terminated
//                                   (at most 519 characters), zero-filled after its terminator
//   offset 1040  uint32 version     kXrEdDragRecordVersion
//   offset 1044  uint32 process     the id of the process the drag started in
//   offset 1048  72 bytes           reserved, zero
// Readers take the path from the start and need nothing else.
#pragma once
#include <windows.h>
#include <objidl.h>

#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <string>

#include "xred_api.h"

inline constexpr size_t kXrEdDragRecordSize = 1120;
inline constexpr size_t kXrEdDragPathChars = 520;
inline constexpr uint32_t kXrEdDragRecordVersion = 1;

struct XrEdDragRecord {
    wchar_t path[kXrEdDragPathChars];
    uint32_t version;
    uint32_t process;
    unsigned char reserved[72];
};
static_assert(sizeof(XrEdDragRecord) == kXrEdDragRecordSize, "the drag record keeps its size");

// The drag format's number in this process (registered on first use).
XRED_API CLIPFORMAT xredDragClipFormat();

// A new data object carrying the record for `path`. E_POINTER without `path` or `data`,
// E_INVALIDARG for an empty path or one longer than 519 characters. The drawing file need
// not exist: nothing reads it here.
XRED_API HRESULT xredCreateDragData(const wchar_t* path, IDataObject** data);

// The path at the start of a record of `size` bytes; empty when the record is shorter than the
// record size or its path has no terminator.
inline std::wstring xredDragRecordPath(const void* record, size_t size) {
    if (!record || size < kXrEdDragRecordSize) return {};
    const auto* path = static_cast<const wchar_t*>(record);
    const size_t length = wcsnlen(path, kXrEdDragPathChars);
    return length < kXrEdDragPathChars ? std::wstring(path, length) : std::wstring();
}
