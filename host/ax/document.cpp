#include "document.h"

#include <algorithm>
#include <memory>
#include <string>

#include "XrAxAutomation.h"
#include "dispatch_object.h"
#include "database_object.h"
#include "db/lights/XrDbLight.h"
#include "document_cameras.h"
#include "document_variables.h"
#include "ed/XrApDocument.h"
#include "VeloBaseObject.h"
#include "hostcom/ref.h"
#include "hostcom/variant.h"
#include "entity_access.h"
#include "model_space.h"
#include "ole_links.h"

namespace xrax {
namespace {

HRESULT raise(Xr::ErrorStatus status) { return RaiseXrxException(IID_IVeloDocument, 0, status); }

// The COM object of a drawing object (a light, a camera), made with the host's application object.
HRESULT drawingObject(XrDbObjectId id, IDispatch** out) {
    hostcom::ref<IDispatch> app;
    HRESULT hr = XrAxGetApplication(app.put());
    return FAILED(hr) ? hr : XrAxGetObjectFromId(id, app.get(), out);
}

// A new light with the drawing's defaults, refused (with the light's status) when the light
// does not take a value.
Xr::ErrorStatus makeLight(XrDbDatabase* db, BSTR name, long type, const XrGePoint3d& position,
                          const XrGePoint3d& target, std::unique_ptr<XrDbLight>& light) {
    // Each step runs only while es is still eOk, so the first refusal is the status returned. On
    // failure `light` still holds the half-made object, which the caller's unique_ptr deletes.
    light.reset(new XrDbLight);
    const wchar_t* text = name ? name : L"";
    Xr::ErrorStatus es = light->setDatabaseDefaults(db);
    if (es == Xr::eOk) es = light->setLightType(static_cast<int>(type));
    if (es == Xr::eOk) es = light->setName(text);
    // A light outside a drawing cannot see the other names; the drawing can.
    if (es == Xr::eOk && !db->lightNamed(text).isNull()) es = Xr::eDuplicateRecordName;
    if (es == Xr::eOk) es = light->setPosition(position);
    if (es == Xr::eOk) es = light->setTargetLocation(target);
    return es;
}

// The drawing object of an automation object (one of `db`, not erased); E_INVALIDARG else.
HRESULT selectedId(IUnknown* object, const XrDbDatabase& db, std::vector<XrDbObjectId>& ids) {
    // Whatever does not answer IVeloBaseObject has no id to ask for and is refused first. The
    // database test then keeps out objects of another open drawing. Ids are appended without a
    // search for duplicates.
    if (!object) return E_INVALIDARG;
    hostcom::ref<IVeloBaseObject> base;
    if (FAILED(object->QueryInterface(IID_IVeloBaseObject, base.put_void()))) return E_INVALIDARG;
    XrDbObjectId id;
    if (FAILED(base->GetObjectId(&id)) || !id.isValid() || id.isErased() || id.database() != &db) return E_INVALIDARG;
    ids.push_back(id);
    return S_OK;
}

// A property of a script object by name (JScript arrays: "length", "0", "1"...).
HRESULT scriptMember(IDispatch* obj, const std::wstring& name, VARIANT* out) {
    LPOLESTR names[] = {const_cast<LPOLESTR>(name.c_str())};
    DISPID id = 0;
    HRESULT hr = obj->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(hr)) return hr;
    DISPPARAMS none = {};
    return obj->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, out, nullptr, nullptr);
}

// Reads the array by member names: with a length of 2 it asks for "0" and "1". One missing or
// foreign element fails the call, with the ids found before it left in `ids`.
HRESULT scriptArrayIds(IDispatch* array, const XrDbDatabase& db, std::vector<XrDbObjectId>& ids) {
    hostcom::variant length;
    if (FAILED(scriptMember(array, L"length", length.ptr()))) return E_INVALIDARG;
    if (FAILED(VariantChangeType(length.ptr(), length.ptr(), 0, VT_I4)) || V_I4(length.ptr()) < 0) return E_INVALIDARG;
    for (LONG i = 0; i < V_I4(length.ptr()); ++i) {
        hostcom::variant item;
        if (FAILED(scriptMember(array, std::to_wstring(i), item.ptr()))) return E_INVALIDARG;
        const VARIANT& e = item.get();
        if (V_VT(&e) != VT_DISPATCH) return E_INVALIDARG;
        if (HRESULT hr = selectedId(V_UNKNOWN(&e), db, ids); FAILED(hr)) return hr;
    }
    return S_OK;
}

