// Extension dictionaries of database objects and the library data kept on materials.
#include <new>

#include "XrDbDictionary.h"
#include "db/database/XrDbDatabase.h"
#include "db/materials/XrDbMaterial.h"

Xr::ErrorStatus XrDbObject::createExtensionDictionary() {
    if (!extDict_.isNull()) return Xr::eAlreadyInDb;
    XrDbDatabase* db = database();
    if (!db) return Xr::eNotInDatabase;
    if (!isWriteEnabled()) return Xr::eNotOpenForWrite;
    XrDbDictionary* dict = nullptr;
    try {
        dict = new XrDbDictionary;
    } catch (...) {
        return Xr::eOutOfMemory;
    }
    XrDbObjectId added;
    if (Xr::ErrorStatus es = db->addObject(added, dict, objectId()); es != Xr::eOk) {
        delete dict;
        return es;
    }
    extDict_ = added;
    return Xr::eOk;
}

Xr::ErrorStatus XrDbMaterial::setKvskMaterialData(const std::vector<std::uint8_t>* data, bool flag) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    std::vector<std::uint8_t> copy;
    try {
        if (data) copy = *data;
    } catch (const std::bad_alloc&) {
        return Xr::eOutOfMemory;
    }
    kvskData_.swap(copy);
    kvskPresent_ = data != nullptr;
    kvskFlag_ = flag;
    return Xr::eOk;
}

Xr::ErrorStatus XrDbMaterial::setKvskMaterialFlags(std::uint32_t flags) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    kvskFlags_ = flags;
    return Xr::eOk;
}
