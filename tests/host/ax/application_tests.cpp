// The automation root for scripts, reached as a script reaches it: by ProgID and by name.
#include <memory>

#include "VeloHost.h"
#include "db/cameras/XrDbCamera.h"
#include "db/cameras/XrDbViewTable.h"
#include "db/cameras/XrDbViewTableRecord.h"
#include "db/XrStatus.h"
#include "ed/XrEdUser.h"
#include "ed/XrApDocument.h"
#include "fakes.h"
#include "hostax_testing.h"
#include "module_under_test.h"

using namespace hostax;

namespace {

// COM answers the same IUnknown pointer for an object however it was reached, so two interface
// pointers belong to one object exactly when this value matches. The reference is given back
// before returning, so the result is good for comparing only, and the caller's own reference must
// keep the object alive. p must not be null.
IUnknown* identity(IUnknown* p) {
    IUnknown* unk = nullptr;
    p->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unk));
    unk->Release();
    return unk;
}

// What a failed late-bound call failed with: the error a method answered reaches the caller in
// the exception info.
HRESULT failureOf(const CallResult& r) { return r.hr == DISP_E_EXCEPTION ? r.excep.scode : r.hr; }

// Holds the application as a late-bound object, so the tests call its members by name as a script
// does. The derived fixtures add a document of their own on top of the one that is open already.
class ApplicationTest : public AxTest {
protected:
    // Runs before the first SetUp of a suite, because the ProgID lookup and CoCreateInstance there
    // depend on what DllRegisterServer has written. The derived fixtures inherit it, so it runs
    // again for their suites.
    static void SetUpTestSuite() {
        ServerFn registerServer = serverExport("DllRegisterServer");
        ASSERT_TRUE(registerServer);
        ASSERT_EQ(registerServer(), S_OK);
    }
    void SetUp() override {
        AxTest::SetUp();
        CLSID clsid;
        ASSERT_HRESULT_SUCCEEDED(CLSIDFromProgID(L"VeloHost.Application", &clsid));
        ASSERT_HRESULT_SUCCEEDED(
            CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, reinterpret_cast<void**>(&app)));
    }
    void TearDown() override {
        // TearDown also runs after a SetUp that stopped at a failed assertion, and then app can
        // still be null.
        if (app) app->Release();
        AxTest::TearDown();
    }
    // A new document through the application, as a script object.
    IDispatch* newDocument(const wchar_t* title) {
        CallResult r;
        VARIANT t = text(title);
        call(app, L"NewDocument", DISPATCH_METHOD, {t}, r);
        VariantClear(&t);
        // EXPECT rather than ASSERT, since googletest's ASSERT macros return without a value and
        // this function has to return one.
        EXPECT_EQ(r.hr, S_OK);
        EXPECT_EQ(V_VT(&r.value.v), VT_DISPATCH);
        IDispatch* d = V_DISPATCH(&r.value.v);
        // The caller gets a reference of its own and must Release it; the result variant belongs
        // to r, which ends with this function.
        d->AddRef();
        return d;
    }
    // Reads the answer as V_I4 without looking at its type, so it suits properties that answer a
    // 32-bit integer, such as DocumentCount or LightCount.
    long count(IDispatch* obj, const wchar_t* property) {
        CallResult r;
        call(obj, property, DISPATCH_PROPERTYGET, {}, r);
        EXPECT_EQ(r.hr, S_OK);
        return V_I4(&r.value.v);
    }

    // One reference, taken in SetUp and given back in TearDown; tests use it without releasing it.
    IDispatch* app = nullptr;
};

}  // namespace

// Reaches the application in three ways: by ProgID in SetUp, by class id here and through the
// host's own function. The pointers are of different interfaces, so they are compared by identity
// and not directly.
TEST_F(ApplicationTest, IsOneObjectPerProcess) {
    IUnknown* again = nullptr;
    ASSERT_HRESULT_SUCCEEDED(CoCreateInstance(CLSID_VeloApplication, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                              reinterpret_cast<void**>(&again)));
    IDispatch* host = nullptr;
    ASSERT_EQ(XrAxGetApplication(&host), S_OK);
    EXPECT_EQ(identity(again), identity(app));
    EXPECT_EQ(identity(host), identity(app));
    again->Release();
    host->Release();
}

