// The host's automation functions: what every entity wrapper hands its common object and
// entity members to. Each takes the wrapper's object reference, opens the object for the call
// and closes it again; failures answer HRESULTs (E_FAIL for an object that cannot be opened).
#pragma once
#include <windows.h>
#include <oaidl.h>

#include "VeloHost.h"
#include "db/objects/XrDbObject.h"
#include "ed/xred_doc_lock.h"
#include "ge/XrGeGeometry.h"
#include "xrax_api.h"

class XrDbDatabase;

// Either the id of an object in a database, or an owned object that is in none.
class XRAX_API XrAxObjectRef {
public:
    XrAxObjectRef() = default;
    explicit XrAxObjectRef(XrDbObjectId id) : id_(id) {}
    ~XrAxObjectRef();
    XrAxObjectRef(const XrAxObjectRef&) = delete;
    XrAxObjectRef& operator=(const XrAxObjectRef&) = delete;

    bool isNull() const { return id_.isNull() && !obj_; }
    XrDbObjectId objectId() const { return id_; }
    // Refers to the id; an owned object is deleted first unless it is in a database.
    void setObjectId(XrDbObjectId id);
    // Takes the object (the caller's pointer is cleared); an object with an id is referred to by it.
    void acquire(XrDbObject*& obj);
    // Hands the owned object back (null when the reference holds an id) and empties the reference.
    XrDbObject* release();
    // The owned object, if any (still owned).
    XrDbObject* heldObject() const { return obj_; }
    // Empties the reference, deleting an owned object that is in no database.
    void reset();

    // Opens what the reference names: the id's object through xrdbOpenObject, or the owned
    // object itself. The caller closes it (closing an owned object not in a database is a no-op).
    Xr::ErrorStatus open(XrDbObject*& obj, XrDb::OpenMode mode) const;

private:
    XrDbObjectId id_;
    XrDbObject* obj_ = nullptr;
};

// A 3D point made from or into an automation VARIANT: a one-dimensional array of three
// numbers (VT_ARRAY of VT_R8, or of VT_VARIANT numbers as script languages make them).
class XRAX_API XrAxPoint3d : public XrGePoint3d {
public:
    XrAxPoint3d() = default;
    XrAxPoint3d(const XrGePoint3d& p) : XrGePoint3d(p) {}
    // E_INVALIDARG for anything else; the point is unchanged then.
    HRESULT setFromVariant(const VARIANT& v);
    // A new VT_ARRAY | VT_R8 of three doubles in `out` (its old content cleared).
    HRESULT toVariant(VARIANT* out) const;
};

// Sets error info for the host status and answers MAKE_HRESULT(1, FACILITY_CONTROL, status).
XRAX_API HRESULT RaiseXrxException(REFIID iid, int helpContext, int status);

// Scoped lock of a document: the current one, or the one of the object's drawing. Its status
// is eOk while it holds the lock, eNoDatabase (124) for an object that belongs to no database,
// eNoDocument for a drawing no document shows, or the refusal of the document.
class XRAX_API XrAxDocLock {
public:
    enum DocLockType { kNormal = 0, kCurDocSwitch = 1 };
    XrAxDocLock();
    explicit XrAxDocLock(const XrDbObjectId& objectId, DocLockType type = kNormal);
    ~XrAxDocLock();
    XrAxDocLock(const XrAxDocLock&) = delete;
    XrAxDocLock& operator=(const XrAxDocLock&) = delete;
    Xr::ErrorStatus lockStatus() const { return status_; }

private:
    XrApScopedDocLock lock_;
    Xr::ErrorStatus status_ = Xr::eNoDocument;
    // kCurDocSwitch: the document that was current before the lock made its own current.
    bool switched_ = false;
    void* previousDoc_ = nullptr;
};

// Which COM object stands for which database object, and which document object for which
// drawing. Links hold no reference.
class XRAX_API XrAxOleLinkManager {
public:
    IUnknown* GetIUnknown(const XrDbObject* obj) const;
    IUnknown* GetIUnknown(XrDbObjectId id) const;
    // Null removes the link.
    bool SetIUnknown(const XrDbObject* obj, IUnknown* unk);
    IDispatch* GetDocIDispatch(const XrDbDatabase* db) const;
    bool SetDocIDispatch(const XrDbDatabase* db, IDispatch* doc);
};
XRAX_API XrAxOleLinkManager* XrAxGetOleLinkManager();

// The COM object of a database object: the linked one, or a new wrapper of the class that the
// ActiveXCLSID table names for the object's rx class (created with CoCreateInstance, given the
// application object and bound to the id, then linked).
XRAX_API HRESULT XrAxGetObjectFromId(XrDbObjectId id, IDispatch* application, IDispatch** out);
// The host application object of this process (created on first use; a new reference).
XRAX_API HRESULT XrAxGetApplication(IDispatch** out);

