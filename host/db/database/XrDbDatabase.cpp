/*
 * Keeps a drawing's objects in a vector of slots whose position gives the handle, and answers
 * lookups by handle, class and block name from it; lights have a name index of their own. An
 * object enters through insert, which makes its slot, indexes a light and sets id and owner;
 * addObject then tells the reactors, while insertQuietly does not. Erasing flags a slot but leaves
 * it in place, so positions keep matching handles. Code that renames, erases or unerases a light
 * has to report it through lightRenamed and objectErasing, or lightNamed answers from a stale
 * index.
 */
#include "XrDbDatabase.h"

#include <algorithm>
#include <new>

#include "db/file/xrdb_database_filing.h"
#include "db/lights/XrDbLight.h"
#include "db/lights/xrdb_light_names.h"
#include "db/names/xrdb_names.h"
#include "db/objects/xrdb_room.h"
#include "db/objects/xrdb_slot.h"
#include "xrdb_working_database.h"

namespace {

// Below this the handles are left free, as a drawing keeps them for its own tables.
constexpr std::uint64_t kFirstHandle = 0x20;

using Reactors = std::vector<XrDbDatabaseReactor*>;

// Built on first use, so a reactor can be registered while other static objects are still being
// initialized.
Reactors& globalReactors() {
    static Reactors reactors;
    return reactors;
}

// Null and repeated reactors are dropped here, so one added twice is told once and a single
// removal takes it off.
void addTo(Reactors& list, XrDbDatabaseReactor* reactor) {
    if (reactor && std::find(list.begin(), list.end(), reactor) == list.end()) list.push_back(reactor);
}

void removeFrom(Reactors& list, XrDbDatabaseReactor* reactor) {
    list.erase(std::remove(list.begin(), list.end(), reactor), list.end());
}

// The database's own reactors, then the global ones. Copies are walked so that a reactor may
// remove itself; a reactor's exception stops at this boundary.
template <class Event>
void tell(const Reactors& own, Event event) {
    const Reactors* lists[] = {&own, &globalReactors()};
    for (const Reactors* list : lists) {
        Reactors copy;
        try {
            // The copy is made when its list is reached, so a global reactor removed by one of the
            // database's own is no longer told. If the copy fails, this list is skipped and the
            // other one still gets its turn.
            copy = *list;
        } catch (...) {
            continue;
        }
        for (XrDbDatabaseReactor* r : copy) {
            try {
                event(r);
            } catch (...) {
            }
        }
    }
}

}  // namespace

struct XrDbDatabase::Impl {
    // In order of addition, which is the order of handles: slots[h - kFirstHandle] has handle h.
    std::vector<XrDbSlot*> slots;
    // Holds lights that are not erased; insert, lightRenamed, objectErasing and markErased keep it
    // in step with the slots.
    XrDbLightNames lightNames;
    // Equals kFirstHandle plus the number of slots; idFromHandle depends on it, so a slot and this
    // counter have to grow together.
    std::uint64_t nextHandle = kFirstHandle;
    std::vector<std::wstring> layers{L"0"};
    Reactors reactors;
    // While a file is read into it: the objects were in the drawing already, nobody is told.
    bool quiet = false;
};

namespace {

// Gives `obj` a slot and a handle in `db`; reactors are told by the caller.
Xr::ErrorStatus insert(XrDbDatabase::Impl& impl, XrDbDatabase* db, XrDbObject* obj, XrDbObjectId owner) {
    if (!obj) return Xr::eInvalidInput;
    if (!obj->objectId().isNull()) return Xr::eAlreadyInDb;
    const std::uint64_t handle = impl.nextHandle;
    XrDbSlot* slot = nullptr;
    try {
        // Steps that can fail come first: the push_back further down stands outside the try and
        // needs its room by then.
        xrdbRoomForOne(impl.slots);
        slot = xrdbNewSlot(db, nullptr, handle);
    } catch (...) {
        return Xr::eOutOfMemory;
    }
    // A slot made already stays unused when the name index has no room: it names no object.
    if (auto* light = xrrxCast<XrDbLight>(obj))
        if (impl.lightNames.add(light->name(), slot) != Xr::eOk) return Xr::eOutOfMemory;
    // From here on nothing fails. The handle is used up at this stage, so a refused object leaves
    // no hole and the next one gets the same handle.
    slot->object = obj;
    impl.slots.push_back(slot);
    ++impl.nextHandle;
    obj->setObjectId(XrDbObjectId(slot));
    obj->setOwnerId(owner);
    return Xr::eOk;
}

// Newest first, so entities go before the records that list them. Ids kept elsewhere then
// read as erased objects of no database.
void destroyObjects(XrDbDatabase::Impl& impl) {
    impl.lightNames.clear();
    for (auto it = impl.slots.rbegin(); it != impl.slots.rend(); ++it) {
        XrDbSlot* slot = *it;
        XrDbObject* obj = slot->object;
        // The slot is cut off before the object is deleted, so a destructor that looks up this
        // object, or a newer one, through slotOf gets null instead of a half-destroyed object. The
        // slot itself is not freed, as ids may still point to it.
        slot->database = nullptr;
        slot->erased = true;
        slot->object = nullptr;
        delete obj;
    }
    impl.slots.clear();
    impl.slots.shrink_to_fit();
}

}  // namespace

