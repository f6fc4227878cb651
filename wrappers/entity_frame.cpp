/*
 * Ties an automation wrapper to one drawing object, either by its database id or as a held object
 * that is in no database yet. Creation runs from SetObjectId with a null id through CreateObject
 * and AddToDb, which appends the object and then calls SetObjectId again with the real id to bind.
 * bound_, self_ and ref_ carry this state: the id, the identity the host may link to, and the
 * reference used to open the object. Changes are announced to two kinds of event sinks.
 */
#include "entity_frame.h"

#include <utility>

#include "com/error_info.h"
#include "com/hresult.h"
#include "db/database/XrDbDatabase.h"

const com::qi_entry entity_frame_base::frame_entries[] = {
    com::entry<entity_frame_base, ISupportErrorInfo>(),
    com::entry<entity_frame_base, IConnectionPointContainer>(),
    com::entry<entity_frame_base, IVeloBaseObject>(),
    com::entry<entity_frame_base, IVeloBaseObject2>(),
    com::entry<entity_frame_base, IRetrieveApplication>(),
    {},
};

entity_frame_base::entity_frame_base() noexcept
    : events_(this, IID_IVeloObjectEvents), property_notify_(this, IID_IPropertyNotifySink) {}

// Unlinking compares the stored self_ because the derived part is already destroyed here and
// velo_object() can no longer be called. It also needs bound_, which is still set.
entity_frame_base::~entity_frame_base() {
    app_.reset();
    ref_.reset();  // a held object in no database goes with the wrapper
    unlink_from_host();
    events_.clear();
    property_notify_.clear();
}

// The object is opened for read (erased ones too) or, when it is open for write elsewhere, for
// notify.
Xr::ErrorStatus entity_frame_base::set_host_link(IUnknown* unk) noexcept {
    // A null unk clears the link. The object must be closed again whether or not the link was
    // stored.
    XrDbObject* obj = nullptr;
    Xr::ErrorStatus es = xrdbOpenObject(obj, bound_, XrDb::kForRead, true);
    if (es != Xr::eOk) es = xrdbOpenObject(obj, bound_, XrDb::kForNotify, true);
    if (es != Xr::eOk) return es;
    if (!XrAxGetOleLinkManager()->SetIUnknown(obj, unk)) es = Xr::eOutOfMemory;
    obj->close();
    return es;
}

IUnknown* entity_frame_base::host_link() const noexcept { return XrAxGetOleLinkManager()->GetIUnknown(bound_); }

// The host must forget this wrapper, but not another one that answers for the object now.
void entity_frame_base::unlink_from_host() noexcept {
    if (!bound_.isValid() || !self_ || host_link() != self_) return;
    set_host_link(nullptr);
}

// The unlinking comes first because it finds the object through bound_; with the id already
// cleared, the host would keep a pointer to this wrapper.
void entity_frame_base::unbind() noexcept {
    unlink_from_host();
    bound_ = XrDbObjectId::kNull;
    ref_.reset();
}

// Binds an unbound wrapper to an existing object. A bound one is refused until NullObjectId clears
// it.
HRESULT entity_frame_base::bind(XrDbObjectId id) noexcept {
    if (!bound_.isNull()) return E_FAIL;
    com::com_ptr<IUnknown> self;
    // COM gives one IUnknown pointer per object, which makes the comparison in unlink_from_host
    // reliable. The local pointer releases its reference on return, so self_ is not counted and
    // the wrapper does not keep itself alive.
    if (FAILED(velo_object()->QueryInterface(IID_IUnknown, self.put_void()))) return E_FAIL;
    // The host keeps handing out the wrapper it links to the object; a later one binds beside it
    // without taking the link.
    IUnknown* linked = XrAxGetOleLinkManager()->GetIUnknown(id);
    // Set before set_host_link, which opens the object by this id.
    bound_ = id;
    self_ = self.get();
    ref_.setObjectId(id);  // releases (and deletes) any held object not in a database
    if (!linked) set_host_link(self_);  // an object that cannot be opened has no link to set
    return S_OK;
}

// An object that already has an id is bound by that id, and fails if the wrapper is bound. One
// without an id, or a null pointer, replaces whatever the wrapper had, bound or held.
HRESULT entity_frame_base::hold(XrDbObject*& obj) noexcept {
    if (obj && !obj->objectId().isNull()) {
        XrDbObjectId id = obj->objectId();
        return SetObjectId(id, XrDbObjectId::kNull);
    }
    unbind();
    ref_.acquire(obj);
    return S_OK;
}

