/*
 * Tracks how a database object is opened, closed, erased and reached by id. An open by id goes
 * through the slot to open(), which checks the reader and writer state, stacks the mode and
 * updates the counters; close() takes the newest mode off the stack and undoes its counter. The
 * erased flag and the link to the database live in the slot, so erase() works only on an object
 * that has one.
 */
#include "XrDbObject.h"

#include <new>

#include "db/database/XrDbDatabase.h"
#include "xrdb_slot.h"

XrDbObject::~XrDbObject() {
    // The id outlives the object: its slot now answers that the object is gone.
    if (XrDbSlot* slot = id_.slot(); slot && slot->object == this) slot->object = nullptr;
}

const XrRxClass* XrDbObject::desc() {
    static const XrRxClass cls(L"XrDbObject", XrRxObject::desc());
    return &cls;
}
const XrRxClass* XrDbObject::isA() const { return desc(); }

void* XrDbObject::operator new(std::size_t size) {
    void* p = xrHeapAlloc(size);
    if (!p) throw std::bad_alloc();
    return p;
}

void XrDbObject::operator delete(void* p) { xrHeapFree(p); }

XrDbDatabase* XrDbObject::database() const { return id_.database(); }
std::uint64_t XrDbObject::handle() const { return id_.handle(); }
bool XrDbObject::isErased() const { return id_.isErased(); }

Xr::ErrorStatus XrDbObject::open(XrDb::OpenMode mode) {
    switch (mode) {
    case XrDb::kForRead:
        if (writer_) return Xr::eWasOpenForWrite;
        break;
    case XrDb::kForWrite:
        if (writer_) return Xr::eWasOpenForWrite;
        if (readers_ > 0) return Xr::eWasOpenForRead;
        break;
    case XrDb::kForNotify:
        break;
    default:
        return Xr::eInvalidInput;
    }
    // Stacked before the counters change: running out of memory here leaves the object exactly as
    // open as it was.
    if (Xr::ErrorStatus es = pushOpen(mode); es != Xr::eOk) return es;
    if (mode == XrDb::kForRead) ++readers_;
    else if (mode == XrDb::kForWrite) writer_ = true;
    else ++notifiers_;
    return Xr::eOk;
}

Xr::ErrorStatus XrDbObject::close() {
    if (openDepth_ == 0) return Xr::eNotApplicable;
    // Only the stack knows what the newest open was. After a write open and then a notify open,
    // the first close ends the notify and the object stays writable.
    const XrDb::OpenMode mode = popOpen();
    if (mode == XrDb::kForRead) --readers_;
    else if (mode == XrDb::kForNotify) --notifiers_;
    else {
        writer_ = false;
        // Told after the open has ended, so that a reactor may open the object to look at it.
        if (XrDbDatabase* db = database()) db->notifyModified(this);
    }
    return Xr::eOk;
}

Xr::ErrorStatus XrDbObject::pushOpen(XrDb::OpenMode mode) {
    if (openDepth_ < kInlineOpens) {
        const unsigned shift = 2 * openDepth_;
        // The old two bits are cleared first because popOpen leaves them behind. The third open
        // has depth 2, so its mode sits at shift 4.
        openBits_ = (openBits_ & ~(std::uint64_t(3) << shift)) | (std::uint64_t(mode) << shift);
    } else {
        try {
            if (!deeperOpens_) deeperOpens_ = std::make_unique<std::vector<XrDb::OpenMode>>();
            deeperOpens_->push_back(mode);
        } catch (...) {
            return Xr::eOutOfMemory;
        }
    }
    ++openDepth_;
    return Xr::eOk;
}

XrDb::OpenMode XrDbObject::popOpen() {
    // Needs a depth above zero, which close() checks. After the decrement the depth is the index
    // of the newest open: with 33 open it is 32, the first one kept in the vector.
    --openDepth_;
    if (openDepth_ >= kInlineOpens) {
        const XrDb::OpenMode mode = deeperOpens_->back();
        deeperOpens_->pop_back();
        return mode;
    }
    return static_cast<XrDb::OpenMode>((openBits_ >> (2 * openDepth_)) & 3);
}

Xr::ErrorStatus XrDbObject::erase(bool erasing) {
    if (!writer_) return Xr::eNotOpenForWrite;
    XrDbSlot* slot = id_.slot();
    if (!slot || !slot->database) return Xr::eNotInDatabase;
    // Erasing twice is an error, but unerasing an object that is not erased succeeds without
    // telling the database.
    if (slot->erased == erasing) return erasing ? Xr::eWasErased : Xr::eOk;
    // The database can refuse while the flag is still unchanged; notifyErased runs only once the
    // flag holds its new value.
    if (Xr::ErrorStatus es = slot->database->objectErasing(this, erasing); es != Xr::eOk) return es;
    slot->erased = erasing;
    slot->database->notifyErased(this, erasing);
    return Xr::eOk;
}

Xr::ErrorStatus xrdbOpenObject(XrDbObject*& obj, XrDbObjectId id, XrDb::OpenMode mode, bool openErased) {
    obj = nullptr;
    XrDbSlot* slot = id.slot();
    if (!slot) return Xr::eNullObjectId;
    // An object that is gone (its database deleted) reads as erased for good.
    if (!slot->object) return Xr::eWasErased;
    if (slot->erased && !openErased) return Xr::eWasErased;
    const Xr::ErrorStatus es = slot->object->open(mode);
    if (es == Xr::eOk) obj = slot->object;
    return es;
}