TEST_F(ApplicationTest, NewDocumentBecomesTheActiveOne) {
    IDispatch* plan = newDocument(L"Plan");
    CallResult name, active, untitled;
    call(plan, L"Name", DISPATCH_PROPERTYGET, {}, name);
    EXPECT_EQ(textOf(V_BSTR(&name.value.v)), L"Plan");
    // The document that was open before the test, plus Plan.
    EXPECT_EQ(count(app, L"DocumentCount"), 2);
    call(app, L"ActiveDocument", DISPATCH_PROPERTYGET, {}, active);
    ASSERT_EQ(V_VT(&active.value.v), VT_DISPATCH);
    EXPECT_EQ(identity(V_DISPATCH(&active.value.v)), identity(plan)) << "one object per document";

    call(app, L"NewDocument", DISPATCH_METHOD, {}, untitled);
    ASSERT_EQ(untitled.hr, S_OK) << "the title is optional";
    CallResult untitledName;
    call(V_DISPATCH(&untitled.value.v), L"Name", DISPATCH_PROPERTYGET, {}, untitledName);
    // rfind with position 0 tests for a prefix: it gives 0 for a name like "Drawing2" and npos for
    // one like "My Drawing". What follows the prefix is left open.
    EXPECT_EQ(textOf(V_BSTR(&untitledName.value.v)).rfind(L"Drawing", 0), 0u);

    CallResult closed, afterClose;
    call(plan, L"Close", DISPATCH_METHOD, {}, closed);
    EXPECT_EQ(closed.hr, S_OK);
    // Three documents were open by now, the first one, Plan and the untitled one, so closing Plan
    // leaves two.
    EXPECT_EQ(count(app, L"DocumentCount"), 2);
    // The script may still hold its object after Close. The object then has to answer an error,
    // with the host's eNoDocument packed into the code of a FACILITY_CONTROL HRESULT, instead of
    // reaching into the closed document.
    call(plan, L"Name", DISPATCH_PROPERTYGET, {}, afterClose);
    EXPECT_EQ(failureOf(afterClose), MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, Xr::eNoDocument));
    plan->Release();
}

TEST_F(ApplicationTest, VariablesBelongToTheirDocument) {
    IDispatch* plan = newDocument(L"Plan");
    // NewDocument has just made Plan current, so this is the host's document behind the script
    // object.
    XrApDocument* planDoc = xrCurDoc();
    // Makes the other document current on purpose. If Plan stayed current, a SetVariable that
    // simply wrote to the current document would pass unnoticed.
    xrDocManager()->setCurDocument(doc);

    CallResult set, get;
    VARIANT name = text(L"LIGHTINGUNITS");
    call(plan, L"SetVariable", DISPATCH_METHOD, {name, i2(1)}, set);
    EXPECT_EQ(set.hr, S_OK);
    call(plan, L"GetVariable", DISPATCH_METHOD, {name}, get);
    ASSERT_EQ(V_VT(&get.value.v), VT_I2);
    EXPECT_EQ(V_I2(&get.value.v), 1);
    EXPECT_EQ(xrCurDoc(), doc) << "the current document comes back after the call";
    const resbuf& own = doc->variables().at(L"LIGHTINGUNITS");
    // rint means something only when restype is RTSHORT, so a value of another type counts as
    // different without its number being read.
    EXPECT_TRUE(own.restype != RTSHORT || own.resval.rint != 1) << "the other document keeps its own";
    EXPECT_EQ(planDoc->variables().at(L"LIGHTINGUNITS").resval.rint, 1);

    CallResult refused, wrongType;
    // Both refusals are expected as a plain E_INVALIDARG, not as a host status packed into a
    // FACILITY_CONTROL code like the one for a closed document.
    call(plan, L"SetVariable", DISPATCH_METHOD, {name, i4(7)}, refused);
    EXPECT_EQ(failureOf(refused), E_INVALIDARG);
    VARIANT flag;
    V_VT(&flag) = VT_BOOL;
    V_BOOL(&flag) = VARIANT_TRUE;
    call(plan, L"SetVariable", DISPATCH_METHOD, {name, flag}, wrongType);
    EXPECT_EQ(failureOf(wrongType), E_INVALIDARG);
    // The name variant was passed to four calls, so it is cleared after the last of them.
    VariantClear(&name);

    // The answer's type follows the variable: the number above came back as VT_I2, this text comes
    // back as VT_BSTR.
    CallResult setText, getText;
    VARIANT textName = text(L"USERS1"), textValue = text(L"lamp study");
    call(plan, L"SetVariable", DISPATCH_METHOD, {textName, textValue}, setText);
    call(plan, L"GetVariable", DISPATCH_METHOD, {textName}, getText);
    ASSERT_EQ(V_VT(&getText.value.v), VT_BSTR);
    EXPECT_EQ(textOf(V_BSTR(&getText.value.v)), L"lamp study");
    VariantClear(&textName);
    VariantClear(&textValue);
    plan->Release();
}

