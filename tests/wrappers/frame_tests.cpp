// The entity wrapper frame of the light wrapper: interfaces, binding, held lights, creating
// and adding lights, events, error info and the wrapper's end.
#include <ocidl.h>

#include "camera_fixture.h"
#include "com/error_info.h"
#include "light_fixture.h"
#include "opm/XrOpmInterfaces.h"

namespace {

// Gives the address that stands for the object's COM identity. The reference taken by
// QueryInterface is dropped before returning, so the result is good for comparing while the caller
// still holds the object, and must not be called through or released.
IUnknown* identity(IUnknown* unk) {
    IUnknown* id = nullptr;
    unk->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&id));
    id->Release();
    return id;
}

// Counts what the wrapper tells its sinks.
class counting_sink final : public IPropertyNotifySink, public IVeloObjectEvents {
public:
    int changed = 0, modified = 0;
    DISPID last_dispid = 0;
    IVeloObject* last_object = nullptr;
    STDMETHOD(QueryInterface)(REFIID iid, void** out) override {
        // Both bases bring their own IUnknown, so a plain cast would be ambiguous. IID_IUnknown
        // goes by way of IPropertyNotifySink whichever interface was asked, which keeps the sink's
        // identity at one address.
        if (iid == IID_IUnknown || iid == IID_IPropertyNotifySink) *out = static_cast<IPropertyNotifySink*>(this);
        else if (iid == IID_IVeloObjectEvents) *out = static_cast<IVeloObjectEvents*>(this);
        else return *out = nullptr, E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    STDMETHOD_(ULONG, AddRef)() override { return ++refs; }
    // Does not delete, because the sinks live on a test's stack. The count starts at 1 for that
    // owner, so a value back at 1 means that whoever was advised has let go.
    STDMETHOD_(ULONG, Release)() override { return --refs; }
    STDMETHOD(OnChanged)(DISPID id) override { return ++changed, last_dispid = id, S_OK; }
    STDMETHOD(OnRequestEdit)(DISPID) override { return S_OK; }
    STDMETHOD(Modified)(IVeloObject* obj) override { return ++modified, last_object = obj, S_OK; }
    ULONG refs = 1;
};

// Connects the sink to the wrapper's connection point for iid and returns the cookie. The
// connection stays until Unadvise or the wrapper's end. The caller must pass a pointer already
// cast to one interface, since counting_sink has two IUnknown bases.
DWORD advise(IUnknown* wrapper, REFIID iid, IUnknown* sink) {
    com::com_ptr<IConnectionPointContainer> container;
    wrapper->QueryInterface(IID_IConnectionPointContainer, container.put_void());
    com::com_ptr<IConnectionPoint> point;
    EXPECT_EQ(S_OK, container->FindConnectionPoint(iid, point.put()));
    DWORD cookie = 0;
    EXPECT_EQ(S_OK, point->Advise(sink, &cookie));
    return cookie;
}

TEST_F(LightWrapperTest, AnswersItsInterfacesInOneIdentity) {
    // These six share the address of ILightWrapper3, so the raw pointers are compared. An
    // interface moved off that inheritance chain would still answer but fail here.
    const IID* dual[] = {&IID_ILightWrapper, &IID_ILightWrapper2, &IID_ILightWrapper3, &IID_IDispatch, &IID_IVeloObject,
                         &IID_IVeloEntity};
    for (const IID* iid : dual) {
        IUnknown* p = nullptr;
        ASSERT_EQ(S_OK, light->QueryInterface(*iid, reinterpret_cast<void**>(&p)));
        EXPECT_EQ(static_cast<IUnknown*>(light.get()), p);
        p->Release();
    }
    // These may sit at other addresses within the object, so the comparison goes through
    // identity() instead of the pointers themselves.
    const IID* frame[] = {&IID_ISupportErrorInfo,       &IID_IConnectionPointContainer, &IID_IOPMPropertyExtension,
                          &IID_IXrPiCategorizeProperties, &IID_IPerPropertyBrowsing,    &IID_IOPMPropertyExpander,
                          &IID_IVeloBaseObject,         &IID_IVeloBaseObject2,          &IID_IRetrieveApplication,
                          &IID_IXrPiPropertyDisplay,    &IID_IFilterableProperty};
    for (const IID* iid : frame) {
        IUnknown* p = nullptr;
        ASSERT_EQ(S_OK, light->QueryInterface(*iid, reinterpret_cast<void**>(&p)));
        EXPECT_EQ(identity(light.get()), identity(p));
        p->Release();
    }
    // The palette asks for categories through the host's own interface, never ICategorizeProperties.
    for (const IID* iid : {&IID_ICategorizeProperties, &IID_IPersist}) {
        // Starts as a non-null dummy so that the null check below proves the wrapper cleared it,
        // as COM demands of a failed QueryInterface.
        void* p = reinterpret_cast<void*>(1);
        EXPECT_EQ(E_NOINTERFACE, light->QueryInterface(*iid, &p));
        EXPECT_EQ(nullptr, p);
    }
}

// The host hands out one wrapper per object, whoever else binds to it. `wrapped` has a wrapper from the
// host already, `unwrapped` none yet.
void expect_one_live_wrapper(REFCLSID clsid, XrDbObjectId wrapped, XrDbObjectId unwrapped) {
    auto host_wrapper = [](XrDbObjectId id) {
        com::com_ptr<IDispatch> d;
        EXPECT_EQ(S_OK, XrAxGetObjectFromId(id, nullptr, d.put()));
        return d ? identity(d.get()) : nullptr;
    };
    auto bound_id = [](IUnknown* w) {
        XrDbObjectId id;
        com::com_ptr<IVeloBaseObject> base;
        w->QueryInterface(IID_IVeloBaseObject, base.put_void());
        EXPECT_EQ(S_OK, base->GetObjectId(&id));
        return id;
    };
    auto new_object = [&] {
        com::com_ptr<IUnknown> w;
        EXPECT_EQ(S_OK, CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, w.put_void()));
        return w;
    };
    IUnknown* const first = host_wrapper(wrapped);  // kept alive by the test fixture
    ASSERT_TRUE(first);
    {
        // A second wrapper binds beside the first without taking the object from it, and its end
        // leaves the first linked.
        auto second = new_object();
        XrDbObjectId id = wrapped;
        EXPECT_EQ(S_OK, second.query<IVeloBaseObject>(IID_IVeloBaseObject)->SetObjectId(id, XrDbObjectId::kNull));
        EXPECT_EQ(wrapped, bound_id(second.get()));
        EXPECT_EQ(first, host_wrapper(wrapped));
    }
    EXPECT_EQ(first, host_wrapper(wrapped));

