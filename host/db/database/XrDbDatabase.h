// A drawing's database: its objects (by id and handle), the block table with "*Model_Space",
// the layers, and the reactors told of appended, modified and erased objects.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "XrDbUndoController.h"
#include "db/objects/XrDbObject.h"

class XrDbDatabase;
class XrDbDictionary;
class XrDbLight;

class XRDB_API XrDbDatabaseReactor {
public:
    virtual ~XrDbDatabaseReactor();
    virtual void objectAppended(const XrDbDatabase* db, const XrDbObject* obj);
    virtual void objectModified(const XrDbDatabase* db, const XrDbObject* obj);
    virtual void objectErased(const XrDbDatabase* db, const XrDbObject* obj, bool erased);
};

// A block: an ordered list of entities. Model space is the block "*Model_Space".
class XRDB_API XrDbBlockTableRecord : public XrDbObject {
public:
    const XrRxClass* isA() const override;
    static const XrRxClass* desc();

    const std::wstring& name() const { return name_; }
    void setName(const wchar_t* name) { name_ = name ? name : L""; }
    // Takes an entity that is in no database; the record must be open for write. Fills `id`.
    Xr::ErrorStatus appendXrDbEntity(XrDbObjectId& id, XrDbEntity* entity);
    const std::vector<XrDbObjectId>& entityIds() const { return entities_; }
    // Bookkeeping of the database when an entity goes for good.
    void forget(XrDbObjectId id);

private:
    friend struct XrDbDatabaseFiling;
    std::wstring name_;
    std::vector<XrDbObjectId> entities_;
};

namespace XrDb {
// How a drawing file is shared while it is read (it is read whole, then closed).
enum FileShare { kShareRead = 1, kShareNone = 2, kShareAll = 3 };
}

class XRDB_API XrDbDatabase {
public:
    // With the default contents: "*Model_Space", "*Paper_Space" and layer "0".
    XrDbDatabase();
    // Without `buildDefaultDrawing` the database holds nothing but layer "0" (no model space)
    // until a drawing is read into it; `noDocument` says no document will own it (the host
    // keeps nothing of that).
    XrDbDatabase(bool buildDefaultDrawing, bool noDocument);
    ~XrDbDatabase();
    XrDbDatabase(const XrDbDatabase&) = delete;
    XrDbDatabase& operator=(const XrDbDatabase&) = delete;

    XrDbObjectId modelSpaceId() const { return modelSpace_; }
    // The block record of that name; eKeyNotFound.
    Xr::ErrorStatus getBlockTableRecordId(const wchar_t* name, XrDbObjectId& id) const;

    // Layers by name (case-insensitive). "0" always exists.
    bool hasLayer(const wchar_t* name) const;
    Xr::ErrorStatus addLayer(const wchar_t* name);
    std::vector<std::wstring> layerNames() const;
    const std::wstring& currentLayer() const { return clayer_; }
    Xr::ErrorStatus setCurrentLayer(const wchar_t* name);

    // Adds an object that is in no database and takes it over; owner is the owning object.
    Xr::ErrorStatus addObject(XrDbObjectId& id, XrDbObject* obj, XrDbObjectId owner);
    XrDbObjectId idFromHandle(std::uint64_t handle) const;
    // Every object of the given class (derived classes included), erased ones left out.
    std::vector<XrDbObjectId> objectsOfClass(const XrRxClass* cls) const;
    // The light of that name (case-insensitive), or null.
    XrDbObjectId lightNamed(const wchar_t* name) const;