// Puts a fake class in place of the dbLight wrapper, so a test can ask a wrapper which object it
// was bound to and which application it was given.
class ApplicationLightsTest : public ApplicationTest {
protected:
    void SetUp() override {
        ApplicationTest::SetUp();
        // With an entry for dbLight the fake is built on the class id found there; without one it
        // brings its own class id together with the name. Both have to be in place before a test
        // adds its first light.
        CLSID registered;
        // The real light wrapper stands aside for the fake in this process.
        if (tableEntry(L"dbLight", registered))
            wrappers = std::make_unique<FakeWrapperClass>(registered, nullptr);
        else
            wrappers = std::make_unique<FakeWrapperClass>(FakeWrapperClass::kClsid, L"dbLight");
        plan = newDocument(L"Plan");
    }
    void TearDown() override {
        // Undoes SetUp backwards: the document object first, then the fake class, and last the
        // application in the base fixture.
        plan->Release();
        wrappers.reset();
        ApplicationTest::TearDown();
    }
    // Adds a spot light to Plan and leaves the judgement to the caller: nothing is checked here,
    // so the same helper serves the refusals, where r holds the error.
    void addLight(const wchar_t* name, const XrGePoint3d& position, const XrGePoint3d& target, CallResult& r) {
        Var from, to;
        setPoint(from, position);
        setPoint(to, target);
        VARIANT n = text(name);
        call(plan, L"AddLight", DISPATCH_METHOD, {n, i4(XrDbLight::kSpotLight), from.v, to.v}, r);
        VariantClear(&n);
    }

    std::unique_ptr<FakeWrapperClass> wrappers;
    IDispatch* plan = nullptr;
};

TEST_F(ApplicationLightsTest, AddLightAppendsToModelSpaceAndAnswersItsWrapper) {
    CallResult added;
    addLight(L"Lamp", {0, 0, 5}, {0, 0, 0}, added);
    ASSERT_EQ(added.hr, S_OK);
    FakeWrapper* fake = FakeWrapper::from(V_DISPATCH(&added.value.v));
    ASSERT_TRUE(fake);
    EXPECT_EQ(identity(fake->application), identity(app));
    {
        // The block ends the read access to the light before the script calls that follow.
        XrDbObjectPointer<XrDbLight> light(fake->bound, XrDb::kForRead);
        ASSERT_TRUE(light);
        EXPECT_EQ(light->name(), L"Lamp");
        EXPECT_EQ(light->lightType(), XrDbLight::kSpotLight);
        expectNear(light->position(), {0, 0, 5});
        expectNear(light->targetLocation(), {0, 0, 0});
        EXPECT_EQ(light->ownerId(), xrCurDoc()->database()->modelSpaceId());
    }
    EXPECT_EQ(count(plan, L"LightCount"), 1);

    CallResult at, found, missing;
    call(plan, L"LightAt", DISPATCH_METHOD, {i4(0)}, at);
    // The raw pointers are compared here, which asks for more than identity: the wrapper made by
    // AddLight has to be reused, not a second one created for the same light.
    EXPECT_EQ(V_DISPATCH(&at.value.v), V_DISPATCH(&added.value.v)) << "the linked wrapper";
    VARIANT upper = text(L"LAMP"), other = text(L"Other");
    // The light is called "Lamp", so finding it as "LAMP" shows that case does not matter.
    call(plan, L"FindLight", DISPATCH_METHOD, {upper}, found);
    EXPECT_EQ(V_DISPATCH(&found.value.v), V_DISPATCH(&added.value.v));
    call(plan, L"FindLight", DISPATCH_METHOD, {other}, missing);
    // An unknown name is no error: the call succeeds with a null object, which a script can test
    // for. An index out of range, further down, is an error.
    EXPECT_EQ(missing.hr, S_OK);
    EXPECT_EQ(V_DISPATCH(&missing.value.v), nullptr) << "Nothing";
    VariantClear(&upper);
    VariantClear(&other);
    CallResult beyond;
    // Indexes start at 0, so with one light 1 is the first index out of range.
    call(plan, L"LightAt", DISPATCH_METHOD, {i4(1)}, beyond);
    EXPECT_EQ(failureOf(beyond), E_INVALIDARG);
}

