// The slot behind an object id (private to XrDb). Slots are never freed: an id kept after its
// object, or its whole database, is gone still points at memory that says so.
#pragma once
#include <cstdint>

class XrDbDatabase;
class XrDbObject;

struct XrDbSlot {
    XrDbDatabase* database = nullptr;  // null once the database is gone
    XrDbObject* object = nullptr;      // null once the object is gone
    bool erased = false;
    std::uint64_t handle = 0;
};

// A new slot for the lifetime of the process (32 bytes, nothing else kept per slot); throws
// std::bad_alloc.
XrDbSlot* xrdbNewSlot(XrDbDatabase* db, XrDbObject* obj, std::uint64_t handle);
// Whether `p` is a slot handed out by xrdbNewSlot (for ids coming back as integers).
bool xrdbIsSlot(const void* p);