// A non-null id is simply bound. A null id creates an object under ownerId, adds it and returns
// the new id through objectId.
STDMETHODIMP entity_frame_base::SetObjectId(XrDbObjectId& objectId, XrDbObjectId ownerId) noexcept {
    return com::guard([&]() -> HRESULT {
        if (!bound_.isNull()) return E_FAIL;
        if (objectId.isNull()) {
            RETURN_IF_FAILED(CreateObject(ownerId));
            XrDbObjectId created;
            HRESULT hr = AddToDb(created, ownerId);
            if (FAILED(hr)) {
                // The created object is in no database after a failed add, so it is dropped here
                // and the wrapper is left empty for another attempt.
                ReleaseObject();
                return hr;
            }
            objectId = created;
            return S_OK;  // AddToDb bound the wrapper
        }
        return bind(objectId);
    });
}

STDMETHODIMP entity_frame_base::GetObjectId(XrDbObjectId* objectId) noexcept {
    return com::guard([&]() -> HRESULT {
        if (!objectId) return E_POINTER;
        *objectId = bound_;
        return S_OK;
    });
}

STDMETHODIMP entity_frame_base::Clone(XrDbObjectId, LPUNKNOWN*) noexcept {
    return com::guard([&] { return E_NOTIMPL; });
}

STDMETHODIMP entity_frame_base::GetClassID(CLSID& clsid) noexcept {
    return com::guard([&]() -> HRESULT {
        clsid = *frame_hooks().clsid;
        return S_OK;
    });
}

// Makes the wrapper reusable: after this, SetObjectId accepts an id again.
STDMETHODIMP entity_frame_base::NullObjectId() noexcept {
    return com::guard([&]() -> HRESULT {
        unbind();
        return S_OK;
    });
}

STDMETHODIMP entity_frame_base::OnModified() noexcept {
    return com::guard([&]() -> HRESULT {
        // DISPID_UNKNOWN tells property sinks that no single property is meant.
        notify_changed(DISPID_UNKNOWN);
        return S_OK;
    });
}

STDMETHODIMP entity_frame_base::ForceDbResident(VARIANT_BOOL* forceDbResident) noexcept {
    return com::guard([&]() -> HRESULT {
        if (!forceDbResident) return E_POINTER;
        *forceDbResident = VARIANT_FALSE;
        return S_OK;
    });
}

// Appends the held object to the block table record ownerId, then binds the wrapper to the id it
// received. The inner lambda limits the document lock to the append, so it is released before
// binding.
STDMETHODIMP entity_frame_base::AddToDb(XrDbObjectId& objectId, XrDbObjectId ownerId) noexcept {
    return com::guard([&]() -> HRESULT {
        const HRESULT added = [&]() -> HRESULT {
            XrAxDocLock lock(ownerId);
            if (!lock_allows_change(lock)) return E_ACCESSDENIED;
            Xr::ErrorStatus es = Xr::eOk;
            {
                XrDbObject* held = nullptr;
                if (ref_.open(held, XrDb::kForRead) != Xr::eOk) return E_FAIL;
                // Closed on every path, a throwing append among them.
                struct close_on_exit {
                    XrDbObject* object;
                    ~close_on_exit() { object->close(); }
                } closing{held};
                // append_entity receives the object through an unchecked cast, so its class is
                // verified before.
                if (!held->isKindOf(frame_hooks().entity_class())) return E_FAIL;
                XrDbObjectPointer<XrDbBlockTableRecord> owner(ownerId, XrDb::kForWrite, true);
                // An owner that cannot be opened ends in the same failure text as a refused
                // append.
                es = owner.openStatus();
                if (es == Xr::eOk) es = append_entity(*owner.get(), *static_cast<XrDbEntity*>(held), objectId);
            }
            // This throws, so ref_ still holds the object after a failure and the caller may retry
            // or release it.
            if (es != Xr::eOk) refuse(add_failure_message(), E_FAIL);
            // Must precede the binding below, whose setObjectId would otherwise delete an object
            // the drawing now owns.
            ref_.release();  // the drawing owns it now
            return S_OK;
        }();
        if (FAILED(added)) return added;
        XrDbObjectId id = objectId;
        return SetObjectId(id, XrDbObjectId::kNull);
    });
}

