/*
 * Finds a drawing's lights by hashing the name to a bucket of slots, then reading the name from
 * the light itself. Since an entry holds no text, add, remove and rename must be given the same
 * name the light was indexed under.
 */
#include "xrdb_light_names.h"

#include "XrDbLight.h"
#include "db/names/xrdb_names.h"
#include "db/objects/xrdb_slot.h"

Xr::ErrorStatus XrDbLightNames::add(const std::wstring& name, XrDbSlot* slot) {
    try {
        byHash_.emplace(xrdbNameHash(name.c_str()), slot);
    } catch (...) {
        return Xr::eOutOfMemory;
    }
    return Xr::eOk;
}

void XrDbLightNames::remove(const std::wstring& name, XrDbSlot* slot) {
    auto [it, end] = byHash_.equal_range(xrdbNameHash(name.c_str()));
    for (; it != end; ++it)
        if (it->second == slot) {
            byHash_.erase(it);
            return;
        }
}

Xr::ErrorStatus XrDbLightNames::rename(const std::wstring& oldName, const std::wstring& newName, XrDbSlot* slot) {
    const std::size_t from = xrdbNameHash(oldName.c_str()), to = xrdbNameHash(newName.c_str());
    if (from == to) return Xr::eOk;
    // Room first, so that taking the entry out and putting it back in cannot fail half-way.
    try {
        byHash_.reserve(byHash_.size() + 1);
    } catch (...) {
        return Xr::eOutOfMemory;
    }
    auto [it, end] = byHash_.equal_range(from);
    for (; it != end; ++it)
        if (it->second == slot) break;
    // A slot that has no entry is no error: the index stays unchanged.
    if (it == end) return Xr::eOk;
    // The extracted node is reused under its new key, so no allocation is needed here.
    auto node = byHash_.extract(it);
    node.key() = to;
    byHash_.insert(std::move(node));
    return Xr::eOk;
}

XrDbSlot* XrDbLightNames::find(const wchar_t* name) const {
    if (!name) return nullptr;
    // Handles grow with each addition: the lowest is the light added first.
    XrDbSlot* first = nullptr;
    auto [it, end] = byHash_.equal_range(xrdbNameHash(name));
    for (; it != end; ++it) {
        XrDbSlot* slot = it->second;
        auto* light = xrrxCast<XrDbLight>(slot->object);
        // Different names can share a hash, so the light's own name decides. With matches at
        // handles 2A and 1F, 1F is returned.
        if (light && xrdbSameName(light->name(), name) && (!first || slot->handle < first->handle)) first = slot;
    }
    return first;
}
