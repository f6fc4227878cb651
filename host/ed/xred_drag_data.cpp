#include "xred_drag_data.h"

#include <cstring>
#include <cwchar>

#include "xred_clip_format.h"
#include "xred_data_object.h"

CLIPFORMAT xredDragClipFormat() {
    // The static registers the name on the first call and later calls reuse the number. Registered
    // formats lie between 0xC000 and 0xFFFF, so the cast to a 16-bit CLIPFORMAT loses nothing.
    static const CLIPFORMAT format = static_cast<CLIPFORMAT>(RegisterClipboardFormatW(xredClipFormatName()));
    return format;
}

HRESULT xredCreateDragData(const wchar_t* path, IDataObject** data) {
    if (!data) return E_POINTER;
    *data = nullptr;
    if (!path) return E_POINTER;
    const size_t length = wcslen(path);
    if (length == 0 || length >= kXrEdDragPathChars) return E_INVALIDARG;
    XrEdDragRecord record{};
    std::memcpy(record.path, path, length * sizeof(wchar_t));
    record.version = kXrEdDragRecordVersion;
    record.process = GetCurrentProcessId();
    return xredCreateFixedDataObject(xredDragClipFormat(), &record, sizeof record, data);
}
