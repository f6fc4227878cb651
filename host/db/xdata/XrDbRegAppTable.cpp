/*
 * Keeps a drawing's application names in a plain vector, searched from the front without regard to
 * case. xrdbRegApp finds the table through the database, opens it for write and hands the name to
 * add, which checks write access, the name and duplicates in that order before it appends.
 */
#include "XrDbRegAppTable.h"

#include "db/database/XrDbDatabase.h"
#include "db/names/xrdb_names.h"

XrDbRegAppTable::XrDbRegAppTable() = default;
XrDbRegAppTable::~XrDbRegAppTable() = default;

const XrRxClass* XrDbRegAppTable::desc() {
    static const XrRxClass cls(L"dbRegAppTable", XrDbObject::desc());
    return &cls;
}
const XrRxClass* XrDbRegAppTable::isA() const { return desc(); }

bool XrDbRegAppTable::has(const wchar_t* name) const {
    for (const auto& n : names_)
        if (xrdbSameName(n, name)) return true;
    return false;
}

Xr::ErrorStatus XrDbRegAppTable::add(const wchar_t* name) {
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    if (Xr::ErrorStatus es = xrdbCheckName(name); es != Xr::eOk) return es;
    // The first spelling stays: after "MyApp", adding "MYAPP" answers eOk and stores nothing.
    if (has(name)) return Xr::eOk;
    try {
        names_.emplace_back(name);
    } catch (...) {
        return Xr::eOutOfMemory;
    }
    return Xr::eOk;
}

Xr::ErrorStatus xrdbRegApp(XrDbDatabase* db, const wchar_t* appName) {
    if (!db) return Xr::eInvalidInput;
    const XrDbObjectId tableId = db->regAppTableId();
    if (tableId.isNull()) return Xr::eOutOfMemory;
    XrDbObjectPointer<XrDbRegAppTable> table(tableId, XrDb::kForWrite);
    if (!table) return table.openStatus();
    return table->add(appName);
}
