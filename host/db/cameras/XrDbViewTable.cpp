#include "XrDbViewTable.h"

#include "XrDbViewTableRecord.h"
#include "db/database/XrDbDatabase.h"
#include "db/names/xrdb_names.h"
#include "db/objects/xrdb_room.h"

const XrRxClass* XrDbViewTable::desc() {
    static const XrRxClass cls(L"XrDbViewTable", XrDbObject::desc());
    return &cls;
}
const XrRxClass* XrDbViewTable::isA() const { return desc(); }

bool XrDbViewTable::nameIsFree(const wchar_t* name, XrDbObjectId self) const {
    XrDbObjectId taken;
    return getAt(name, taken) != Xr::eOk || taken == self;
}

Xr::ErrorStatus XrDbViewTable::getAt(const wchar_t* name, XrDbObjectId& id) const {
    if (!name) return Xr::eKeyNotFound;
    for (XrDbObjectId each : records_) {
        if (each.isErased()) continue;
        // For notify: a record open for write still has a name to compare.
        XrDbObject* obj = nullptr;
        if (xrdbOpenObject(obj, each, XrDb::kForNotify) != Xr::eOk) continue;
        auto* record = xrrxCast<XrDbViewTableRecord>(obj);
        const bool same = record && xrdbSameName(record->getName(), name);
        obj->close();
        if (same) {
            id = each;
            return Xr::eOk;
        }
    }
    return Xr::eKeyNotFound;
}

bool XrDbViewTable::has(const wchar_t* name) const {
    XrDbObjectId id;
    return getAt(name, id) == Xr::eOk;
}

Xr::ErrorStatus XrDbViewTable::add(XrDbObjectId& id, XrDbViewTableRecord* record) {
    XrDbDatabase* db = database();
    if (!db) return Xr::eNotInDatabase;
    if (!isWriteEnabled()) return Xr::eNotOpenForWrite;
    if (!record) return Xr::eInvalidInput;
    if (!record->objectId().isNull()) return Xr::eAlreadyInDb;
    if (Xr::ErrorStatus es = xrdbCheckName(record->getName().c_str()); es != Xr::eOk) return es;
    if (has(record->getName().c_str())) return Xr::eDuplicateRecordName;
    try {
        xrdbRoomForOne(records_);
    } catch (...) {
        return Xr::eOutOfMemory;
    }
    XrDbObjectId added;
    if (Xr::ErrorStatus es = db->addObject(added, record, objectId()); es != Xr::eOk) return es;
    records_.push_back(added);
    id = added;
    return Xr::eOk;
}

XrDbObjectId xrdbViewTableId(const XrDbDatabase* db) {
    if (!db) return XrDbObjectId();
    const std::vector<XrDbObjectId> tables = db->objectsOfClass(XrDbViewTable::desc());
    return tables.empty() ? XrDbObjectId() : tables.front();
}

Xr::ErrorStatus xrdbGetOrAddViewTable(XrDbDatabase* db, XrDbObjectId& id) {
    if (!db) return Xr::eNoDatabase;
    id = xrdbViewTableId(db);
    if (!id.isNull()) return Xr::eOk;
    XrDbViewTable* table = nullptr;
    try {
        table = new XrDbViewTable;
    } catch (...) {
        return Xr::eOutOfMemory;
    }
    if (Xr::ErrorStatus es = db->addObject(id, table, XrDbObjectId()); es != Xr::eOk) {
        delete table;
        return es;
    }
    return Xr::eOk;
}
