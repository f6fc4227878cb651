// Stand-ins for what the automation layer works with: an entity kind of the tests' own with a
// registered fake wrapper class, and the fake wrapper (counting OnModified calls).
#pragma once
#include <windows.h>
#include <oaidl.h>

#include <functional>
#include <string>

#include "VeloBaseObject.h"
#include "db/objects/XrDbObject.h"

namespace hostax {

// An entity that is one point; it moves, copies and has extents.
class TestMarker : public XrDbEntity {
public:
    TestMarker() { ++alive; }
    ~TestMarker() override { --alive; }
    const XrRxClass* isA() const override { return desc(); }
    static const XrRxClass* desc();
    Xr::ErrorStatus transformBy(const XrGeMatrix3d& xform) override;
    Xr::ErrorStatus getGeomExtents(XrGePoint3d& minPoint, XrGePoint3d& maxPoint) const override;
    XrDbEntity* clone() const override;

    XrGePoint3d at;
    static int alive;
};

// The same entity under a class name the ActiveXCLSID table does not know.
class UnwrappedMarker : public TestMarker {
public:
    const XrRxClass* isA() const override { return desc(); }
    static const XrRxClass* desc();
};

class FakeWrapper final : public IVeloBaseObject, public IRetrieveApplication, public IDispatch {
public:
    FakeWrapper();
    ~FakeWrapper();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE SetObjectId(XrDbObjectId& objectId, XrDbObjectId ownerId) override;
    HRESULT STDMETHODCALLTYPE GetObjectId(XrDbObjectId* objectId) override;
    HRESULT STDMETHODCALLTYPE Clone(XrDbObjectId, LPUNKNOWN*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetClassID(CLSID&) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE NullObjectId() override;
    HRESULT STDMETHODCALLTYPE OnModified() override;

    HRESULT STDMETHODCALLTYPE SetApplicationObject(IDispatch* application) override;
    HRESULT STDMETHODCALLTYPE GetApplicationObject(IDispatch** application) override;

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    // The wrapper behind a COM pointer the layer answered.
    static FakeWrapper* from(IUnknown* unk);

    ULONG refs = 1;
    XrDbObjectId bound;
    IDispatch* application = nullptr;
    int modified = 0;
    std::function<void(FakeWrapper&)> onModified;  // run inside OnModified
    static int alive;
};

// Makes CoCreateInstance of `clsid` give FakeWrappers in this process, and (when `rxClass` is
// given) names the class in the ActiveXCLSID table for that rx class until the scope ends; an
// entry that was there before is put back.
class FakeWrapperClass {
public:
    FakeWrapperClass(const CLSID& clsid, const wchar_t* rxClass);
    ~FakeWrapperClass();
    FakeWrapperClass(const FakeWrapperClass&) = delete;
    FakeWrapperClass& operator=(const FakeWrapperClass&) = delete;

    static const CLSID kClsid;
    static const wchar_t kTable[];

private:
    DWORD cookie_ = 0;
    std::wstring rxClass_;
    std::wstring previous_;
    bool hadPrevious_ = false;
};

// The CLSID the ActiveXCLSID table names for `rxClass`; false without an entry.
bool tableEntry(const wchar_t* rxClass, CLSID& clsid);

}  // namespace hostax