// Turns the argument of Select into ids: nothing, one object, a script array or a SAFEARRAY of
// variants. An argument that stands for nothing succeeds with `ids` unchanged, which Select makes
// an empty selection.
HRESULT selectionIds(const VARIANT& given, const XrDbDatabase& db, std::vector<XrDbObjectId>& ids) {
    hostcom::variant value;
    // A script may pass a variable by reference (VT_BYREF); VariantCopyInd gives the plain value,
    // so the cases below need no by-reference types.
    if (HRESULT hr = VariantCopyInd(value.ptr(), const_cast<VARIANT*>(&given)); FAILED(hr)) return hr;
    const VARIANT& v = value.get();
    switch (V_VT(&v)) {
    case VT_EMPTY:
    case VT_NULL:
    case VT_ERROR:  // the argument left out
        return S_OK;
    case VT_DISPATCH:
        // A JScript array arrives as an object of its own, not as a SAFEARRAY.
        if (V_DISPATCH(&v) && !hostcom::query<IVeloBaseObject>(V_DISPATCH(&v))) return scriptArrayIds(V_DISPATCH(&v), db, ids);
        // V_UNKNOWN reads the same pointer as V_DISPATCH, as IDispatch derives from IUnknown and
        // both share the union. A null pointer (Nothing) also ends here and is refused by
        // selectedId.
        return selectedId(V_UNKNOWN(&v), db, ids);
    case VT_UNKNOWN:
        return selectedId(V_UNKNOWN(&v), db, ids);
    case VT_ARRAY | VT_VARIANT: {
        SAFEARRAY* array = V_ARRAY(&v);
        if (!array || SafeArrayGetDim(array) != 1) return E_INVALIDARG;
        // An array without elements has its upper bound one below the lower, as these starting
        // values do, so the loop does not run. Other lower bounds work too: 1 to 3 reads three
        // elements.
        LONG low = 0, high = -1;
        SafeArrayGetLBound(array, 1, &low);
        SafeArrayGetUBound(array, 1, &high);
        for (LONG i = low; i <= high; ++i) {
            hostcom::variant item;
            if (HRESULT hr = SafeArrayGetElement(array, &i, item.ptr()); FAILED(hr)) return hr;
            const VARIANT& e = item.get();
            if (V_VT(&e) != VT_DISPATCH && V_VT(&e) != VT_UNKNOWN) return E_INVALIDARG;
            if (HRESULT hr = selectedId(V_UNKNOWN(&e), db, ids); FAILED(hr)) return hr;
        }
        return S_OK;
    }
    default:
        return E_INVALIDARG;
    }
}

// Borrows the document and its database and owns neither, so both may be gone while a script still
// holds the object. That is why members do their work through call.
class DocumentObject final : public DispatchObject<IVeloDocument> {
public:
    explicit DocumentObject(XrApDocument* doc) : doc_(doc), db_(doc->database()) {}
    ~DocumentObject() override {
        XrAxOleLinkManager* links = XrAxGetOleLinkManager();
        // Only a link that names this very object is removed; after Close db_ is null and there is
        // nothing to look up.
        if (db_ && links->GetDocIDispatch(db_) == static_cast<IDispatch*>(this)) links->SetDocIDispatch(db_, nullptr);
    }

    HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override {
        if (!name) return E_POINTER;
        *name = nullptr;
        return call([&] { return textOut(doc_->title(), name); });
    }

    HRESULT STDMETHODCALLTYPE get_Database(IVeloDatabase** database) override {
        if (!database) return E_POINTER;
        *database = nullptr;
        return call([&] { return databaseObject(db_, IID_IVeloDatabase, reinterpret_cast<void**>(database)); });
    }