    // A wrapper a caller binds first is the one the host hands out later.
    auto own = new_object();
    auto base = own.query<IVeloBaseObject>(IID_IVeloBaseObject);
    XrDbObjectId id = unwrapped;
    ASSERT_EQ(S_OK, base->SetObjectId(id, XrDbObjectId::kNull));
    EXPECT_EQ(identity(own.get()), host_wrapper(unwrapped));
    // Unbound, it answers for the object no more: the host makes a new wrapper, which a later
    // end of the unbound one leaves linked.
    EXPECT_EQ(S_OK, base->NullObjectId());
    EXPECT_EQ(nullptr, XrAxGetOleLinkManager()->GetIUnknown(unwrapped));
    com::com_ptr<IDispatch> replacement;
    ASSERT_EQ(S_OK, XrAxGetObjectFromId(unwrapped, nullptr, replacement.put()));
    EXPECT_NE(identity(own.get()), identity(replacement.get()));
    base = nullptr;
    own = nullptr;
    EXPECT_EQ(identity(replacement.get()), host_wrapper(unwrapped));
    // Unbinding through a null held object drops the link as well.
    XrDbObject* nothing = nullptr;
    EXPECT_EQ(S_OK, replacement.query<IVeloBaseObject2>(IID_IVeloBaseObject2)->SetObject(nothing));
    EXPECT_TRUE(bound_id(replacement.get()).isNull());
    EXPECT_EQ(nullptr, XrAxGetOleLinkManager()->GetIUnknown(unwrapped));
}

