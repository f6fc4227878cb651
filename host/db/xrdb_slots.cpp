/*
 * Creates object slots in one store for the whole process and tells whether a pointer is one of
 * them. Registered slots are not removed, so their addresses stay valid. The mutex covers the
 * store, not later use of a slot's fields.
 */
#include <deque>
#include <mutex>
#include <unordered_set>

#include "xrdb_slot.h"

namespace {
struct SlotStore {
    std::mutex lock;
    std::deque<XrDbSlot> slots;  // a deque keeps addresses stable as it grows
    std::unordered_set<const void*> known;
};

SlotStore& store() {
    static SlotStore* s = new SlotStore;  // outlives every static destructor that may hold ids
    return *s;
}
}  // namespace

XrDbSlot* xrdbNewSlot(XrDbDatabase* db, XrDbObject* obj, std::uint64_t handle) {
    SlotStore& s = store();
    std::lock_guard<std::mutex> guard(s.lock);
    XrDbSlot& slot = s.slots.emplace_back();
    try {
        s.known.insert(&slot);
    } catch (...) {
        // A slot missing from known would not be recognised, so it is taken back.
        s.slots.pop_back();
        throw;
    }
    slot.database = db;
    slot.object = obj;
    slot.handle = handle;
    return &slot;
}

bool xrdbIsSlot(const void* p) {
    if (!p) return false;
    SlotStore& s = store();
    std::lock_guard<std::mutex> guard(s.lock);
    // The pointer is only looked up, not followed, so any value may be asked about.
    return s.known.count(p) != 0;
}