    HRESULT STDMETHODCALLTYPE AddLight(BSTR name, long lightType, VARIANT position, VARIANT target,
                                       IDispatch** light) override {
        if (!light) return E_POINTER;
        *light = nullptr;
        return call([&]() -> HRESULT {
            XrAxPoint3d from, to;
            if (FAILED(from.setFromVariant(position)) || FAILED(to.setFromVariant(target))) return E_INVALIDARG;
            std::unique_ptr<XrDbLight> made;
            if (Xr::ErrorStatus es = makeLight(db_, name, lightType, from, to, made); es != Xr::eOk) return raise(es);
            XrDbObjectId id;
            {
                // At the end of this scope the model space closes and then the lock ends, in
                // reverse order of declaration, before the light's COM object is made.
                XrAxDocLock lock(db_->modelSpaceId());
                if (lock.lockStatus() != Xr::eOk) return raise(lock.lockStatus());
                XrDbObjectPointer<XrDbBlockTableRecord> modelSpace(db_->modelSpaceId(), XrDb::kForWrite);
                if (!modelSpace) return raise(modelSpace.openStatus());
                if (Xr::ErrorStatus es = modelSpace->appendXrDbEntity(id, made.get()); es != Xr::eOk) return raise(es);
                made.release();  // the drawing's now
            }
            return drawingObject(id, light);
        });
    }

    // An unknown name answers Nothing; an empty one is not a name.
    HRESULT STDMETHODCALLTYPE FindLight(BSTR name, IDispatch** light) override {
        if (!light) return E_POINTER;
        *light = nullptr;
        if (!name || !*name) return E_INVALIDARG;
        return call([&]() -> HRESULT {
            const XrDbObjectId id = db_->lightNamed(name);
            return id.isNull() ? S_OK : drawingObject(id, light);
        });
    }

    HRESULT STDMETHODCALLTYPE get_LightCount(long* count) override {
        if (!count) return E_POINTER;
        *count = 0;
        return call([&] {
            *count = static_cast<long>(modelSpaceLights(*db_).size());
            return S_OK;
        });
    }

    HRESULT STDMETHODCALLTYPE LightAt(long index, IDispatch** light) override {
        if (!light) return E_POINTER;
        *light = nullptr;
        return call([&]() -> HRESULT {
            // The list is built anew for each call, so an index holds only until lights are added
            // or erased. Indexes start at 0: with 3 lights, 2 is the last and 3 gives
            // E_INVALIDARG.
            const std::vector<XrDbObjectId> lights = modelSpaceLights(*db_);
            if (index < 0 || index >= static_cast<long>(lights.size())) return E_INVALIDARG;
            return drawingObject(lights[index], light);
        });
    }

    HRESULT STDMETHODCALLTYPE SetVariable(BSTR name, VARIANT value) override {
        return call([&] { return setDocumentVariable(doc_, name, value); });
    }
    HRESULT STDMETHODCALLTYPE GetVariable(BSTR name, VARIANT* value) override {
        if (!value) return E_POINTER;
        return call([&] { return getDocumentVariable(doc_, name, value); });
    }

    HRESULT STDMETHODCALLTYPE Activate() override {
        return call([&] {
            Xr::ErrorStatus es = xrDocManager()->setCurDocument(doc_);
            return es == Xr::eOk ? S_OK : raise(es);
        });
    }

    HRESULT STDMETHODCALLTYPE Close() override {
        return call([&]() -> HRESULT {
            // Links into the drawing go before it does.
            forgetDatabaseLinks(db_);
            // A script may hold the database's object longer than the drawing lives; this makes
            // its members raise eNoDatabase instead of reading a closed database.
            forgetDatabaseObject(db_);
            XrApDocument* closing = doc_;
            // Cleared before closing: from here on isOpen is false for this object, and its
            // destructor no longer asks the link manager about the database.
            doc_ = nullptr;
            db_ = nullptr;
            Xr::ErrorStatus es = xrDocManager()->closeDocument(closing);
            return es == Xr::eOk ? S_OK : raise(es);
        });
    }

