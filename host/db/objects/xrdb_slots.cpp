#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "xrdb_slot.h"

namespace {

// Slots are handed out from fixed blocks, so that their addresses stay put and a pointer can be
// told to be a slot from the block it falls in, without a record per slot.
constexpr std::size_t kBlockSlots = 1024;

struct SlotStore {
    std::mutex lock;
    std::map<std::uintptr_t, std::unique_ptr<XrDbSlot[]>> blocks;  // by address
    XrDbSlot* last = nullptr;  // the block slots are being handed out from
    std::size_t usedInLast = kBlockSlots;
};

SlotStore& store() {
    static SlotStore* s = new SlotStore;  // outlives every static destructor that may hold ids
    return *s;
}

}  // namespace

XrDbSlot* xrdbNewSlot(XrDbDatabase* db, XrDbObject* obj, std::uint64_t handle) {
    SlotStore& s = store();
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.usedInLast == kBlockSlots) {
        std::unique_ptr<XrDbSlot[]> block(new XrDbSlot[kBlockSlots]);
        XrDbSlot* first = block.get();
        s.blocks.emplace(reinterpret_cast<std::uintptr_t>(first), std::move(block));
        s.last = first;
        s.usedInLast = 0;
    }
    XrDbSlot& slot = s.last[s.usedInLast++];
    slot.database = db;
    slot.object = obj;
    slot.handle = handle;
    return &slot;
}

bool xrdbIsSlot(const void* p) {
    if (!p) return false;
    SlotStore& s = store();
    std::lock_guard<std::mutex> guard(s.lock);
    const auto address = reinterpret_cast<std::uintptr_t>(p);
    auto it = s.blocks.upper_bound(address);
    if (it == s.blocks.begin()) return false;
    --it;
    const std::uintptr_t offset = address - it->first;
    if (offset % sizeof(XrDbSlot) != 0) return false;
    const std::size_t index = offset / sizeof(XrDbSlot);
    const std::size_t used = it->second.get() == s.last ? s.usedInLast : kBlockSlots;
    return index < used;
}