XrDbDatabase::XrDbDatabase() : XrDbDatabase(true, false) {}

XrDbDatabase::XrDbDatabase(bool buildDefaultDrawing, bool) : impl_(std::make_unique<Impl>()) {
    if (!buildDefaultDrawing) return;
    // A constructor has no status to answer: running out of memory here throws.
    try {
        for (const wchar_t* name : {L"*Model_Space", L"*Paper_Space"}) {
            // The pointer owns the record until insert has succeeded; after that the slot does,
            // hence the release at the end of the loop.
            std::unique_ptr<XrDbBlockTableRecord> record(new XrDbBlockTableRecord);
            record->setName(name);
            if (insert(*impl_, this, record.get(), XrDbObjectId()) != Xr::eOk) throw std::bad_alloc();
            // The first name in the list becomes model space: it gets handle 0x20, paper space
            // gets 0x21, and the first object added later gets 0x22.
            if (modelSpace_.isNull()) modelSpace_ = record->objectId();
            record.release();
        }
    } catch (...) {
        // No destructor runs for an object whose constructor throws, so a record already inserted
        // has to be deleted here.
        destroyObjects(*impl_);
        throw;
    }
}

XrDbDatabase::~XrDbDatabase() {
    xrdbForgetWorkingDatabase(this);
    destroyObjects(*impl_);
}

// Walks the slots in handle order, so the oldest live record of that name wins. `id` is left
// untouched when there is none.
Xr::ErrorStatus XrDbDatabase::getBlockTableRecordId(const wchar_t* name, XrDbObjectId& id) const {
    for (XrDbSlot* slot : impl_->slots) {
        if (slot->erased) continue;
        auto* record = xrrxCast<XrDbBlockTableRecord>(slot->object);
        if (record && xrdbSameName(record->name(), name)) {
            id = XrDbObjectId(slot);
            return Xr::eOk;
        }
    }
    return Xr::eKeyNotFound;
}

bool XrDbDatabase::hasLayer(const wchar_t* name) const {
    return std::any_of(impl_->layers.begin(), impl_->layers.end(),
                       [name](const std::wstring& layer) { return xrdbSameName(layer, name); });
}

// A bad name is reported before a duplicate. The layer keeps the spelling given here, though
// lookups ignore case.
Xr::ErrorStatus XrDbDatabase::addLayer(const wchar_t* name) {
    if (Xr::ErrorStatus es = xrdbCheckName(name); es != Xr::eOk) return es;
    if (hasLayer(name)) return Xr::eDuplicateRecordName;
    try {
        impl_->layers.emplace_back(name);
    } catch (...) {
        return Xr::eOutOfMemory;
    }
    return Xr::eOk;
}

std::vector<std::wstring> XrDbDatabase::layerNames() const {
    try {
        return impl_->layers;
    } catch (...) {
        return {};
    }
}

// Stores the spelling of the layer list, not the caller's: with a layer "Walls", asking for
// "WALLS" makes "Walls" current.
Xr::ErrorStatus XrDbDatabase::setCurrentLayer(const wchar_t* name) {
    for (const std::wstring& layer : impl_->layers)
        if (xrdbSameName(layer, name)) {
            try {
                clayer_ = layer;
            } catch (...) {
                return Xr::eOutOfMemory;
            }
            return Xr::eOk;
        }
    return Xr::eKeyNotFound;
}