    // Reads a drawing file of the host's format (xrdb_file_format.h) into this database, which
    // must hold no objects (eNotApplicable otherwise). All or nothing: on any failure the
    // database is left as it was. `openMode` is an XrDb::FileShare (else eInvalidInput);
    // the format keeps text as it is, so `allowCPConversion` changes nothing, and files are
    // never encrypted, so `password` is not used. eOk, eInvalidInput (null or empty path),
    // eFileNotFound, eFileAccess, eFileTruncated, eNotDrawingFile, eFileVersion,
    // eFileChecksum, eFileContents, eOutOfMemory. The file name becomes `path`. No
    // reactor is told of the objects read: they were in the drawing already.
    Xr::ErrorStatus readDwgFile(const wchar_t* path, int openMode = XrDb::kShareRead, bool allowCPConversion = false,
                                const wchar_t* password = nullptr);
    // Writes the drawing to `path` (through a file beside it, so that a failed save leaves an
    // older file whole). eOk, eInvalidInput (also: a drawing over one of the format's limits
    // or holding a value that is not finite, which could not be read back), eFileAccess,
    // eNotImplemented (an object of a kind the format has no entry for), eOutOfMemory. The file
    // name becomes `path`.
    Xr::ErrorStatus saveAs(const wchar_t* path);

    const std::wstring& filename() const { return filename_; }
    void setFilename(const wchar_t* path) { filename_ = path ? path : L""; }

    // The material dictionary and the table of registered applications, made on first use (a
    // null id when there was no memory for them).
    XrDbObjectId materialDictionaryId();
    XrDbObjectId regAppTableId();

    // The drawing's settings. The current material is a material of this drawing or none
    // (eWrongObjectType, eInvalidInput for another drawing's); insertion units are 0 (none) to
    // 20 (inches 1, millimetres 4); measurement 0 imperial, 1 metric; the limits are the corners
    // of the drawing's area in the xy plane (z is kept 0; a coordinate that is not finite is
    // refused). eInvalidInput for other values. Drawing files keep them all.
    XrDbObjectId cmaterial() const { return settings_.cmaterial; }
    Xr::ErrorStatus setCmaterial(XrDbObjectId id);
    int insunits() const { return settings_.insunits; }
    Xr::ErrorStatus setInsunits(int units);
    int measurement() const { return settings_.measurement; }
    Xr::ErrorStatus setMeasurement(int measurement);
    XrGePoint3d limmin() const { return settings_.limmin; }
    XrGePoint3d limmax() const { return settings_.limmax; }
    Xr::ErrorStatus setLimmin(const XrGePoint3d& corner);
    Xr::ErrorStatus setLimmax(const XrGePoint3d& corner);
    // The scale list: a dictionary of XrDbScale keyed "A0", "A1", ..., made on first use with the
    // host's standard scales, "1:1" first (null id when there was no memory). The caller closes
    // what it opened.
    XrDbObjectId scaleListDictionaryId();
    Xr::ErrorStatus getScaleListDictionary(XrDbDictionary*& dict, XrDb::OpenMode mode);

    // The drawing's undo controller; it lives as long as the database.
    XrDbUndoController* undoController() { return &undo_; }

    void addReactor(XrDbDatabaseReactor* reactor);
    void removeReactor(XrDbDatabaseReactor* reactor);
    // Reactors told of every database's objects.
    static void addGlobalReactor(XrDbDatabaseReactor* reactor);
    static void removeGlobalReactor(XrDbDatabaseReactor* reactor);

    // Host bookkeeping.
    void notifyModified(const XrDbObject* obj);
    void notifyErased(const XrDbObject* obj, bool erased);
    XrDbSlot* slotOf(XrDbObjectId id) const;
    // Keep the index of light names right: after a light in the drawing has taken a new name,
    // and before an object is erased or unerased. eOutOfMemory: the change must not go ahead.
    Xr::ErrorStatus lightRenamed(const XrDbLight* light, const std::wstring& oldName);
    Xr::ErrorStatus objectErasing(const XrDbObject* obj, bool erasing);

    struct Impl;

private:
    friend struct XrDbDatabaseFiling;
    std::unique_ptr<Impl> impl_;
    XrDbObjectId modelSpace_;
    std::wstring clayer_ = L"0";
    std::wstring filename_;
    XrDbUndoController undo_;
    XrDbObjectId materialDictionary_;
    XrDbObjectId regAppTable_;
    struct Settings {
        XrDbObjectId cmaterial;
        int insunits = 1;
        int measurement = 0;
        XrGePoint3d limmin{0, 0, 0};
        XrGePoint3d limmax{12, 9, 0};
        XrDbObjectId scaleList;
    } settings_;
};