TEST_F(LightWrapperTest, OneLightHasOneLiveWrapper) {
    expect_one_live_wrapper(CLSID_LightWrapper, lightId, add_light(L"Unwrapped", XrDbLight::kPointLight));
}

TEST_F(CameraWrapperTest, OneCameraHasOneLiveWrapper) {
    expect_one_live_wrapper(CLSID_XrCameraWrapper, cameraId, add_camera(L"Unwrapped", {0, 0, 10}, {0, 0, 0}));
}

// A null id with no drawing to add a new object to leaves an unbound wrapper unbound.
TEST_F(LightWrapperTest, BindingANullIdWithoutAnOwnerFailsUnbound) {
    for (const CLSID* clsid : {&CLSID_LightWrapper, &CLSID_XrCameraWrapper}) {
        com::com_ptr<IVeloBaseObject> base;
        ASSERT_EQ(S_OK, CoCreateInstance(*clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IVeloBaseObject, base.put_void()));
        XrDbObjectId id;
        EXPECT_TRUE(FAILED(base->SetObjectId(id, XrDbObjectId::kNull)));
        XrDbObjectId bound;
        EXPECT_EQ(S_OK, base->GetObjectId(&bound));
        EXPECT_TRUE(bound.isNull());
        VARIANT_BOOL exists = VARIANT_TRUE;
        EXPECT_EQ(S_OK, base.query<IVeloBaseObject2>(IID_IVeloBaseObject2)->ObjectExists(&exists));
        EXPECT_EQ(VARIANT_FALSE, exists) << "the object made for it is gone";
    }
}

TEST_F(LightWrapperTest, ErrorInfoIsDeclaredForTheFirstInterfaceOnly) {
    auto support = light.query<ISupportErrorInfo>(IID_ISupportErrorInfo);
    EXPECT_EQ(S_OK, support->InterfaceSupportsErrorInfo(IID_ILightWrapper));
    EXPECT_EQ(S_FALSE, support->InterfaceSupportsErrorInfo(IID_ILightWrapper2));
    EXPECT_EQ(S_FALSE, support->InterfaceSupportsErrorInfo(IID_ILightWrapper3));
}

TEST_F(LightWrapperTest, BindingABoundWrapperFailsAndKeepsTheFirstLight) {
    auto base = light.query<IVeloBaseObject>(IID_IVeloBaseObject);
    XrDbObjectId other = add_light(L"Other", XrDbLight::kPointLight);
    EXPECT_EQ(E_FAIL, base->SetObjectId(other, XrDbObjectId::kNull));
    XrDbObjectId bound;
    EXPECT_EQ(S_OK, base->GetObjectId(&bound));
    EXPECT_EQ(lightId, bound);
    CLSID clsid{};
    EXPECT_EQ(S_OK, base->GetClassID(clsid));
    EXPECT_EQ(CLSID_LightWrapper, clsid);
}

// Makes a wrapper through its class factory, with no light bound or held. The tests then choose
// its state: SetObjectId binds it, CreateObject gives it a light outside the database, and AddToDb
// moves that light into the drawing.
com::com_ptr<ILightWrapper3> new_wrapper() {
    com::com_ptr<ILightWrapper3> w;
    EXPECT_EQ(S_OK, CoCreateInstance(CLSID_LightWrapper, nullptr, CLSCTX_INPROC_SERVER, IID_ILightWrapper3, w.put_void()));
    return w;
}

