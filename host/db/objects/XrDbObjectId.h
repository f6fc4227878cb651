// Identifier of a database object: null, or the slot of one object in one database. The slot
// outlives the object's erasure, so an id can report that its object was erased.
#pragma once
#include <cstdint>

#include "db/xrdb_api.h"

class XrDbDatabase;
class XrDbObject;
struct XrDbSlot;

class XRDB_API XrDbObjectId {
public:
    XrDbObjectId() = default;
    explicit XrDbObjectId(XrDbSlot* slot) : slot_(slot) {}

    bool isNull() const { return slot_ == nullptr; }
    // Not null and the object still exists (erased or not).
    bool isValid() const;
    bool isErased() const;
    XrDbDatabase* database() const;
    // The object's handle in its database; 0 for a null id.
    std::uint64_t handle() const;
    // An integer form for automation (ObjectID); 0 for a null id.
    std::int64_t asOldId() const { return reinterpret_cast<std::intptr_t>(slot_); }
    static XrDbObjectId fromOldId(std::int64_t value);

    bool operator==(const XrDbObjectId& o) const { return slot_ == o.slot_; }
    bool operator!=(const XrDbObjectId& o) const { return slot_ != o.slot_; }
    bool operator<(const XrDbObjectId& o) const { return slot_ < o.slot_; }

    XrDbSlot* slot() const { return slot_; }
    static const XrDbObjectId kNull;

private:
    XrDbSlot* slot_ = nullptr;
};
