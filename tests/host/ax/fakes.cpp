/*
 * Builds the marker entities and fake COM wrappers that the automation tests use, and makes COM
 * and the registry table lead to them. A registration object publishes the shared class factory
 * and, for a named rx class, writes the class id into the table. The factory then makes wrappers,
 * which are bound to an object once, count their modifications and clear their link when
 * destroyed. Destroying the registration revokes the factory and restores the table, so it must
 * outlive the calls that create wrappers.
 */
#include "fakes.h"

#include <gtest/gtest.h>

#include "XrAxAutomation.h"

namespace hostax {

// Live instances, raised by the constructors and lowered by the destructors, so a difference
// across a test shows a leak.
int TestMarker::alive = 0;
int FakeWrapper::alive = 0;

// The static is built on first use, which ensures that the parent class description exists before
// it.
const XrRxClass* TestMarker::desc() {
    static const XrRxClass cls(L"xrHostAxTestMarker", XrDbEntity::desc());
    return &cls;
}

Xr::ErrorStatus TestMarker::transformBy(const XrGeMatrix3d& xform) {
    // Without write access the point stays where it is.
    if (!assertWriteEnabled()) return Xr::eNotOpenForWrite;
    at = xform.transform(at);
    return Xr::eOk;
}

Xr::ErrorStatus TestMarker::getGeomExtents(XrGePoint3d& minPoint, XrGePoint3d& maxPoint) const {
    // A point has no size, so both corners are the same.
    minPoint = maxPoint = at;
    return Xr::eOk;
}

XrDbEntity* TestMarker::clone() const {
    // Made with the default constructor, which counts the copy in alive. The caller receives it
    // outside any block and has to append or delete it.
    auto* copy = new TestMarker;
    copy->copyEntityFrom(*this);
    copy->at = at;
    return copy;
}

const XrRxClass* UnwrappedMarker::desc() {
    static const XrRxClass cls(L"xrHostAxUnwrappedMarker", TestMarker::desc());
    return &cls;
}

FakeWrapper::FakeWrapper() { ++alive; }

FakeWrapper::~FakeWrapper() {
    // As a real wrapper does: the link goes with it.
    XrDbObject* obj = nullptr;
    if (xrdbOpenObject(obj, bound, XrDb::kForNotify, true) == Xr::eOk) {
        // Left in place, the link would name a deleted wrapper.
        XrAxGetOleLinkManager()->SetIUnknown(obj, nullptr);
        obj->close();
    }
    if (application) application->Release();
    --alive;
}

HRESULT FakeWrapper::QueryInterface(REFIID iid, void** out) {
    *out = nullptr;
    // The class derives from several COM interfaces, so a plain cast to IUnknown would be
    // ambiguous. Identity queries go through one fixed base and give the same pointer each time,
    // as COM requires.
    if (iid == IID_IUnknown || iid == IID_IVeloBaseObject)
        *out = static_cast<IVeloBaseObject*>(this);
    else if (iid == IID_IRetrieveApplication)
        *out = static_cast<IRetrieveApplication*>(this);
    else if (iid == IID_IDispatch)
        *out = static_cast<IDispatch*>(this);
    else
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

ULONG FakeWrapper::Release() {
    // The count is kept in a local because refs is gone after the delete.
    ULONG left = --refs;
    if (!left) delete this;
    return left;
}

HRESULT FakeWrapper::SetObjectId(XrDbObjectId& objectId, XrDbObjectId) {
    // A wrapper is bound once; a second call fails until NullObjectId has cleared the id. The
    // owner id is not used.
    if (!bound.isNull()) return E_FAIL;
    bound = objectId;
    return S_OK;
}

HRESULT FakeWrapper::GetObjectId(XrDbObjectId* objectId) {
    *objectId = bound;
    return S_OK;
}

HRESULT FakeWrapper::NullObjectId() {
    bound = XrDbObjectId();
    return S_OK;
}

HRESULT FakeWrapper::OnModified() {
    // Counted before the hook runs, so the hook sees a count that includes the current call.
    ++modified;
    if (onModified) onModified(*this);
    return S_OK;
}

HRESULT FakeWrapper::SetApplicationObject(IDispatch* app) {
    // The application is set once, and the wrapper holds its own reference until its destructor.
    // Setting null leaves it unset, so a later call can still succeed.
    if (application) return E_FAIL;
    application = app;
    if (app) app->AddRef();
    return S_OK;
}

HRESULT FakeWrapper::GetApplicationObject(IDispatch** app) {
    *app = application;
    if (application) application->AddRef();
    return application ? S_OK : E_FAIL;
}

FakeWrapper* FakeWrapper::from(IUnknown* unk) {
    IVeloBaseObject* base = nullptr;
    if (!unk || FAILED(unk->QueryInterface(IID_IVeloBaseObject, reinterpret_cast<void**>(&base)))) return nullptr;
    // The reference from the query is given back at once, so the result is borrowed and lasts only
    // as long as the caller's own. The cast assumes that the tests' fake is the implementer of
    // this interface.
    base->Release();
    return static_cast<FakeWrapper*>(base);
}

namespace {

// One static factory serves the registrations. It is never deleted, so its reference counts are
// fixed numbers.
class FakeFactory final : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        *out = nullptr;
        if (iid != IID_IUnknown && iid != IID_IClassFactory) return E_NOINTERFACE;
        *out = static_cast<IClassFactory*>(this);
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown*, REFIID iid, void** out) override {
        auto* fake = new FakeWrapper;
        HRESULT hr = fake->QueryInterface(iid, out);
        // A new wrapper starts with one reference and a successful query adds a second. This
        // release leaves the caller with one, or deletes the wrapper when the interface was
        // refused.
        fake->Release();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};
FakeFactory g_factory;

}  // namespace

// {B0D5E3A1-6F42-4C1B-9E7D-3A5C2F1E8D90}
const CLSID FakeWrapperClass::kClsid = {0xB0D5E3A1, 0x6F42, 0x4C1B, {0x9E, 0x7D, 0x3A, 0x5C, 0x2F, 0x1E, 0x8D, 0x90}};
const wchar_t FakeWrapperClass::kTable[] = L"SOFTWARE\\Korvane\\Storix\\R16.0\\ActiveXCLSID";

bool tableEntry(const wchar_t* rxClass, CLSID& clsid) {
    // A class id in text is 38 characters and a terminator, so it fits; a longer value makes the
    // read fail and the answer false.
    wchar_t value[64] = {};
    DWORD size = sizeof(value);
    if (RegGetValueW(HKEY_LOCAL_MACHINE, FakeWrapperClass::kTable, rxClass, RRF_RT_REG_SZ, nullptr, value, &size) !=
        ERROR_SUCCESS)
        return false;
    return SUCCEEDED(CLSIDFromString(value, &clsid));
}

FakeWrapperClass::FakeWrapperClass(const CLSID& clsid, const wchar_t* rxClass) {
    EXPECT_HRESULT_SUCCEEDED(
        CoRegisterClassObject(clsid, &g_factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie_));
    if (!rxClass) return;
    rxClass_ = rxClass;
    wchar_t value[64] = {};
    DWORD size = sizeof(value);
    // The old entry has to be read before it is overwritten below, or it could not be put back.
    hadPrevious_ = RegGetValueW(HKEY_LOCAL_MACHINE, kTable, rxClass, RRF_RT_REG_SZ, nullptr, value, &size) ==
                   ERROR_SUCCESS;
    if (hadPrevious_) previous_ = value;
    wchar_t text[40] = {};
    StringFromGUID2(clsid, text, 40);
    EXPECT_EQ(RegSetKeyValueW(HKEY_LOCAL_MACHINE, kTable, rxClass, REG_SZ, text,
                              static_cast<DWORD>((wcslen(text) + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
}

FakeWrapperClass::~FakeWrapperClass() {
    CoRevokeClassObject(cookie_);
    // No rx class was given, so the table was never touched.
    if (rxClass_.empty()) return;
    if (hadPrevious_)
        RegSetKeyValueW(HKEY_LOCAL_MACHINE, kTable, rxClass_.c_str(), REG_SZ, previous_.c_str(),
                        static_cast<DWORD>((previous_.size() + 1) * sizeof(wchar_t)));
    else
        RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kTable, rxClass_.c_str());
}

}  // namespace hostax
