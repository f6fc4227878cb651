// The lights of one drawing by name, compared without case (private to XrDb). Erased lights are
// left out. Entries are keyed by the hash of the name only: the names are read from the lights
// themselves, so lights that share a name (copies) cost one entry each and no text.
#pragma once
#include <cstddef>
#include <string>
#include <unordered_map>

#include "db/XrStatus.h"

class XrDbLight;
struct XrDbSlot;

class XrDbLightNames {
public:
    // eOutOfMemory leaves the index as it was.
    Xr::ErrorStatus add(const std::wstring& name, XrDbSlot* slot);
    void remove(const std::wstring& name, XrDbSlot* slot);
    // Moves the entry of `slot` from `oldName` to `newName`; eOutOfMemory leaves it where it was.
    Xr::ErrorStatus rename(const std::wstring& oldName, const std::wstring& newName, XrDbSlot* slot);
    // The first added of the lights with that name, or null.
    XrDbSlot* find(const wchar_t* name) const;
    std::size_t size() const { return byHash_.size(); }
    // Room for `n` entries in all; throws std::bad_alloc.
    void reserve(std::size_t n) { byHash_.reserve(n); }
    // Gives the memory back too (clear() keeps the buckets).
    void clear() { decltype(byHash_)().swap(byHash_); }

private:
    struct Identity {
        std::size_t operator()(std::size_t h) const { return h; }  // already a hash
    };
    std::unordered_multimap<std::size_t, XrDbSlot*, Identity> byHash_;
};
