/*
 * Maps names to object ids in a list kept in order of addition, and puts the objects stored under
 * them into the dictionary's database. Lookups go through find, which passes over entries whose
 * object is erased; such entries stay in the list until a new object takes the name, so an
 * unerased object is found again. Adding under a live name is refused, except in an extension
 * dictionary, where the old object is replaced. The iterator works on a copy of the live entries.
 */
#include "XrDbDictionary.h"

#include "db/database/XrDbDatabase.h"
#include "db/materials/XrDbMaterial.h"
#include "db/names/xrdb_names.h"
#include "db/objects/xrdb_slot.h"

namespace {

// Whether the id still names a live object.
bool isLive(XrDbDatabase* db, XrDbObjectId id) {
    XrDbSlot* slot = db ? db->slotOf(id) : nullptr;
    return slot && slot->object && !slot->erased;
}

}  // namespace

XrDbDictionary::XrDbDictionary() = default;
XrDbDictionary::~XrDbDictionary() = default;

const XrRxClass* XrDbDictionary::desc() {
    static const XrRxClass cls(L"dbDictionary", XrDbObject::desc());
    return &cls;
}
const XrRxClass* XrDbDictionary::isA() const { return desc(); }

// A linear search that gives the position in entries_, or -1. Outside a database no entry counts
// as live, so the answer is -1 there.
int XrDbDictionary::find(const wchar_t* name) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (xrdbSameName(entries_[i].first, name) && isLive(database(), entries_[i].second)) return static_cast<int>(i);
    return -1;
}

Xr::ErrorStatus XrDbDictionary::getAt(const wchar_t* name, XrDbObjectId& id) const {
    const int i = find(name);
    if (i < 0) return Xr::eKeyNotFound;
    id = entries_[static_cast<std::size_t>(i)].second;
    return Xr::eOk;
}

bool XrDbDictionary::has(const wchar_t* name) const { return find(name) >= 0; }

// Once the object is added the database owns it; when a check or the adding fails, it stays with
// the caller.
Xr::ErrorStatus XrDbDictionary::setAt(const wchar_t* name, XrDbObject* obj, XrDbObjectId& id) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    XrDbDatabase* db = database();
    if (!db) return Xr::eNotInDatabase;
    if (!obj) return Xr::eInvalidInput;
    if (!obj->objectId().isNull()) return Xr::eAlreadyInDb;
    if (Xr::ErrorStatus es = xrdbCheckName(name); es != Xr::eOk) return es;
    if (const int taken = find(name); taken >= 0) {
        if (!isExtensionDictionary()) return Xr::eDuplicateRecordName;
        return replaceAt(static_cast<std::size_t>(taken), obj, id);
    }
    try {
        // Growing the list can fail, so it happens before the object enters the database, where it
        // would be left without an entry.
        entries_.reserve(entries_.size() + 1);
    } catch (...) {
        return Xr::eOutOfMemory;
    }
    // A material takes its key as its name, and does so before addObject, so reactors told of it
    // see the name.
    if (auto* material = xrrxCast<XrDbMaterial>(obj))
        if (Xr::ErrorStatus es = material->setName(name); es != Xr::eOk) return es;
    XrDbObjectId added;
    if (Xr::ErrorStatus es = db->addObject(added, obj, objectId()); es != Xr::eOk) return es;
    // An erased entry of the same name gives way.
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (xrdbSameName(it->first, name)) {
            // find saw no live entry of this name, so a match is a leftover. If it stayed,
            // unerasing its object would give two live entries with one key.
            entries_.erase(it);
            break;
        }
    entries_.emplace_back(name, added);  // room was reserved
    id = added;
    return Xr::eOk;
}

// True when the owner is live or erased but present, and names this dictionary as its extension
// dictionary; having an owner is not enough.
bool XrDbDictionary::isExtensionDictionary() const {
    XrDbSlot* owner = database() && !ownerId().isNull() ? database()->slotOf(ownerId()) : nullptr;
    return owner && owner->object && owner->object->extensionDictionary() == objectId();
}