    HRESULT STDMETHODCALLTYPE AddLayer(BSTR name) override {
        return call([&]() -> HRESULT {
            XrAxDocLock lock(db_->modelSpaceId());
            if (lock.lockStatus() != Xr::eOk) return raise(lock.lockStatus());
            Xr::ErrorStatus es = db_->addLayer(name ? name : L"");
            return es == Xr::eOk ? S_OK : raise(es);
        });
    }

    HRESULT STDMETHODCALLTYPE Select(VARIANT objects) override {
        return call([&]() -> HRESULT {
            std::vector<XrDbObjectId> ids;
            if (HRESULT hr = selectionIds(objects, *db_, ids); FAILED(hr)) return hr;
            // Reached only when the whole argument was accepted, so a refused one keeps the
            // previous selection.
            doc_->impliedSelection().swap(ids);
            return S_OK;
        });
    }

    HRESULT STDMETHODCALLTYPE get_SelectionCount(long* count) override {
        if (!count) return E_POINTER;
        *count = 0;
        return call([&] {
            // Objects erased since Select stay in the list but are not counted: 4 entries with 1
            // erased give 3.
            for (XrDbObjectId id : doc_->impliedSelection()) *count += id.isValid() && !id.isErased();
            return S_OK;
        });
    }

    HRESULT STDMETHODCALLTYPE AddCamera(BSTR name, VARIANT location, VARIANT target, IDispatch** camera) override {
        if (!camera) return E_POINTER;
        *camera = nullptr;
        return call([&]() -> HRESULT {
            XrAxPoint3d from, to;
            if (FAILED(from.setFromVariant(location)) || FAILED(to.setFromVariant(target))) return E_INVALIDARG;
            XrDbObjectId id;
            if (Xr::ErrorStatus es = addCamera(db_, name, from, to, id); es != Xr::eOk) return raise(es);
            return drawingObject(id, camera);
        });
    }

    // As FindLight: an unknown name answers Nothing; an empty one is not a name.
    HRESULT STDMETHODCALLTYPE FindCamera(BSTR name, IDispatch** camera) override {
        if (!camera) return E_POINTER;
        *camera = nullptr;
        if (!name || !*name) return E_INVALIDARG;
        return call([&]() -> HRESULT {
            const XrDbObjectId id = cameraNamed(db_, name);
            return id.isNull() ? S_OK : drawingObject(id, camera);
        });
    }

private:
    // Every member first checks that the document is still open.
    template <class F>
    HRESULT call(F&& body) {
        return guarded([&]() -> HRESULT {
            if (!isOpen()) return raise(Xr::eNoDocument);
            return body();
        });
    }
    // doc_ may point to a document closed elsewhere, so its address is looked up in the manager's
    // list and dereferenced only when found. The database comparison then refuses a different
    // document that has come to live at the same address.
    bool isOpen() const {
        if (!doc_) return false;
        const std::vector<XrApDocument*> docs = xrDocManager()->documents();
        return std::find(docs.begin(), docs.end(), doc_) != docs.end() && doc_->database() == db_;
    }

    XrApDocument* doc_;
    XrDbDatabase* db_;
};

}  // namespace

HRESULT documentObject(XrApDocument* doc, IVeloDocument** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!doc) return E_INVALIDARG;
    XrAxOleLinkManager* links = XrAxGetOleLinkManager();
    // An object already linked is shared: QueryInterface adds the caller's reference, and the
    // pointer from the link manager is not released here.
    if (IDispatch* linked = links->GetDocIDispatch(doc->database()))
        return linked->QueryInterface(IID_IVeloDocument, reinterpret_cast<void**>(out));
    hostcom::ref<IVeloDocument> made;
    HRESULT hr = createObject<DocumentObject>(IID_IVeloDocument, made.put_void(), doc);
    if (FAILED(hr)) return hr;
    // Linked before it is handed out, so that the next call finds it. If linking fails, `made`
    // drops its reference and the caller gets null.
    if (!links->SetDocIDispatch(doc->database(), made.get())) return E_OUTOFMEMORY;
    *out = made.detach();
    return S_OK;
}

}  // namespace xrax