TEST_F(LightWrapperTest, BindingANullIdCreatesALightInTheOwnersDrawing) {
    // A named layer is made current first, so that the new light's layer must have come from the
    // drawing's settings.
    doc->database()->addLayer(L"Lights");
    doc->database()->setCurrentLayer(L"Lights");
    auto w = new_wrapper();
    auto base = w.query<IVeloBaseObject>(IID_IVeloBaseObject);
    XrDbObjectId id;
    ASSERT_EQ(S_OK, base->SetObjectId(id, doc->database()->modelSpaceId()));
    ASSERT_FALSE(id.isNull());
    EXPECT_EQ(doc->database(), id.database());
    XrDbObjectPointer<XrDbLight> created(id, XrDb::kForRead);
    ASSERT_TRUE(created);
    EXPECT_EQ(L"Lights", created->layer()) << "the drawing's defaults";
    EXPECT_EQ(doc->database()->modelSpaceId(), created->ownerId());
}

TEST_F(LightWrapperTest, HeldLightAnswersNoPropertyUntilItIsAdded) {
    auto w = new_wrapper();
    auto base2 = w.query<IVeloBaseObject2>(IID_IVeloBaseObject2);
    ASSERT_EQ(S_OK, base2->CreateObject(doc->database()->modelSpaceId()));
    VARIANT_BOOL exists = VARIANT_FALSE;
    EXPECT_EQ(S_OK, base2->ObjectExists(&exists));
    EXPECT_EQ(VARIANT_TRUE, exists);
    double intensity = 0;
    // Holding a light is not enough: ObjectExists already says true, yet reads fail until AddToDb
    // has run. The same call then succeeds and gives 1.0, the intensity of a fresh light.
    EXPECT_EQ(E_FAIL, w->get_Intensity(&intensity));
    com::unique_bstr name;
    EXPECT_EQ(E_FAIL, w->get_Name(name.put()));
    XrDbObjectId id;
    ASSERT_EQ(S_OK, base2->AddToDb(id, doc->database()->modelSpaceId()));
    EXPECT_EQ(S_OK, w->get_Intensity(&intensity));
    EXPECT_EQ(1.0, intensity);
}

TEST_F(LightWrapperTest, HandingTheHeldLightOverEmptiesTheReference) {
    auto w = new_wrapper();
    auto base2 = w.query<IVeloBaseObject2>(IID_IVeloBaseObject2);
    ASSERT_EQ(S_OK, base2->CreateObject(doc->database()->modelSpaceId()));
    XrDbObject* held = nullptr;
    // GetObject passes ownership out: the wrapper holds nothing afterwards, and the caller must
    // give the light to someone. SetObject is the way back, and it nulls the caller's pointer so
    // that the light does not end up with two owners.
    EXPECT_EQ(S_OK, base2->GetObject(held));
    ASSERT_TRUE(held);
    VARIANT_BOOL exists = VARIANT_TRUE;
    base2->ObjectExists(&exists);
    EXPECT_EQ(VARIANT_FALSE, exists);
    EXPECT_EQ(S_OK, base2->SetObject(held)) << "and taking it back";
    EXPECT_EQ(nullptr, held);
    // A bound wrapper has nothing to hand over.
    auto bound = light.query<IVeloBaseObject2>(IID_IVeloBaseObject2);
    XrDbObject* none = reinterpret_cast<XrDbObject*>(1);
    EXPECT_EQ(E_FAIL, bound->GetObject(none));
    EXPECT_EQ(nullptr, none);
}

std::wstring error_description() {
    com::com_ptr<IErrorInfo> info;
    if (GetErrorInfo(0, info.put()) != S_OK || !info) return L"<none>";
    com::unique_bstr text;
    info->GetDescription(text.put());
    return text.get() ? text.get() : L"";
}

TEST_F(LightWrapperTest, CreateAndAddFailuresReportTheirTexts) {
    auto w = new_wrapper();
    auto base2 = w.query<IVeloBaseObject2>(IID_IVeloBaseObject2);
    // Makes the allocation inside CreateObject fail. It must be switched off with -1 before
    // anything else, because reading the text and the second CreateObject need memory too.
    xrHeapFailAfter(0);
    EXPECT_EQ(E_FAIL, base2->CreateObject(doc->database()->modelSpaceId()));
    xrHeapFailAfter(-1);
    EXPECT_EQ(L"Failed to create XrDbSpotlight", error_description());

    ASSERT_EQ(S_OK, base2->CreateObject(doc->database()->modelSpaceId()));
    XrDbObjectId id;
    EXPECT_EQ(E_FAIL, base2->AddToDb(id, lightId)) << "a light is no block";
    EXPECT_EQ(L"Failed to add XrDbSpotlight to database", error_description());
}