// On failure the object still belongs to the caller, `id` is unchanged and no reactor is told. On
// success `id` is filled before the reactors run.
Xr::ErrorStatus XrDbDatabase::addObject(XrDbObjectId& id, XrDbObject* obj, XrDbObjectId owner) {
    if (Xr::ErrorStatus es = insert(*impl_, this, obj, owner); es != Xr::eOk) return es;
    id = obj->objectId();
    tell(impl_->reactors, [this, obj](XrDbDatabaseReactor* r) { r->objectAppended(this, obj); });
    return Xr::eOk;
}

XrDbObjectId XrDbDatabase::idFromHandle(std::uint64_t handle) const {
    // The lower bound is tested first because the subtraction is unsigned and would wrap. Handle
    // 0x22 gives slots[2]; the slot may be an erased one, so the id returned is not proof of a
    // live object.
    if (handle < kFirstHandle || handle - kFirstHandle >= impl_->slots.size()) return XrDbObjectId();
    return XrDbObjectId(impl_->slots[handle - kFirstHandle]);
}

std::vector<XrDbObjectId> XrDbDatabase::objectsOfClass(const XrRxClass* cls) const {
    std::vector<XrDbObjectId> ids;
    try {
        for (XrDbSlot* slot : impl_->slots)
            if (!slot->erased && slot->object && slot->object->isKindOf(cls)) ids.emplace_back(slot);
    } catch (...) {
        // A partly filled list would pass for a complete one, so running out of memory gives an
        // empty list.
        ids.clear();
    }
    return ids;
}

XrDbObjectId XrDbDatabase::lightNamed(const wchar_t* name) const {
    // Erased lights hold no name: they are not in the index.
    return XrDbObjectId(impl_->lightNames.find(name));
}

// The light carries its new name already, so the old one has to be passed in to find its entry. A
// light that is erased or not in this database has no entry, and there is nothing to do.
Xr::ErrorStatus XrDbDatabase::lightRenamed(const XrDbLight* light, const std::wstring& oldName) {
    XrDbSlot* slot = light ? slotOf(light->objectId()) : nullptr;
    if (!slot || slot->erased) return Xr::eOk;
    return impl_->lightNames.rename(oldName, light->name(), slot);
}

// Must run before the erased flag changes: a flag that already equals `erasing` means no change,
// which keeps a light from being indexed twice. Unerasing can fail, as it adds an entry; erasing
// just takes one out.
Xr::ErrorStatus XrDbDatabase::objectErasing(const XrDbObject* obj, bool erasing) {
    const auto* light = obj && obj->isKindOf(XrDbLight::desc()) ? static_cast<const XrDbLight*>(obj) : nullptr;
    XrDbSlot* slot = light ? slotOf(light->objectId()) : nullptr;
    if (!slot || slot->erased == erasing) return Xr::eOk;
    if (!erasing) return impl_->lightNames.add(light->name(), slot);
    impl_->lightNames.remove(light->name(), slot);
    return Xr::eOk;
}

// There is no status to answer, so when memory runs out the reactor is simply not registered.
void XrDbDatabase::addReactor(XrDbDatabaseReactor* reactor) {
    try {
        addTo(impl_->reactors, reactor);
    } catch (...) {
    }
}

void XrDbDatabase::removeReactor(XrDbDatabaseReactor* reactor) { removeFrom(impl_->reactors, reactor); }

void XrDbDatabase::addGlobalReactor(XrDbDatabaseReactor* reactor) {
    try {
        addTo(globalReactors(), reactor);
    } catch (...) {
    }
}

void XrDbDatabase::removeGlobalReactor(XrDbDatabaseReactor* reactor) { removeFrom(globalReactors(), reactor); }

void XrDbDatabase::notifyModified(const XrDbObject* obj) {
    if (impl_->quiet) return;
    tell(impl_->reactors, [this, obj](XrDbDatabaseReactor* r) { r->objectModified(this, obj); });
}

void XrDbDatabase::notifyErased(const XrDbObject* obj, bool erased) {
    if (impl_->quiet) return;
    tell(impl_->reactors, [this, obj, erased](XrDbDatabaseReactor* r) { r->objectErased(this, obj, erased); });
}

// Tells whether an id belongs to this database: null for a null id, for another drawing's object
// and for one whose database was destroyed. Erased objects still get their slot, so callers check
// `erased` themselves.
XrDbSlot* XrDbDatabase::slotOf(XrDbObjectId id) const {
    XrDbSlot* slot = id.slot();
    return slot && slot->database == this ? slot : nullptr;
}

