// The frame that binds an automation wrapper to one database entity: binding by id, holding an
// entity that is in no database, creating one and adding it to a drawing, the application
// object, the two connection points with change notification, error info for the GUID of its
// hooks, and unlinking from the host when the wrapper dies. Derived supplies its class id, the GUID and text of its add-to-drawing
// error info and the entity class it holds (frame_hooks), how it creates a new entity
// (create_entity, IVeloBaseObject2 operation 3) and its IVeloObject (velo_object); it may say
// how the entity is added to a drawing (append_entity) and with which failure text.
#pragma once
#include <windows.h>
#include <ocidl.h>

#include <string>

#include "ax/VeloBaseObject.h"
#include "ax/XrAxAutomation.h"
#include "com/com_ptr.h"
#include "com/connection_points.h"
#include "com/object.h"
#include "VeloHost.h"

class XrDbBlockTableRecord;

// A change may go ahead under a lock that holds its document, or under the status of an object
// of no database, which has no document to lock.
inline bool lock_allows_change(const XrAxDocLock& lock) noexcept {
    return lock.lockStatus() == Xr::eOk || lock.lockStatus() == Xr::eNoDatabase;
}

class entity_frame_base : public IVeloBaseObject2,
                          public IVeloBaseObject,
                          public IConnectionPointContainer,
                          public IRetrieveApplication,
                          public ISupportErrorInfo {
public:
    // The frame's interfaces, for the end of a wrapper's interface map (com::chain).
    static const com::qi_entry frame_entries[];

    // IVeloBaseObject
    STDMETHOD(SetObjectId)(XrDbObjectId& objectId, XrDbObjectId ownerId) noexcept override;
    STDMETHOD(GetObjectId)(XrDbObjectId* objectId) noexcept override;
    STDMETHOD(Clone)(XrDbObjectId ownerId, LPUNKNOWN* clone) noexcept override;
    STDMETHOD(GetClassID)(CLSID& clsid) noexcept override;
    STDMETHOD(NullObjectId)() noexcept override;
    STDMETHOD(OnModified)() noexcept override;
    // IVeloBaseObject2
    STDMETHOD(ForceDbResident)(VARIANT_BOOL* forceDbResident) noexcept override;
    STDMETHOD(AddToDb)(XrDbObjectId& objectId, XrDbObjectId ownerId) noexcept override;
    STDMETHOD(CreateObject)(XrDbObjectId ownerId) noexcept override;
    STDMETHOD(ObjectExists)(VARIANT_BOOL* objectExists) noexcept override;
    STDMETHOD(SetObject)(XrDbObject*& obj) noexcept override;
    STDMETHOD(GetObject)(XrDbObject*& obj) noexcept override;
    STDMETHOD(OnModified)(DISPID dispId) noexcept override;
    STDMETHOD(ReleaseObject)() noexcept override;
    // IConnectionPointContainer
    STDMETHOD(EnumConnectionPoints)(IEnumConnectionPoints** out) noexcept override;
    STDMETHOD(FindConnectionPoint)(REFIID iid, IConnectionPoint** out) noexcept override;
    // IRetrieveApplication
    STDMETHOD(SetApplicationObject)(IDispatch* application) noexcept override;
    STDMETHOD(GetApplicationObject)(IDispatch** application) noexcept override;
    // ISupportErrorInfo: error info is declared for the interface of the hooks' error GUID only.
    STDMETHOD(InterfaceSupportsErrorInfo)(REFIID iid) noexcept override;

    XrAxObjectRef& object_ref() noexcept { return ref_; }
    XrDbObjectId bound_id() const noexcept { return bound_; }
    IDispatch* application() const noexcept { return app_.get(); }

    // Tells every connected sink that property `dispId` (DISPID_UNKNOWN: any) changed.
    void notify_changed(DISPID dispId) noexcept;

    struct hooks {
        const CLSID* clsid;
        const IID* error_iid;
        const XrRxClass* (*entity_class)();
        const wchar_t* add_failure_text;
    };

protected:
    entity_frame_base() noexcept;
    virtual ~entity_frame_base();

    virtual const hooks& frame_hooks() const noexcept = 0;
    virtual HRESULT create_entity(XrDbObjectId ownerId) = 0;
    virtual IVeloObject* velo_object() noexcept = 0;
    // Adds `entity` (held, in no database) to `owner`, open for write; `id` gets its new id.
    virtual Xr::ErrorStatus append_entity(XrDbBlockTableRecord& owner, XrDbEntity& entity, XrDbObjectId& id);
    // The text of the error info when the entity cannot be added.
    virtual std::wstring add_failure_message() const;

    // Binds to `id` (not null) and links the host's object to this wrapper unless another
    // wrapper is linked to it already; E_FAIL when already bound.
    HRESULT bind(XrDbObjectId id) noexcept;
    // Takes `obj` as the held object (or binds to its id when it has one).
    HRESULT hold(XrDbObject*& obj) noexcept;
    // Fails with `hr`: the boundary gives callers `text` as error info with the hooks' GUID and
    // class.
    [[noreturn]] void refuse(std::wstring text, HRESULT hr) const;

private:
    // The host's link of the bound object: it names this wrapper while the wrapper is bound,
    // and is cleared only while it still does.
    Xr::ErrorStatus set_host_link(IUnknown* unk) noexcept;
    IUnknown* host_link() const noexcept;
    void unlink_from_host() noexcept;
    // Drops the binding (and the host's link to this wrapper) and any held object.
    void unbind() noexcept;

    XrDbObjectId bound_;
    IUnknown* self_ = nullptr;  // this wrapper's identity, taken when it binds; not a reference
    XrAxObjectRef ref_;
    com::com_ptr<IDispatch> app_;
    com::connection_point events_;
    com::connection_point property_notify_;
};