// The default for entities that need nothing beside themselves in the drawing; the camera
// overrides it to add its view record.
Xr::ErrorStatus entity_frame_base::append_entity(XrDbBlockTableRecord& owner, XrDbEntity& entity, XrDbObjectId& id) {
    return owner.appendXrDbEntity(id, &entity);
}

std::wstring entity_frame_base::add_failure_message() const {
    return frame_hooks().add_failure_text ? frame_hooks().add_failure_text : L"";
}

STDMETHODIMP entity_frame_base::CreateObject(XrDbObjectId ownerId) noexcept {
    return com::guard([&] { return create_entity(ownerId); });
}

// Answers from the reference alone, without opening the object.
STDMETHODIMP entity_frame_base::ObjectExists(VARIANT_BOOL* objectExists) noexcept {
    return com::guard([&]() -> HRESULT {
        if (!objectExists) return E_POINTER;
        *objectExists = ref_.isNull() ? VARIANT_FALSE : VARIANT_TRUE;
        return S_OK;
    });
}

STDMETHODIMP entity_frame_base::SetObject(XrDbObject*& obj) noexcept { return com::guard([&] { return hold(obj); }); }

// Hands the held object over to the caller and leaves the wrapper without it. An object known by
// its database id is refused with E_FAIL and a null output.
STDMETHODIMP entity_frame_base::GetObject(XrDbObject*& obj) noexcept {
    return com::guard([&]() -> HRESULT {
        obj = nullptr;
        if (!ref_.objectId().isNull()) return E_FAIL;
        obj = ref_.release();
        return S_OK;
    });
}

STDMETHODIMP entity_frame_base::OnModified(DISPID dispId) noexcept {
    return com::guard([&]() -> HRESULT {
        notify_changed(dispId);
        return S_OK;
    });
}

// Drops only the reference. A bound wrapper keeps its id and host link, so SetObjectId still
// refuses until NullObjectId is called.
STDMETHODIMP entity_frame_base::ReleaseObject() noexcept {
    return com::guard([&]() -> HRESULT {
        ref_.reset();
        return S_OK;
    });
}

STDMETHODIMP entity_frame_base::EnumConnectionPoints(IEnumConnectionPoints** out) noexcept {
    return com::guard([&]() -> HRESULT {
        com::connection_point* points[] = {&events_, &property_notify_};
        return com::enum_connection_points(points, 2, out);
    });
}

STDMETHODIMP entity_frame_base::FindConnectionPoint(REFIID iid, IConnectionPoint** out) noexcept {
    return com::guard([&]() -> HRESULT {
        com::connection_point* points[] = {&events_, &property_notify_};
        return com::find_connection_point(points, 2, iid, out);
    });
}

STDMETHODIMP entity_frame_base::SetApplicationObject(IDispatch* application) noexcept {
    return com::guard([&]() -> HRESULT {
        // The application can be set once; a null one leaves the slot open for a later call.
        if (app_) return E_FAIL;
        app_ = com::com_ptr<IDispatch>(application);
        return S_OK;
    });
}

STDMETHODIMP entity_frame_base::GetApplicationObject(IDispatch** application) noexcept {
    return com::guard([&]() -> HRESULT {
        if (!application) return E_POINTER;
        RETURN_IF_FAILED(app_.copy_to(application));
        // A successful copy of an empty pointer is still reported as E_FAIL.
        return app_ ? S_OK : E_FAIL;
    });
}

STDMETHODIMP entity_frame_base::InterfaceSupportsErrorInfo(REFIID iid) noexcept {
    return iid == *frame_hooks().error_iid ? S_OK : S_FALSE;
}

// Throws, so it may be called only beneath a com::guard: the interface methods are noexcept, and
// an exception leaving one would end the process.
void entity_frame_base::refuse(std::wstring text, HRESULT hr) const {
    throw com::hr_error(hr, std::move(text), com::error_origin{frame_hooks().error_iid, frame_hooks().clsid});
}

void entity_frame_base::notify_changed(DISPID dispId) noexcept {
    // Held for the whole round: a sink may release the last other reference to the wrapper.
    com::com_ptr<IVeloObject> self(velo_object());
    // These sinks learn only which object changed; the property sinks below receive the DISPID.
    events_.notify<IVeloObjectEvents>([&](IVeloObjectEvents* sink) { sink->Modified(self.get()); });
    property_notify_.notify<IPropertyNotifySink>([&](IPropertyNotifySink* sink) { sink->OnChanged(dispId); });
}
