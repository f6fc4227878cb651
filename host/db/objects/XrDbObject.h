// Database objects and entities, and opening them by id.
//
// An object in a database is owned by it and reached by id: opened for read, write or notify,
// used, then closed. Opening for write is refused while the object is open in any other way
// (eWasOpenForRead / eWasOpenForWrite), opening for read while it is open for write; opening
// for notify is always allowed. Closing a write open tells the database's reactors that the
// object was modified. An object in no database belongs to whoever made it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "XrDbObjectId.h"
#include "db/XrStatus.h"
#include "db/color/XrCmColor.h"
#include "db/materials/XrGiMaterial.h"
#include "db/xrdb_api.h"
#include "ge/XrGeGeometry.h"
#include "rx/XrRxObject.h"

struct resbuf;
struct XrDbXData;
// Frees an object's extended data (XrDb keeps the type to itself).
XRDB_API void xrdbFreeXData(XrDbXData* xdata);
struct XrDbXDataDeleter {
    void operator()(XrDbXData* xdata) const { xrdbFreeXData(xdata); }
};

namespace XrDb {
enum OpenMode { kNotOpen = -1, kForRead = 0, kForWrite = 1, kForNotify = 2 };
}

// The host's object heap. Test builds may make it fail (xrHeapFailAfter).
XRDB_API void* xrHeapAlloc(std::size_t size);
XRDB_API void xrHeapFree(void* p);
// Makes the allocation after `count` further successful ones fail once; -1 turns that off.
XRDB_API void xrHeapFailAfter(int count);
// Blocks handed out and not yet freed (tests use it to find leaks).
XRDB_API long xrHeapBlockCount();

class XRDB_API XrDbObject : public XrRxObject {
public:
    ~XrDbObject() override;
    const XrRxClass* isA() const override;
    static const XrRxClass* desc();

    static void* operator new(std::size_t size);
    static void* operator new(std::size_t, void* where) { return where; }
    static void operator delete(void* p);
    static void operator delete(void*, void*) {}

    XrDbObjectId objectId() const { return id_; }
    XrDbObjectId ownerId() const { return owner_; }
    XrDbDatabase* database() const;
    std::uint64_t handle() const;
    bool isErased() const;
    bool isReadEnabled() const { return readers_ > 0 || writer_; }
    bool isWriteEnabled() const { return writer_; }
    bool isNotifyEnabled() const { return notifiers_ > 0; }

    // Erases (or unerases) an object open for write.
    Xr::ErrorStatus erase(bool erasing = true);
    // Ends the most recent open of this object; eNotApplicable when it is not open.
    Xr::ErrorStatus close();

    // Extended data: for each registered application of the drawing, a list of values. xData
    // answers a new chain (free it with xrutRelRb) of the application's list, its name first
    // (group code 1001); with a null or empty name every application's, one after another; null
    // when there is none. setXData takes a chain of one or more lists, each a 1001 name followed
    // by its values, and replaces each named application's list (a name alone removes it). Group
    // codes: 1000 text, 1002 "{" or "}", 1003 layer name, 1005 handle, 1010-1013 points, 1040-1042
    // reals, 1070 16-bit and 1071 32-bit integers. Needs the object open for write and in a
    // database; eRegappIdNotFound for an application the drawing has not registered,
    // eInvalidInput for a chain that does not start with 1001, holds another group code or a
    // real or point that is not finite. Nothing changes on failure.
    resbuf* xData(const wchar_t* appName = nullptr) const;
    Xr::ErrorStatus setXData(const resbuf* xdata);
    // The applications with a list on this object, in the order they first set one.
    std::vector<std::wstring> xDataApplications() const;

    // The extension dictionary: a dictionary this object owns, where applications keep records
    // of their own about it; null when it has none. Creating one needs the object open for write
    // and in a database; eAlreadyInDb when it has one (nothing changes).
    XrDbObjectId extensionDictionary() const { return extDict_; }
    Xr::ErrorStatus createExtensionDictionary();

    // Host bookkeeping (used by the database).
    void setExtensionDictionary(XrDbObjectId id) { extDict_ = id; }
    Xr::ErrorStatus open(XrDb::OpenMode mode);
    void setOwnerId(XrDbObjectId owner) { owner_ = owner; }
    void setObjectId(XrDbObjectId id) { id_ = id; }

protected:
    XrDbObject() = default;
    // A copy starts out of any database and not open: the slot stays with the original.
    XrDbObject(const XrDbObject&) : XrRxObject() {}
    XrDbObject& operator=(const XrDbObject&) = delete;
    // Refuses a change unless the object is open for write or not in a database.
    bool assertWriteEnabled() const { return writer_ || id_.isNull(); }

private:
    Xr::ErrorStatus pushOpen(XrDb::OpenMode mode);
    XrDb::OpenMode popOpen();

    XrDbObjectId id_;
    XrDbObjectId owner_;
    XrDbObjectId extDict_;
    int readers_ = 0;
    int notifiers_ = 0;
    // The modes of the opens not yet closed, newest last: two bits each for the first
    // kInlineOpens, the rest (rare) in `deeperOpens_`. Every object has them, so they are small.
    static constexpr unsigned kInlineOpens = 32;
    unsigned openDepth_ = 0;
    bool writer_ = false;
    std::uint64_t openBits_ = 0;
    std::unique_ptr<std::vector<XrDb::OpenMode>> deeperOpens_;
    std::unique_ptr<XrDbXData, XrDbXDataDeleter> xdata_;
};