TEST_F(ApplicationLightsTest, ARefusedLightFailsWithTheHostsStatusText) {
    CallResult first;
    addLight(L"Lamp", {0, 0, 5}, {0, 0, 0}, first);
    ASSERT_EQ(first.hr, S_OK);

    struct Refusal {
        const wchar_t* name;
        XrGePoint3d target;
        Xr::ErrorStatus status;
    };
    // The lights start at {0, 0, 5}. "lamp" collides with the existing "Lamp" because case is
    // ignored, "Desk" has its target at that same point and so no direction, and "a*b" has a
    // character the host does not accept in names.
    const Refusal refusals[] = {
        {L"lamp", {0, 0, 0}, Xr::eDuplicateRecordName},
        {L"Desk", {0, 0, 5}, Xr::eInvalidInput},  // aimed at itself
        {L"a*b", {0, 0, 0}, Xr::eInvalidName},
    };
    for (const Refusal& r : refusals) {
        CallResult refused;
        addLight(r.name, {0, 0, 5}, r.target, refused);
        // IDispatch reports a method's own failure as DISP_E_EXCEPTION; the real code, the text
        // and the source a script sees are in the exception info.
        EXPECT_EQ(refused.hr, DISP_E_EXCEPTION);
        EXPECT_EQ(refused.excep.scode, MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, r.status));
        EXPECT_EQ(textOf(refused.excep.bstrDescription), xrStatusText(r.status));
        EXPECT_EQ(textOf(refused.excep.bstrSource), L"VeloHost");
    }
    EXPECT_EQ(count(plan, L"LightCount"), 1) << "nothing was added";
}

TEST_F(ApplicationLightsTest, ClosingADocumentFreesItsObjects) {
    // Taken after SetUp, so Plan and what the fixture made are already counted and just the
    // scratch document has to vanish again.
    const long before = xrHeapBlockCount();
    IDispatch* scratch = newDocument(L"Scratch");
    std::vector<XrDbObjectId> ids;
    for (const wchar_t* name : {L"A", L"B", L"C"}) {
        Var from, to;
        setPoint(from, {0, 0, 5});
        setPoint(to, {0, 0, 0});
        VARIANT n = text(name);
        CallResult added;
        // Called directly because addLight works on Plan, which stays open.
        call(scratch, L"AddLight", DISPATCH_METHOD, {n, i4(XrDbLight::kPointLight), from.v, to.v}, added);
        VariantClear(&n);
        ASSERT_EQ(added.hr, S_OK);
        // The ids are kept past their objects to see what they answer once the document is gone.
        ids.push_back(FakeWrapper::from(V_DISPATCH(&added.value.v))->bound);
    }
    // Without this the final comparison would also pass if the lights had never been counted.
    ASSERT_GT(xrHeapBlockCount(), before);
    CallResult closed;
    call(scratch, L"Close", DISPATCH_METHOD, {}, closed);
    EXPECT_EQ(closed.hr, S_OK);
    // The script's reference goes before the count is taken, so that it cannot keep anything of
    // the document alive.
    scratch->Release();
    EXPECT_EQ(xrHeapBlockCount(), before) << "the lights and the drawing's own records";
    for (const XrDbObjectId& id : ids) {
        EXPECT_FALSE(id.isValid());
        EXPECT_TRUE(id.isErased());
    }
}

