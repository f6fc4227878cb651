// The view table of a drawing: its named views, camera views among them. A drawing gets one
// when its first view is added.
#pragma once
#include <vector>

#include "db/objects/XrDbObject.h"

class XrDbViewTableRecord;

class XRDB_API XrDbViewTable : public XrDbObject {
public:
    const XrRxClass* isA() const override;
    static const XrRxClass* desc();

    // Takes a record that is in no database; the table must be open for write. A name taken by
    // another record (erased ones left out) answers eDuplicateRecordName and adds nothing.
    Xr::ErrorStatus add(XrDbObjectId& id, XrDbViewTableRecord* record);
    // The record of that name (case-insensitive, erased ones left out); eKeyNotFound.
    Xr::ErrorStatus getAt(const wchar_t* name, XrDbObjectId& id) const;
    bool has(const wchar_t* name) const;
    // In the order they were added, erased ones included.
    const std::vector<XrDbObjectId>& recordIds() const { return records_; }

    // Whether `name` is free for `self` (a record of this table, or null).
    bool nameIsFree(const wchar_t* name, XrDbObjectId self) const;

private:
    friend struct XrDbDatabaseFiling;
    std::vector<XrDbObjectId> records_;
};

// The drawing's view table, or null before its first view.
XRDB_API XrDbObjectId xrdbViewTableId(const XrDbDatabase* db);
// The drawing's view table, added when it has none yet.
XRDB_API Xr::ErrorStatus xrdbGetOrAddViewTable(XrDbDatabase* db, XrDbObjectId& id);
