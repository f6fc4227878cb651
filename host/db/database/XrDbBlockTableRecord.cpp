#include <algorithm>

#include "XrDbDatabase.h"
#include "db/objects/xrdb_room.h"

const XrRxClass* XrDbBlockTableRecord::desc() {
    static const XrRxClass cls(L"XrDbBlockTableRecord", XrDbObject::desc());
    return &cls;
}
const XrRxClass* XrDbBlockTableRecord::isA() const { return desc(); }

Xr::ErrorStatus XrDbBlockTableRecord::appendXrDbEntity(XrDbObjectId& id, XrDbEntity* entity) {
    XrDbDatabase* db = database();
    if (!db) return Xr::eNotInDatabase;
    if (!isWriteEnabled()) return Xr::eNotOpenForWrite;
    if (!entity) return Xr::eInvalidInput;
    if (!entity->objectId().isNull()) return Xr::eAlreadyInDb;
    // Room first, so that once the database has taken the entity the list cannot fail to.
    try {
        xrdbRoomForOne(entities_);
    } catch (...) {
        return Xr::eOutOfMemory;
    }
    XrDbObjectId added;
    if (Xr::ErrorStatus es = db->addObject(added, entity, objectId()); es != Xr::eOk) return es;
    entities_.push_back(added);
    id = added;
    return Xr::eOk;
}

void XrDbBlockTableRecord::forget(XrDbObjectId id) {
    entities_.erase(std::remove(entities_.begin(), entities_.end(), id), entities_.end());
}