TEST_F(ApplicationTest, PassesTheScriptedUserAndModuleLoadingThrough) {
    // The log and the answers are shared by the process; leftovers from another test would take
    // the place of the entry read with at(0) or of the answer pushed here.
    xruser::clearLog();
    xruser::clearAnswers();
    CallResult pushed;
    call(app, L"PushAnswer", DISPATCH_METHOD, {i4(IDNO)}, pushed);
    EXPECT_EQ(pushed.hr, S_OK);
    // The pushed answer is consumed by the host's next message box, which therefore returns IDNO
    // without showing a user anything.
    EXPECT_EQ(xredMessageBox(nullptr, L"Replace it?", L"Lights", MB_YESNO), IDNO);
    const XrEdShown& shown = xruser::log().at(0);
    CallResult log;
    call(app, L"UserLog", DISPATCH_PROPERTYGET, {}, log);
    EXPECT_EQ(textOf(V_BSTR(&log.value.v)),
              shown.kind + L"\t" + shown.name + L"\tLights\tReplace it?\n");
    // Waits until here because shown refers to an entry of the log.
    xruser::clearLog();

    // Declared before installed, so it is destroyed after it and the host is not left pointing at
    // a dead loader.
    testing_support::recording_loader loader;
    testing_support::scoped_loader installed(loader);
    CallResult loaded, refusedLoad;
    VARIANT module = text(L"XrCamera.xrx");
    call(app, L"LoadModule", DISPATCH_METHOD, {module}, loaded);
    EXPECT_EQ(V_BOOL(&loaded.value.v), VARIANT_TRUE);
    loader.on_load = testing_support::recording_loader::answer::refuse;
    // A refused load is an ordinary answer of VARIANT_FALSE to the script, not a failed call.
    call(app, L"LoadModule", DISPATCH_METHOD, {module}, refusedLoad);
    EXPECT_EQ(V_BOOL(&refusedLoad.value.v), VARIANT_FALSE);
    CallResult unloaded;
    call(app, L"UnloadModule", DISPATCH_METHOD, {module}, unloaded);
    EXPECT_EQ(V_BOOL(&unloaded.value.v), VARIANT_TRUE);
    VariantClear(&module);
    // The load, the refused load and the unload: the refused one reached the loader too.
    EXPECT_EQ(loader.calls.size(), 3u);
}

namespace {

// What the current selection set holds.
std::vector<XrDbObjectId> currentSelection() {
    std::vector<XrDbObjectId> ids;
    EXPECT_EQ(xredGetCurrentSelectionSet(ids), Xr::eOk);
    return ids;
}

}  // namespace

