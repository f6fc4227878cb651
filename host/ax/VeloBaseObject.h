// Host interfaces every entity wrapper implements: binding to an object id, holding an object
// that is in no database, and receiving the application object.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include "db/objects/XrDbObject.h"

// {5F3C54C0-49E1-11CF-93D5-0800099EB3B7}
struct IVeloBaseObject : public IUnknown {
    // 1: bind to `objectId`; a null id first creates an object in the drawing of `ownerId`.
    virtual HRESULT STDMETHODCALLTYPE SetObjectId(XrDbObjectId& objectId, XrDbObjectId ownerId) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetObjectId(XrDbObjectId* objectId) = 0;
    virtual HRESULT STDMETHODCALLTYPE Clone(XrDbObjectId ownerId, LPUNKNOWN* unkClone) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetClassID(CLSID& clsid) = 0;
    virtual HRESULT STDMETHODCALLTYPE NullObjectId() = 0;
    // 6: the bound object changed.
    virtual HRESULT STDMETHODCALLTYPE OnModified() = 0;
};

// {ADAAAEC4-C7FE-11D5-8D60-0010830243CE}
struct IVeloBaseObject2 : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE ForceDbResident(VARIANT_BOOL* forceDbResident) = 0;
    virtual HRESULT STDMETHODCALLTYPE AddToDb(XrDbObjectId& objectId, XrDbObjectId ownerId) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateObject(XrDbObjectId ownerId) = 0;
    virtual HRESULT STDMETHODCALLTYPE ObjectExists(VARIANT_BOOL* objectExists) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetObject(XrDbObject*& obj) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetObject(XrDbObject*& obj) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnModified(DISPID dispId) = 0;
    virtual HRESULT STDMETHODCALLTYPE ReleaseObject() = 0;
};

// {765B4640-664A-11CF-93F3-0800099EB3B7}
struct IRetrieveApplication : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetApplicationObject(IDispatch* application) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetApplicationObject(IDispatch** application) = 0;
};

inline constexpr IID IID_IVeloBaseObject = {0x5F3C54C0, 0x49E1, 0x11CF, {0x93, 0xD5, 0x08, 0x00, 0x09, 0x9E, 0xB3, 0xB7}};
inline constexpr IID IID_IVeloBaseObject2 = {0xADAAAEC4, 0xC7FE, 0x11D5, {0x8D, 0x60, 0x00, 0x10, 0x83, 0x02, 0x43, 0xCE}};
inline constexpr IID IID_IRetrieveApplication = {0x765B4640, 0x664A, 0x11CF, {0x93, 0xF3, 0x08, 0x00, 0x09, 0x9E, 0xB3, 0xB7}};
// The host's database automation interface.
inline constexpr IID IID_IVeloDatabase_ = {0x300A19B7, 0x6109, 0x442E, {0x91, 0xCE, 0x4B, 0x84, 0x95, 0x15, 0x9C, 0xC2}};

// The same identities for __uuidof (com::uuid_of, typed queries and map entries).
__CRT_UUID_DECL(IVeloBaseObject, 0x5F3C54C0, 0x49E1, 0x11CF, 0x93, 0xD5, 0x08, 0x00, 0x09, 0x9E, 0xB3, 0xB7)
__CRT_UUID_DECL(IVeloBaseObject2, 0xADAAAEC4, 0xC7FE, 0x11D5, 0x8D, 0x60, 0x00, 0x10, 0x83, 0x02, 0x43, 0xCE)
__CRT_UUID_DECL(IRetrieveApplication, 0x765B4640, 0x664A, 0x11CF, 0x93, 0xF3, 0x08, 0x00, 0x09, 0x9E, 0xB3, 0xB7)