// Object members.
XRAX_API HRESULT XrAxGetHandle(XrAxObjectRef& ref, BSTR* handle);
XRAX_API HRESULT XrAxGetObjectName(XrAxObjectRef& ref, BSTR* name);
XRAX_API HRESULT XrAxGetXData(XrAxObjectRef& ref, BSTR appName, VARIANT* types, VARIANT* values);
XRAX_API HRESULT XrAxSetXData(XrAxObjectRef& ref, VARIANT types, VARIANT values);
XRAX_API HRESULT XrAxErase(XrAxObjectRef& ref);
XRAX_API HRESULT XrAxGetDatabase(XrDbDatabase* db, IDispatch* application, IDispatch** database);
XRAX_API HRESULT XrAxHasExtensionDictionary(XrAxObjectRef& ref, VARIANT_BOOL* has);
XRAX_API HRESULT XrAxGetExtensionDictionary(XrAxObjectRef& ref, IDispatch* application, IDispatch** dictionary);
XRAX_API HRESULT XrAxGetOwnerId(XrAxObjectRef& ref, LONGLONG* ownerId);

// Entity members.
XRAX_API HRESULT XrAxGetTrueColor(XrAxObjectRef& ref, IVeloXrCmColor** color);
XRAX_API HRESULT XrAxPutTrueColor(XrAxObjectRef& ref, IVeloXrCmColor* color);
XRAX_API HRESULT XrAxGetLayer(XrAxObjectRef& ref, BSTR* layer);
XRAX_API HRESULT XrAxPutLayer(XrAxObjectRef& ref, BSTR layer);
XRAX_API HRESULT XrAxGetLinetype(XrAxObjectRef& ref, BSTR* linetype);
XRAX_API HRESULT XrAxPutLinetype(XrAxObjectRef& ref, BSTR linetype);
XRAX_API HRESULT XrAxGetLinetypeScale(XrAxObjectRef& ref, double* scale);
XRAX_API HRESULT XrAxPutLinetypeScale(XrAxObjectRef& ref, double scale);
XRAX_API HRESULT XrAxGetVisible(XrAxObjectRef& ref, VARIANT_BOOL* visible);
XRAX_API HRESULT XrAxPutVisible(XrAxObjectRef& ref, VARIANT_BOOL visible);
// Arrays hold at most 100,000 entities, the original included (count, or rows x columns x
// levels); a larger one answers E_INVALIDARG and makes nothing.
XRAX_API HRESULT XrAxArrayPolar(XrAxObjectRef& ref, IDispatch* application, int count, double angle, VARIANT center,
                                VARIANT* objects);
XRAX_API HRESULT XrAxArrayRectangular(XrAxObjectRef& ref, IDispatch* application, int rows, int columns, int levels,
                                      double rowSpacing, double columnSpacing, double levelSpacing, VARIANT* objects);
XRAX_API HRESULT XrAxHighlight(XrAxObjectRef& ref, VARIANT_BOOL on);
XRAX_API HRESULT XrAxCopy(XrAxObjectRef& ref, IDispatch* application, IDispatch** copy, XrDbObjectId ownerId);
XRAX_API HRESULT XrAxMove(XrAxObjectRef& ref, VARIANT fromPoint, VARIANT toPoint);
XRAX_API HRESULT XrAxRotate(XrAxObjectRef& ref, VARIANT basePoint, double angle);
XRAX_API HRESULT XrAxRotate3D(XrAxObjectRef& ref, VARIANT point1, VARIANT point2, double angle);
XRAX_API HRESULT XrAxMirror(XrAxObjectRef& ref, IDispatch* application, VARIANT point1, VARIANT point2,
                            IDispatch** mirrored);
XRAX_API HRESULT XrAxMirror3D(XrAxObjectRef& ref, IDispatch* application, VARIANT point1, VARIANT point2,
                              VARIANT point3, IDispatch** mirrored);
XRAX_API HRESULT XrAxScaleEntity(XrAxObjectRef& ref, VARIANT basePoint, double factor);
XRAX_API HRESULT XrAxTransformBy(XrAxObjectRef& ref, VARIANT matrix);  // 4x4 array of doubles
XRAX_API HRESULT XrAxUpdate(XrAxObjectRef& ref);
XRAX_API HRESULT XrAxGetBoundingBox(XrAxObjectRef& ref, VARIANT* minPoint, VARIANT* maxPoint);
XRAX_API HRESULT XrAxIntersectWith(XrAxObjectRef& ref, IDispatch* other, int extendOption, VARIANT* points);
XRAX_API HRESULT XrAxGetPlotStyleName(XrAxObjectRef& ref, BSTR* name);
XRAX_API HRESULT XrAxPutPlotStyleName(XrAxObjectRef& ref, BSTR name);
XRAX_API HRESULT XrAxGetLineWeight(XrAxObjectRef& ref, long* weight);
XRAX_API HRESULT XrAxPutLineWeight(XrAxObjectRef& ref, long weight);
XRAX_API HRESULT XrAxGetTransparency(XrAxObjectRef& ref, BSTR* transparency);
XRAX_API HRESULT XrAxPutTransparency(XrAxObjectRef& ref, BSTR transparency);
XRAX_API HRESULT XrAxGetHyperlinks(XrAxObjectRef& ref, IDispatch* application, IDispatch** hyperlinks);
XRAX_API HRESULT XrAxGetMaterial(XrAxObjectRef& ref, BSTR* material);
XRAX_API HRESULT XrAxPutMaterial(XrAxObjectRef& ref, BSTR material);
XRAX_API HRESULT XrAxGetColor(XrAxObjectRef& ref, long* colorIndex);
XRAX_API HRESULT XrAxPutColor(XrAxObjectRef& ref, long colorIndex);