TEST_F(ApplicationLightsTest, ScriptsSelectObjectsAsOneAnArrayOrNothing) {
    CallResult a, b;
    addLight(L"A", {0, 0, 5}, {0, 0, 0}, a);
    addLight(L"B", {1, 0, 5}, {0, 0, 0}, b);
    ASSERT_EQ(a.hr, S_OK);
    ASSERT_EQ(b.hr, S_OK);
    const XrDbObjectId idA = FakeWrapper::from(V_DISPATCH(&a.value.v))->bound;
    const XrDbObjectId idB = FakeWrapper::from(V_DISPATCH(&b.value.v))->bound;
    EXPECT_EQ(count(plan, L"SelectionCount"), 0);

    Var both;
    // B goes before A, the reverse of the order they were added in, so a selection sorted by
    // creation would fail the comparison below.
    setVariants(both, {b.value.v, a.value.v});  // as a script's Array(b, a)
    CallResult selected;
    call(plan, L"Select", DISPATCH_METHOD, {both.v}, selected);
    ASSERT_EQ(selected.hr, S_OK);
    EXPECT_EQ(currentSelection(), (std::vector<XrDbObjectId>{idB, idA})) << "in the script's order, A last";
    EXPECT_EQ(count(plan, L"SelectionCount"), 2);

    CallResult one;
    // A single object is accepted without an array around it and replaces the earlier selection
    // instead of adding to it.
    call(plan, L"Select", DISPATCH_METHOD, {b.value.v}, one);
    ASSERT_EQ(one.hr, S_OK);
    EXPECT_EQ(currentSelection(), std::vector<XrDbObjectId>{idB});

    // What is no object of this drawing is refused, and the selection stays.
    XrApDocument* planDoc = xrDocManager()->document(idA.database());
    // This makes Other the current document, which matters for the check of the selection further
    // down.
    IDispatch* other = newDocument(L"Other");
    CallResult elsewhere;
    {
        Var from, to;
        setPoint(from, {0, 0, 5});
        setPoint(to, {0, 0, 0});
        VARIANT n = text(L"C");
        call(other, L"AddLight", DISPATCH_METHOD, {n, i4(XrDbLight::kSpotLight), from.v, to.v}, elsewhere);
        VariantClear(&n);
    }
    ASSERT_EQ(elsewhere.hr, S_OK);
    Var mixed;
    // One good light and one number: the array is refused as a whole, and A must not end up
    // selected.
    setVariants(mixed, {a.value.v, i4(3)});
    // The second candidate is a real light, but it lives in the other document's database.
    for (const VARIANT* bad : {&mixed.v, &elsewhere.value.v}) {
        CallResult refused;
        call(plan, L"Select", DISPATCH_METHOD, {*bad}, refused);
        EXPECT_EQ(failureOf(refused), E_INVALIDARG);
    }
    CallResult number;
    call(plan, L"Select", DISPATCH_METHOD, {i4(3)}, number);
    EXPECT_EQ(failureOf(number), E_INVALIDARG);
    // currentSelection reads the current document, so Plan has to be current again before its
    // selection is looked at. It must still be B alone, from before the refusals.
    ASSERT_EQ(xrDocManager()->setCurDocument(planDoc), Xr::eOk);
    EXPECT_EQ(currentSelection(), std::vector<XrDbObjectId>{idB});

    // Left out: nothing is selected.
    CallResult none;
    call(plan, L"Select", DISPATCH_METHOD, {}, none);
    ASSERT_EQ(none.hr, S_OK);
    EXPECT_TRUE(currentSelection().empty());
    EXPECT_EQ(count(plan, L"SelectionCount"), 0);
    other->Release();
}

namespace {

// The module's own camera wrapper (its registration names it for the host's camera class).
const CLSID kModuleCameraWrapper = {0x2DBD180E, 0xBEDA, 0x4621, {0xB0, 0x5A, 0xA9, 0x9C, 0xDF, 0x17, 0xBB, 0xD6}};

// Unlike the light tests, these run against the module's real wrapper. There is no fake to ask for
// the bound object, so boundId gets it through IVeloBaseObject.
class ApplicationCamerasTest : public ApplicationTest {
protected:
    void SetUp() override {
        ApplicationTest::SetUp();
        plan = newDocument(L"Plan");
    }
    void TearDown() override {
        plan->Release();
        ApplicationTest::TearDown();
    }
    void addCamera(const wchar_t* name, const XrGePoint3d& location, const XrGePoint3d& target, CallResult& r) {
        Var from, to;
        setPoint(from, location);
        setPoint(to, target);
        VARIANT n = text(name);
        call(plan, L"AddCamera", DISPATCH_METHOD, {n, from.v, to.v}, r);
        VariantClear(&n);
    }
    void findCamera(const wchar_t* name, CallResult& r) {
        VARIANT n = text(name);
        call(plan, L"FindCamera", DISPATCH_METHOD, {n}, r);
        VariantClear(&n);
    }
    // Gives a default id when the variant holds no object, or one without IVeloBaseObject. The
    // reference from QueryInterface is released here; the variant keeps its own.
    static XrDbObjectId boundId(const VARIANT& wrapper) {
        XrDbObjectId id;
        IVeloBaseObject* base = nullptr;
        if (V_VT(&wrapper) == VT_DISPATCH && V_DISPATCH(&wrapper) &&
            SUCCEEDED(V_DISPATCH(&wrapper)->QueryInterface(IID_IVeloBaseObject, reinterpret_cast<void**>(&base)))) {
            base->GetObjectId(&id);
            base->Release();
        }
        return id;
    }
    // Counts in the current document, which is Plan as long as a test opens or activates no other.
    size_t cameraCount() const { return xrCurDoc()->database()->objectsOfClass(XrDbCamera::desc()).size(); }