// Opens the object of `id` in `mode`. An erased object is refused (eWasErased) unless
// `openErased`; a null id answers eNullObjectId. The caller closes what it opened.
XRDB_API Xr::ErrorStatus xrdbOpenObject(XrDbObject*& obj, XrDbObjectId id, XrDb::OpenMode mode, bool openErased = false);

template <class T>
Xr::ErrorStatus xrdbOpenObject(T*& obj, XrDbObjectId id, XrDb::OpenMode mode, bool openErased = false) {
    obj = nullptr;
    XrDbObject* any = nullptr;
    Xr::ErrorStatus es = xrdbOpenObject(any, id, mode, openErased);
    if (es != Xr::eOk) return es;
    obj = xrrxCast<T>(any);
    if (!obj) {
        any->close();
        return Xr::eWrongObjectType;
    }
    return Xr::eOk;
}

// Closes the object on every path.
template <class T>
class XrDbObjectPointer {
public:
    XrDbObjectPointer(XrDbObjectId id, XrDb::OpenMode mode, bool openErased = false) {
        status_ = xrdbOpenObject(obj_, id, mode, openErased);
    }
    ~XrDbObjectPointer() {
        if (obj_) obj_->close();
    }
    XrDbObjectPointer(const XrDbObjectPointer&) = delete;
    XrDbObjectPointer& operator=(const XrDbObjectPointer&) = delete;
    Xr::ErrorStatus openStatus() const { return status_; }
    T* operator->() const { return obj_; }
    T* get() const { return obj_; }
    explicit operator bool() const { return obj_ != nullptr; }

private:
    T* obj_ = nullptr;
    Xr::ErrorStatus status_ = Xr::eNullObjectId;
};

// An entity: something drawn, with the properties every entity shares.
class XRDB_API XrDbEntity : public XrDbObject {
public:
    const XrRxClass* isA() const override;
    static const XrRxClass* desc();

    // Layer "0" (or the drawing's current layer), colour by layer, linetype by layer, scale 1.
    Xr::ErrorStatus setDatabaseDefaults(XrDbDatabase* db);

    const std::wstring& layer() const { return layer_; }
    Xr::ErrorStatus setLayer(const wchar_t* name);  // the layer must exist in the drawing
    const XrCmColor& color() const { return color_; }
    Xr::ErrorStatus setColor(const XrCmColor& color);
    std::int16_t colorIndex() const { return color_.colorIndex(); }
    Xr::ErrorStatus setColorIndex(std::int16_t index);
    const std::wstring& linetype() const { return linetype_; }
    Xr::ErrorStatus setLinetype(const wchar_t* name);
    double linetypeScale() const { return linetypeScale_; }
    Xr::ErrorStatus setLinetypeScale(double scale);  // positive
    bool visible() const { return visible_; }
    Xr::ErrorStatus setVisibility(bool visible);
    int lineWeight() const { return lineWeight_; }  // hundredths of millimetres; -1 by layer
    Xr::ErrorStatus setLineWeight(int weight);
    const std::wstring& plotStyleName() const { return plotStyle_; }
    Xr::ErrorStatus setPlotStyleName(const wchar_t* name);
    const std::wstring& material() const { return material_; }
    Xr::ErrorStatus setMaterial(const wchar_t* name);
    // The material by id: the one set by id, else the drawing's material of the name (null for
    // "ByLayer", "ByBlock" or a name the drawing lacks). Setting by id takes the material's
    // name too; the id must be a material's (eWrongObjectType). `doSubents` makes the faces
    // that had a material of their own follow the entity again.
    XrDbObjectId materialId() const;
    Xr::ErrorStatus setMaterial(XrDbObjectId materialId, bool doSubents = true);
    // How the material is laid onto the entity; null until one is set. A transform that is not
    // finite is refused (eInvalidInput).
    const XrGiMapper* materialMapper() const { return hasMapper_ ? &mapper_ : nullptr; }
    Xr::ErrorStatus setMaterialMapper(const XrGiMapper& mapper, bool doSubents = true);
    const std::wstring& transparency() const { return transparency_; }
    Xr::ErrorStatus setTransparency(const wchar_t* text);  // "ByLayer", "ByBlock" or 0 to 90
    bool highlighted() const { return highlighted_; }
    void setHighlight(bool on) { highlighted_ = on; }

    // Geometry: each entity kind moves its own points.
    virtual Xr::ErrorStatus transformBy(const XrGeMatrix3d& xform);
    virtual Xr::ErrorStatus getGeomExtents(XrGePoint3d& minPoint, XrGePoint3d& maxPoint) const;
    // A new entity with the same properties, in no database.
    virtual XrDbEntity* clone() const;
    // A clone moved by `xform`, for the caller to delete. eNotApplicable for a kind without a
    // clone, or the kind's refusal of the transform; nothing is made then.
    virtual Xr::ErrorStatus getTransformedCopy(const XrGeMatrix3d& xform, XrDbEntity*& copy) const;

protected:
    friend struct XrDbShapeFiling;
    void copyEntityFrom(const XrDbEntity& other);
    // Kinds with faces drop the faces' own materials or mappers (setMaterial with doSubents).
    virtual void clearSubentMaterials() {}
    virtual void clearSubentMappers() {}

private:
    std::wstring layer_ = L"0";
    XrCmColor color_;
    std::wstring linetype_ = L"ByLayer";
    double linetypeScale_ = 1.0;
    bool visible_ = true;
    int lineWeight_ = -1;
    std::wstring plotStyle_ = L"ByLayer";
    std::wstring material_ = L"ByLayer";
    XrDbObjectId materialId_;  // null: the material goes by its name
    bool hasMapper_ = false;
    XrGiMapper mapper_;
    std::wstring transparency_ = L"ByLayer";
    bool highlighted_ = false;
};
