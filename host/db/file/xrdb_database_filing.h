// The database's inside as reading and writing drawing files needs it (private to XrDb). Only
// the file code uses it: it rebuilds a database object by object in handle order, with no
// reactor told, and hands the result over whole.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "db/cameras/XrDbViewTable.h"
#include "db/database/XrDbDatabase.h"
#include "db/dictionaries/XrDbDictionary.h"

struct XrDbSlot;

struct XrDbDatabaseFiling {
    // Adds `obj` (in no database) with the next handle and no owner; no reactor is told.
    static Xr::ErrorStatus insertQuietly(XrDbDatabase& db, XrDbObject* obj);
    // Takes the next handle for an object that is gone (its id reads as erased).
    static Xr::ErrorStatus insertGap(XrDbDatabase& db);
    // Room for `objects` more objects (their slots and light names); throws std::bad_alloc.
    static void reserve(XrDbDatabase& db, std::size_t objects);
    // Marks an object just inserted as erased (an erased light leaves the name index).
    static void markErased(XrDbDatabase& db, XrDbObject* obj);
    static std::uint64_t nextHandle(const XrDbDatabase& db);
    // Every slot in handle order.
    static const std::vector<XrDbSlot*>& slots(const XrDbDatabase& db);
    static const std::vector<std::wstring>& layers(const XrDbDatabase& db);
    // Swaps the lists in (the caller has checked them).
    static Xr::ErrorStatus setLayers(XrDbDatabase& db, std::vector<std::wstring>& layers, std::wstring& current);
    static void setModelSpace(XrDbDatabase& db, XrDbObjectId id);
    // The material dictionary and the registered-application table as they are (null: none yet).
    static XrDbObjectId materialDictionary(const XrDbDatabase& db) { return db.materialDictionary_; }
    static XrDbObjectId regAppTable(const XrDbDatabase& db) { return db.regAppTable_; }
    static void setTables(XrDbDatabase& db, XrDbObjectId materialDictionary, XrDbObjectId regAppTable);
    // The scale list as it is (null: none yet), and set from a file.
    static XrDbObjectId scaleList(const XrDbDatabase& db) { return db.settings_.scaleList; }
    static void setScaleList(XrDbDatabase& db, XrDbObjectId id) { db.settings_.scaleList = id; }
    // While quiet, closing an object opened for write or erasing one tells no reactor.
    static void setQuiet(XrDbDatabase& db, bool quiet);
    // Moves everything `from` holds into `into`, which holds no objects; `from` gets what
    // `into` had.
    static void takeContents(XrDbDatabase& into, XrDbDatabase& from);
    // A block record's entity list, set whole.
    static void setEntities(XrDbBlockTableRecord& record, std::vector<XrDbObjectId>& ids) { record.entities_.swap(ids); }
    // A view table's records and a dictionary's entries, set whole (the caller has checked them).
    static void setRecords(XrDbViewTable& table, std::vector<XrDbObjectId>& ids) { table.records_.swap(ids); }
    static const std::vector<std::pair<std::wstring, XrDbObjectId>>& entries(const XrDbDictionary& dict) {
        return dict.entries_;
    }
    static void setEntries(XrDbDictionary& dict, std::vector<std::pair<std::wstring, XrDbObjectId>>& entries) {
        dict.entries_.swap(entries);
    }
};