    IDispatch* plan = nullptr;
};

}  // namespace

TEST_F(ApplicationCamerasTest, AddCameraAnswersTheModulesWrapperOfTheNewCamera) {
    CLSID registered;
    ASSERT_TRUE(tableEntry(L"XrDbCamera", registered)) << "the module is registered for cameras";
    ASSERT_TRUE(IsEqualCLSID(registered, kModuleCameraWrapper));

    CallResult added;
    addCamera(L"North", {0, -10, 2}, {0, 0, 0}, added);
    ASSERT_EQ(added.hr, S_OK);
    ASSERT_EQ(V_VT(&added.value.v), VT_DISPATCH);
    IVeloBaseObject* base = nullptr;
    ASSERT_HRESULT_SUCCEEDED(
        V_DISPATCH(&added.value.v)->QueryInterface(IID_IVeloBaseObject, reinterpret_cast<void**>(&base)));
    CLSID wrapperClass = {};
    EXPECT_HRESULT_SUCCEEDED(base->GetClassID(wrapperClass));
    base->Release();
    EXPECT_TRUE(IsEqualCLSID(wrapperClass, kModuleCameraWrapper));

    const XrDbObjectId id = boundId(added.value.v);
    {
        XrDbObjectPointer<XrDbCamera> camera(id, XrDb::kForRead);
        ASSERT_TRUE(camera);
        EXPECT_EQ(camera->ownerId(), xrCurDoc()->database()->modelSpaceId());
        // A camera keeps its name and its aim in a record of the view table, so these are checked
        // there and not on the camera.
        XrDbObjectPointer<XrDbViewTableRecord> view(camera->view(), XrDb::kForRead);
        ASSERT_TRUE(view);
        EXPECT_EQ(view->getName(), L"North");
        expectNear(view->target(), {0, 0, 0});
        // The view direction runs from the target to the camera, so target plus direction is the
        // location: {0, 0, 0} + {0, -10, 2}.
        expectNear(view->target() + view->viewDirection(), {0, -10, 2});
    }
    // The module's properties answer through the wrapper the script holds.
    CallResult name, location;
    call(V_DISPATCH(&added.value.v), L"Name", DISPATCH_PROPERTYGET, {}, name);
    ASSERT_EQ(V_VT(&name.value.v), VT_BSTR);
    EXPECT_EQ(textOf(V_BSTR(&name.value.v)), L"North");
    call(V_DISPATCH(&added.value.v), L"Location", DISPATCH_PROPERTYGET, {}, location);
    expectNear(pointOf(location.value.v), {0, -10, 2});

    CallResult unnamed;
    // An empty name asks AddCamera for a generated one. North does not use up a number, so the
    // first is Camera1.
    addCamera(L"", {5, 0, 0}, {0, 0, 0}, unnamed);
    ASSERT_EQ(unnamed.hr, S_OK);
    CallResult unnamedName;
    call(V_DISPATCH(&unnamed.value.v), L"Name", DISPATCH_PROPERTYGET, {}, unnamedName);
    EXPECT_EQ(textOf(V_BSTR(&unnamedName.value.v)), L"Camera1") << "the next free name";
    EXPECT_EQ(cameraCount(), 2u);
}

