#include "XrDbObjectId.h"

#include "xrdb_slot.h"

const XrDbObjectId XrDbObjectId::kNull;

bool XrDbObjectId::isValid() const { return slot_ && slot_->object; }

bool XrDbObjectId::isErased() const { return slot_ && slot_->erased; }

XrDbDatabase* XrDbObjectId::database() const { return slot_ ? slot_->database : nullptr; }

std::uint64_t XrDbObjectId::handle() const { return slot_ ? slot_->handle : 0; }

XrDbObjectId XrDbObjectId::fromOldId(std::int64_t value) {
    // Scripts hand back any integer; only one that names a real slot becomes an id.
    void* p = reinterpret_cast<void*>(static_cast<std::intptr_t>(value));
    return xrdbIsSlot(p) ? XrDbObjectId(static_cast<XrDbSlot*>(p)) : XrDbObjectId();
}
