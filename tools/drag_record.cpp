/*
 * Reads the path out of a drag's data object: it asks whether the format is offered, fetches the
 * medium, copies the record out of locked memory and has the host's reader find the path in the
 * copy. Guards return the lock and the medium, so each early exit needs no cleanup of its own.
 */
#include "drag_record.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "ed/xred_drag_data.h"

namespace drag_record {
namespace {

FORMATETC format_of(CLIPFORMAT format) { return {format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}; }

// Releases the medium on every path.
struct medium_owner {
    STGMEDIUM medium{};
    ~medium_owner() { ReleaseStgMedium(&medium); }
};

// Locks the global memory for the scope.
class global_lock {
public:
    explicit global_lock(HGLOBAL memory) : memory_(memory), bytes_(memory ? GlobalLock(memory) : nullptr) {}
    ~global_lock() {
        if (bytes_) GlobalUnlock(memory_);
    }
    global_lock(const global_lock&) = delete;
    global_lock& operator=(const global_lock&) = delete;
    const void* bytes() const { return bytes_; }

private:
    HGLOBAL memory_;
    void* bytes_;
};

}  // namespace

bool offers(IDataObject* data, CLIPFORMAT format) {
    if (!data || !format) return false;
    FORMATETC wanted = format_of(format);
    return data->QueryGetData(&wanted) == S_OK;
}

bool path(IDataObject* data, CLIPFORMAT format, std::wstring& out) {
    out.clear();
    if (!offers(data, format)) return false;
    FORMATETC wanted = format_of(format);
    medium_owner owner;
    if (FAILED(data->GetData(&wanted, &owner.medium)) || owner.medium.tymed != TYMED_HGLOBAL) return false;
    HGLOBAL memory = owner.medium.hGlobal;
    if (!memory) return false;
    // GlobalSize may report more than was allocated for the record, or less than a whole record;
    // the smaller number bounds the copy.
    const size_t size = std::min(GlobalSize(memory), kXrEdDragRecordSize);
    // Declared after the medium's owner, so it is destroyed first: the memory is unlocked before
    // the medium is released.
    global_lock lock(memory);
    if (!lock.bytes()) return false;
    // The copy is as large as the record so that its path is always read within it.
    std::vector<unsigned char> record(kXrEdDragRecordSize, 0);
    std::memcpy(record.data(), lock.bytes(), size);
    // Passes the copied count, not the padded size, so that a short record still shows as short.
    out = xredDragRecordPath(record.data(), size);
    return !out.empty();
}

}  // namespace drag_record