TEST_F(ApplicationCamerasTest, FindCameraAnswersTheSameWrapperByNameInAnyCase) {
    CallResult added;
    addCamera(L"North", {0, -10, 2}, {0, 0, 0}, added);
    ASSERT_EQ(added.hr, S_OK);

    CallResult found, missing, empty;
    findCamera(L"NORTH", found);
    ASSERT_EQ(found.hr, S_OK);
    EXPECT_EQ(V_DISPATCH(&found.value.v), V_DISPATCH(&added.value.v)) << "the linked wrapper";
    findCamera(L"South", missing);
    EXPECT_EQ(missing.hr, S_OK);
    EXPECT_EQ(V_DISPATCH(&missing.value.v), nullptr) << "Nothing";
    // An empty name is a wrong argument, while an unknown name above is a successful search that
    // found nothing.
    findCamera(L"", empty);
    EXPECT_EQ(failureOf(empty), E_INVALIDARG);

    // A named view of the table that no camera shows is not a camera.
    XrDbObjectId tableId, viewId;
    // Writes a record straight into the view table, past AddCamera, so that a view exists which no
    // camera refers to.
    ASSERT_EQ(xrdbGetOrAddViewTable(xrCurDoc()->database(), tableId), Xr::eOk);
    {
        XrDbObjectPointer<XrDbViewTable> table(tableId, XrDb::kForWrite);
        ASSERT_TRUE(table);
        auto record = std::make_unique<XrDbViewTableRecord>();
        ASSERT_EQ(record->setName(L"Entrance"), Xr::eOk);
        ASSERT_EQ(table->add(viewId, record.get()), Xr::eOk);
        // The table owns the record once add has succeeded. If add fails, the assertion above
        // returns first and the unique_ptr still deletes the record.
        record.release();
    }
    CallResult view;
    findCamera(L"Entrance", view);
    EXPECT_EQ(view.hr, S_OK);
    EXPECT_EQ(V_DISPATCH(&view.value.v), nullptr) << "a view without a camera";
}

TEST_F(ApplicationCamerasTest, ARefusedCameraFailsWithTheHostsStatusTextAndAddsNothing) {
    CallResult first;
    addCamera(L"North", {0, -10, 2}, {0, 0, 0}, first);
    ASSERT_EQ(first.hr, S_OK);
    // Counted after the first camera was added, so North's own view record is included.
    const size_t views = xrCurDoc()->database()->objectsOfClass(XrDbViewTableRecord::desc()).size();

    struct Refusal {
        const wchar_t* name;
        XrGePoint3d location;
        Xr::ErrorStatus status;
    };
    // "north" matches North without regard to case, and "Down" stands at {0, 0, 0}, the target
    // used for all three, which leaves it no direction to look in.
    const Refusal refusals[] = {
        {L"north", {0, -10, 2}, Xr::eDuplicateRecordName},
        {L"Down", {0, 0, 0}, Xr::eInvalidInput},  // at its own target
        {L"a*b", {0, -10, 2}, Xr::eInvalidName},
    };
    for (const Refusal& r : refusals) {
        CallResult refused;
        addCamera(r.name, r.location, {0, 0, 0}, refused);
        EXPECT_EQ(refused.hr, DISP_E_EXCEPTION) << r.name;
        EXPECT_EQ(refused.excep.scode, MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, r.status));
        EXPECT_EQ(textOf(refused.excep.bstrDescription), xrStatusText(r.status));
    }
    CallResult notAPoint;
    VARIANT n = text(L"South"), word = text(L"here");
    Var to;
    setPoint(to, {0, 0, 0});
    // Text where a point belongs is refused as a bad argument, E_INVALIDARG, and not with a host
    // status like the three above.
    call(plan, L"AddCamera", DISPATCH_METHOD, {n, word, to.v}, notAPoint);
    VariantClear(&n);
    VariantClear(&word);
    EXPECT_EQ(failureOf(notAPoint), E_INVALIDARG);

    EXPECT_EQ(cameraCount(), 1u) << "nothing was added";
    // The camera count alone would miss a view record left behind by a camera that was refused
    // halfway, so the records are compared as well.
    EXPECT_EQ(xrCurDoc()->database()->objectsOfClass(XrDbViewTableRecord::desc()).size(), views);
}