// What reading and writing drawing files needs of the database's inside (xrdb_database_filing.h).

Xr::ErrorStatus XrDbDatabaseFiling::insertQuietly(XrDbDatabase& db, XrDbObject* obj) {
    // Same path as addObject up to the notification; the owner stays null until someone sets it.
    return insert(*db.impl_, &db, obj, XrDbObjectId());
}

// Counts come on top of what is there. The name index gets room for as many entries, since each
// object might be a light. Running out of memory throws, as there is no status to answer.
void XrDbDatabaseFiling::reserve(XrDbDatabase& db, std::size_t objects) {
    XrDbDatabase::Impl& impl = *db.impl_;
    impl.slots.reserve(impl.slots.size() + objects);
    impl.lightNames.reserve(impl.lightNames.size() + objects);
}

// Uses up one handle without an object, which keeps positions and handles aligned: if 0x21 is
// absent between 0x20 and 0x22, a gap in slots[1] lets the next object land in slots[2]. Being
// marked erased, the gap is passed over by the lookups that walk the slots.
Xr::ErrorStatus XrDbDatabaseFiling::insertGap(XrDbDatabase& db) {
    XrDbDatabase::Impl& impl = *db.impl_;
    try {
        xrdbRoomForOne(impl.slots);
        XrDbSlot* slot = xrdbNewSlot(&db, nullptr, impl.nextHandle);
        slot->erased = true;
        impl.slots.push_back(slot);
    } catch (...) {
        return Xr::eOutOfMemory;
    }
    ++impl.nextHandle;
    return Xr::eOk;
}

// The object must be in the database, as its slot is used unchecked. The light leaves the index
// along with the flag, and no reactor is told.
void XrDbDatabaseFiling::markErased(XrDbDatabase& db, XrDbObject* obj) {
    if (auto* light = xrrxCast<XrDbLight>(obj)) db.impl_->lightNames.remove(light->name(), obj->objectId().slot());
    obj->objectId().slot()->erased = true;
}

std::uint64_t XrDbDatabaseFiling::nextHandle(const XrDbDatabase& db) { return db.impl_->nextHandle; }

// The raw list, with erased slots and gaps in it; gaps have a null object.
const std::vector<XrDbSlot*>& XrDbDatabaseFiling::slots(const XrDbDatabase& db) { return db.impl_->slots; }

const std::vector<std::wstring>& XrDbDatabaseFiling::layers(const XrDbDatabase& db) { return db.impl_->layers; }

// Swapping needs no memory, so this cannot fail halfway. The caller's arguments hold the previous
// layers and current layer afterwards.
Xr::ErrorStatus XrDbDatabaseFiling::setLayers(XrDbDatabase& db, std::vector<std::wstring>& layers, std::wstring& current) {
    db.impl_->layers.swap(layers);
    db.clayer_.swap(current);
    return Xr::eOk;
}

void XrDbDatabaseFiling::setModelSpace(XrDbDatabase& db, XrDbObjectId id) { db.modelSpace_ = id; }

void XrDbDatabaseFiling::setTables(XrDbDatabase& db, XrDbObjectId materialDictionary, XrDbObjectId regAppTable) {
    db.materialDictionary_ = materialDictionary;
    db.regAppTable_ = regAppTable;
}

void XrDbDatabaseFiling::setQuiet(XrDbDatabase& db, bool quiet) { db.impl_->quiet = quiet; }

void XrDbDatabaseFiling::takeContents(XrDbDatabase& into, XrDbDatabase& from) {
    // `into` holds no objects: its slots (none) and its index go to `from`, which is destroyed
    // by its owner; the reactors stay with the database they were added to.
    for (XrDbSlot* slot : from.impl_->slots) slot->database = &into;
    // The slots had to be pointed at `into` before this swap, because from.impl_ holds the other
    // contents afterwards. The reactors travel with Impl and are swapped back on the next line.
    std::swap(into.impl_, from.impl_);
    std::swap(into.impl_->reactors, from.impl_->reactors);
    // These ids stay good because the slots they refer to have not moved. File name and undo
    // controller are not exchanged.
    std::swap(into.modelSpace_, from.modelSpace_);
    std::swap(into.clayer_, from.clayer_);
    std::swap(into.materialDictionary_, from.materialDictionary_);
    std::swap(into.regAppTable_, from.regAppTable_);
    std::swap(into.settings_, from.settings_);
}