// What a C++ caller reads after each vtable call: the failure's own description, and after a
// success nothing, whatever an earlier call left.
TEST_F(LightWrapperTest, EachCallLeavesTheErrorInfoOfItsOwnFailureOnly) {
    auto base = light.query<IVeloBaseObject>(IID_IVeloBaseObject);
    long type = 0;
    XrDbObjectId bound;
    XrDbObjectId other = add_light(L"Other", XrDbLight::kPointLight);

    EXPECT_EQ(E_NOTIMPL, light->get_EntityType(&type));
    EXPECT_EQ(com::hresult_description(E_NOTIMPL), error_description());

    EXPECT_EQ(E_NOTIMPL, light->get_EntityType(&type));
    EXPECT_EQ(S_OK, base->GetObjectId(&bound));
    EXPECT_EQ(L"<none>", error_description()) << "a success after a failure";

    EXPECT_EQ(E_NOTIMPL, light->get_EntityType(&type));
    EXPECT_EQ(E_FAIL, base->SetObjectId(other, XrDbObjectId::kNull)) << "already bound";
    EXPECT_EQ(com::hresult_description(E_FAIL), error_description()) << "a failure after a failure";
}

// A refusal the wrapper describes names its error interface, and its ProgID as the source.
TEST_F(LightWrapperTest, ARefusalsErrorInfoNamesTheWrapper) {
    auto base2 = new_wrapper().query<IVeloBaseObject2>(IID_IVeloBaseObject2);
    ASSERT_EQ(S_OK, base2->CreateObject(doc->database()->modelSpaceId()));
    XrDbObjectId id;
    ASSERT_EQ(E_FAIL, base2->AddToDb(id, lightId)) << "a light is no block";
    com::com_ptr<IErrorInfo> info;
    ASSERT_EQ(S_OK, GetErrorInfo(0, info.put()));
    GUID guid{};
    EXPECT_EQ(S_OK, info->GetGUID(&guid));
    EXPECT_EQ(IID_ILightWrapper, guid);
    com::unique_bstr source;
    EXPECT_EQ(S_OK, info->GetSource(source.put()));
    LPOLESTR progId = nullptr;
    ASSERT_EQ(S_OK, ProgIDFromCLSID(CLSID_LightWrapper, &progId));
    EXPECT_EQ(std::wstring(progId), com::bstr_view(source.get()));
    CoTaskMemFree(progId);
}

TEST_F(LightWrapperTest, RefusedLockAddsNoLight) {
    auto w = new_wrapper();
    auto base2 = w.query<IVeloBaseObject2>(IID_IVeloBaseObject2);
    ASSERT_EQ(S_OK, base2->CreateObject(doc->database()->modelSpaceId()));
    // The refusal lasts until it is withdrawn, so it is lifted before the checks. A failed AddToDb
    // must leave the id null and the light with the wrapper, so that the caller can try again.
    doc->setLockRefused(true);
    XrDbObjectId id;
    EXPECT_EQ(E_ACCESSDENIED, base2->AddToDb(id, doc->database()->modelSpaceId()));
    doc->setLockRefused(false);
    EXPECT_TRUE(id.isNull());
    VARIANT_BOOL exists = VARIANT_FALSE;
    EXPECT_EQ(S_OK, base2->ObjectExists(&exists));
    EXPECT_EQ(VARIANT_TRUE, exists) << "the light is still the wrapper's";
}

