// The dictionaries and tables a drawing makes on first use.
#include "XrDbDatabase.h"
#include "db/dictionaries/XrDbDictionary.h"
#include "db/xdata/XrDbRegAppTable.h"

namespace {

// `id` refers to the database's own member, so storing there is what makes later calls return the
// same object. It is set after addObject succeeds; a failed attempt leaves it null and the next
// call tries again.
template <class T>
XrDbObjectId madeOnce(XrDbDatabase* db, XrDbObjectId& id) {
    if (!id.isNull()) return id;
    T* obj = nullptr;
    try {
        obj = new T;
    } catch (...) {
        return XrDbObjectId();
    }
    XrDbObjectId added;
    if (db->addObject(added, obj, XrDbObjectId()) != Xr::eOk) {
        delete obj;
        return XrDbObjectId();
    }
    id = added;
    return id;
}

}  // namespace

XrDbObjectId XrDbDatabase::materialDictionaryId() { return madeOnce<XrDbDictionary>(this, materialDictionary_); }
XrDbObjectId XrDbDatabase::regAppTableId() { return madeOnce<XrDbRegAppTable>(this, regAppTable_); }