// The entry's object is erased and the new one takes its key; the old one must open for write.
Xr::ErrorStatus XrDbDictionary::replaceAt(std::size_t index, XrDbObject* obj, XrDbObjectId& id) {
    XrDbObjectPointer<XrDbObject> old(entries_[index].second, XrDb::kForWrite);
    if (!old) return old.openStatus();
    XrDbObjectId added;
    if (Xr::ErrorStatus es = database()->addObject(added, obj, objectId()); es != Xr::eOk) return es;
    // The old object goes after the new one is safely added, so a failed add leaves the entry as
    // it was. The entry keeps its position and the spelling of its key.
    old->erase();
    entries_[index].second = added;
    id = added;
    return Xr::eOk;
}

// Searches by id without asking whether the object is live, so an erased object's name can still
// be read.
Xr::ErrorStatus XrDbDictionary::nameAt(XrDbObjectId id, std::wstring& name) const {
    for (const auto& e : entries_)
        if (e.second == id) {
            name = e.first;
            return Xr::eOk;
        }
    return Xr::eKeyNotFound;
}

Xr::ErrorStatus XrDbDictionary::remove(const wchar_t* name) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    const int i = find(name);
    if (i < 0) return Xr::eKeyNotFound;
    XrDbSlot* slot = database() ? database()->slotOf(entries_[static_cast<std::size_t>(i)].second) : nullptr;
    // Removing an entry does not erase the object: it stays in the database with no owner.
    if (slot && slot->object) slot->object->setOwnerId(XrDbObjectId());
    entries_.erase(entries_.begin() + i);
    return Xr::eOk;
}

std::vector<std::pair<std::wstring, XrDbObjectId>> XrDbDictionary::entries() const {
    std::vector<std::pair<std::wstring, XrDbObjectId>> live;
    for (const auto& e : entries_)
        if (isLive(database(), e.second)) live.push_back(e);
    return live;
}

Xr::ErrorStatus XrDbDictionary::renameEntry(XrDbObjectId id, const wchar_t* newName) {
    if (Xr::ErrorStatus es = xrdbCheckName(newName); es != Xr::eOk) return es;
    const int other = find(newName);
    for (auto& e : entries_)
        if (e.second == id) {
            // A match on the entry itself is allowed, so "steel" can become "Steel"; the name of
            // another live entry is refused.
            if (other >= 0 && entries_[static_cast<std::size_t>(other)].second != id) return Xr::eDuplicateRecordName;
            try {
                e.first = newName;
            } catch (...) {
                return Xr::eOutOfMemory;
            }
            return Xr::eOk;
        }
    return Xr::eKeyNotFound;
}

// The caller owns the iterator; null means there was no memory for it.
XrDbDictionaryIterator* XrDbDictionary::newIterator() const {
    try {
        return new XrDbDictionaryIterator(entries());
    } catch (...) {
        return nullptr;
    }
}

// Stands on the first live entry right away, so a loop tests done() before its first next().
XrDbDictionaryIterator::XrDbDictionaryIterator(std::vector<std::pair<std::wstring, XrDbObjectId>> entries)
    : entries_(std::move(entries)) {
    skipGone();
}

// Objects erased after the copy was made are passed over when the iterator moves; entries added
// since then do not appear.
void XrDbDictionaryIterator::skipGone() {
    while (at_ < entries_.size() && (!entries_[at_].second.isValid() || entries_[at_].second.isErased())) ++at_;
}

bool XrDbDictionaryIterator::done() const { return at_ >= entries_.size(); }

// Answers whether there is an entry to read after the step, so false comes on leaving the last
// one.
bool XrDbDictionaryIterator::next() {
    if (done()) return false;
    ++at_;
    skipGone();
    return !done();
}

const wchar_t* XrDbDictionaryIterator::name() const { return done() ? L"" : entries_[at_].first.c_str(); }

XrDbObjectId XrDbDictionaryIterator::objectId() const { return done() ? XrDbObjectId() : entries_[at_].second; }

// `obj` is cleared first, so it is null when the iterator is past the end.
Xr::ErrorStatus XrDbDictionaryIterator::getObject(XrDbObject*& obj, XrDb::OpenMode mode) const {
    obj = nullptr;
    if (done()) return Xr::eInvalidIndex;
    return xrdbOpenObject(obj, entries_[at_].second, mode);
}