TEST_F(LightWrapperTest, ObjectModifiedReachesEverySink) {
    counting_sink events, notify;
    advise(light.get(), IID_IVeloObjectEvents, static_cast<IVeloObjectEvents*>(&events));
    advise(light.get(), IID_IPropertyNotifySink, static_cast<IPropertyNotifySink*>(&notify));
    ASSERT_EQ(S_OK, light->put_Intensity(3.0));  // the database reports the change to the host
    EXPECT_EQ(1, events.modified);
    EXPECT_EQ(static_cast<IVeloObject*>(light.get()), events.last_object);
    EXPECT_EQ(1, notify.changed);
    EXPECT_EQ(DISPID_UNKNOWN, notify.last_dispid);
    auto base2 = light.query<IVeloBaseObject2>(IID_IVeloBaseObject2);
    // A change reported by the database names no property, hence DISPID_UNKNOWN above; OnModified
    // passes its own DISPID on, here 8.
    EXPECT_EQ(S_OK, base2->OnModified(8));
    EXPECT_EQ(8, notify.last_dispid);
    // base2 counts as a reference to the same wrapper. Unless it goes too, clearing light would
    // not end the wrapper, and both sinks would still be held.
    base2 = nullptr;
    light = nullptr;  // releasing the wrapper releases the sinks
    EXPECT_EQ(1u, events.refs);
    EXPECT_EQ(1u, notify.refs);
}

TEST_F(LightWrapperTest, ApplicationObjectIsSetOnce) {
    auto retrieve = light.query<IRetrieveApplication>(IID_IRetrieveApplication);
    com::com_ptr<IDispatch> app;
    ASSERT_EQ(S_OK, XrAxGetApplication(app.put()));
    IDispatch* out = reinterpret_cast<IDispatch*>(1);
    EXPECT_EQ(E_FAIL, light->get_Application(&out));
    EXPECT_EQ(S_OK, retrieve->SetApplicationObject(app.get()));
    EXPECT_EQ(E_FAIL, retrieve->SetApplicationObject(app.get()));
    EXPECT_EQ(S_OK, light->get_Application(&out));
    EXPECT_EQ(app.get(), out);
    out->Release();
}

TEST_F(LightWrapperTest, DatabaseAndDocumentNeedABoundLight) {
    auto w = new_wrapper();
    IDispatch* out = nullptr;
    EXPECT_EQ(MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, 124), w->get_Database(&out));
    EXPECT_EQ(MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, 124), w->get_Document(&out));
    ASSERT_EQ(S_OK, light->get_Database(&out));
    out->Release();
}

TEST_F(LightWrapperTest, RefusedDocumentLockFailsPropertyAccess) {
    doc->setLockRefused(true);
    double intensity = 0;
    EXPECT_EQ(E_FAIL, light->get_Intensity(&intensity));
    EXPECT_EQ(E_FAIL, light->put_Intensity(2.0));
    doc->setLockRefused(false);
    EXPECT_EQ(S_OK, light->get_Intensity(&intensity));
}

TEST_F(LightWrapperTest, WrapperDyingWhileItsLightIsOpenForWriteStillUnlinks) {
    ASSERT_TRUE(XrAxGetOleLinkManager()->GetIUnknown(lightId));
    // Held open for write across the wrapper's last release, so the link from light to wrapper has
    // to go even though someone else has the light open.
    XrDbLight* open = nullptr;
    ASSERT_EQ(Xr::eOk, xrdbOpenObject(open, lightId, XrDb::kForWrite));
    light = nullptr;
    EXPECT_EQ(nullptr, XrAxGetOleLinkManager()->GetIUnknown(lightId));
    open->close();
}

TEST_F(LightWrapperTest, ReleasingEveryWrapperLeavesNoLockAndNoOpenLight) {
    auto second = wrapper_of(add_light(L"Second", XrDbLight::kPointLight));
    double v = 0;
    second->get_Intensity(&v);
    second = nullptr;
    light = nullptr;
    // Counts on both wrappers being gone: S_OK means that no object or lock keeps the module
    // loaded. Opening for write then shows that no one has kept the fixture's light open.
    EXPECT_EQ(S_OK, testing_support::the_module().can_unload_now());
    XrDbLight* open = nullptr;
    EXPECT_EQ(Xr::eOk, xrdbOpenObject(open, lightId, XrDb::kForWrite)) << "nothing left it open";
    if (open) open->close();
}

}  // namespace
