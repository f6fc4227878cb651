// The camera wrapper: its interfaces, the twelve properties over the view record, held cameras
// and their notifications, creating and adding cameras, and what a refused lock or an
// unopenable view record answers.
#include <cmath>

#include "camera_fixture.h"
#include "opm/XrOpmInterfaces.h"

namespace {

TEST_F(CameraWrapperTest, AnswersItsInterfacesInOneIdentity) {
    // These must come back as the very address of the wrapper's own IUnknown, which is why the raw
    // pointers are compared without asking again.
    const IID* dual[] = {&IID_IXrCameraWrapper, &IID_IDispatch, &IID_IVeloObject, &IID_IVeloEntity, &IID_IUnknown};
    for (const IID* iid : dual) {
        IUnknown* p = nullptr;
        ASSERT_EQ(S_OK, camera->QueryInterface(*iid, reinterpret_cast<void**>(&p)));
        EXPECT_EQ(static_cast<IUnknown*>(camera.get()), p);
        p->Release();
    }
    // These may sit at other addresses. COM promises identity only for IID_IUnknown, so each is
    // asked for that first and the answer is compared.
    const IID* others[] = {&IID_ISupportErrorInfo,    &IID_IConnectionPointContainer, &IID_IOPMPropertyExtension,
                           &IID_ICategorizeProperties, &IID_IPerPropertyBrowsing,     &IID_IOPMPropertyExpander,
                           &IID_IVeloBaseObject,      &IID_IVeloBaseObject2,         &IID_IRetrieveApplication,
                           &IID_IFilterableProperty};
    for (const IID* iid : others) {
        IUnknown* p = nullptr;
        ASSERT_EQ(S_OK, camera->QueryInterface(*iid, reinterpret_cast<void**>(&p)));
        IUnknown* back = nullptr;
        ASSERT_EQ(S_OK, p->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&back)));
        EXPECT_EQ(static_cast<IUnknown*>(camera.get()), back);
        back->Release();
        p->Release();
    }
    // Unlike the light, the camera answers the standard category interface and not the host's.
    for (const IID* iid : {&IID_IXrPiCategorizeProperties, &IID_IXrPiPropertyDisplay, &IID_ILightWrapper}) {
        // Starts as a non-null value, so that the check below proves QueryInterface cleared it on
        // refusal.
        void* p = reinterpret_cast<void*>(1);
        EXPECT_EQ(E_NOINTERFACE, camera->QueryInterface(*iid, &p));
        EXPECT_EQ(nullptr, p);
    }
    auto support = camera.query<ISupportErrorInfo>(IID_ISupportErrorInfo);
    EXPECT_EQ(S_OK, support->InterfaceSupportsErrorInfo(IID_IXrCameraWrapper));
    EXPECT_EQ(S_FALSE, support->InterfaceSupportsErrorInfo(IID_IVeloEntity));
    CLSID clsid{};
    EXPECT_EQ(S_OK, camera.query<IVeloBaseObject>(IID_IVeloBaseObject)->GetClassID(clsid));
    EXPECT_EQ(CLSID_XrCameraWrapper, clsid);
}

// Script clients reach the properties by name through the type library.
TEST_F(CameraWrapperTest, PropertiesAreReachedByNameThroughIDispatch) {
    auto disp = camera.query<IDispatch>(IID_IDispatch);
    LPOLESTR names[] = {const_cast<LPOLESTR>(L"fieldofview"), const_cast<LPOLESTR>(L"IsPlotable")};
    DISPID ids[2] = {};
    // The first name is asked for in lower case on purpose: names must be matched without regard
    // to case.
    for (int i = 0; i < 2; ++i) ASSERT_EQ(S_OK, disp->GetIDsOfNames(IID_NULL, &names[i], 1, 0, &ids[i]));
    EXPECT_EQ(5, ids[0]);
    EXPECT_EQ(9, ids[1]);
    DISPPARAMS none{};
    com::unique_variant result;
    ASSERT_EQ(S_OK, disp->Invoke(ids[0], IID_NULL, 0, DISPATCH_PROPERTYGET, &none, result.put(), nullptr, nullptr));
    ASSERT_EQ(VT_R8, V_VT(result.get()));
    // The default lens is 50 and half the film width is 18, so the angle is 2 * atan(18 / 50),
    // which is 0.6911 radians.
    EXPECT_NEAR(0.6911, V_R8(result.get()), 1e-4);

    VARIANT on;
    V_VT(&on) = VT_BOOL;
    V_BOOL(&on) = VARIANT_TRUE;
    // A property put through Invoke must carry its value as an argument named DISPID_PROPERTYPUT;
    // a get has no arguments at all.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS put{&on, &named, 1, 1};
    ASSERT_EQ(S_OK, disp->Invoke(ids[1], IID_NULL, 0, DISPATCH_PROPERTYPUT, &put, nullptr, nullptr, nullptr));
    ASSERT_EQ(S_OK, disp->Invoke(ids[1], IID_NULL, 0, DISPATCH_PROPERTYGET, &none, result.put(), nullptr, nullptr));
    ASSERT_EQ(VT_BOOL, V_VT(result.get()));
    EXPECT_EQ(VARIANT_TRUE, V_BOOL(result.get()));
}

// Each number property written and read back, checked against the record as well.
TEST_F(CameraWrapperTest, NumberPropertiesRoundTripThroughTheViewRecord) {
    using put_fn = HRESULT (STDMETHODCALLTYPE IXrCameraWrapper::*)(double);
    using get_fn = HRESULT (STDMETHODCALLTYPE IXrCameraWrapper::*)(double*);
    // Ties together the two interface methods and the record field that must agree, as member
    // pointers, so that one loop serves all six properties.
    struct row {
        const char* name;
        put_fn put;
        get_fn get;
        double value;
        double view_state::*stored;
    };
    const row rows[] = {
        {"LensLength", &IXrCameraWrapper::put_LensLength, &IXrCameraWrapper::get_LensLength, 35.0, &view_state::lens},
        {"FrameHeight", &IXrCameraWrapper::put_FrameHeight, &IXrCameraWrapper::get_FrameHeight, 30.0, &view_state::height},
        {"FrameWidth", &IXrCameraWrapper::put_FrameWidth, &IXrCameraWrapper::get_FrameWidth, 60.0, &view_state::width},
        {"RollAngle", &IXrCameraWrapper::put_RollAngle, &IXrCameraWrapper::get_RollAngle, 0.25, &view_state::twist},
        {"FrontPlane", &IXrCameraWrapper::put_FrontPlane, &IXrCameraWrapper::get_FrontPlane, 20.0, &view_state::front},
        {"BackPlane", &IXrCameraWrapper::put_BackPlane, &IXrCameraWrapper::get_BackPlane, -20.0, &view_state::back},
    };
    // Each value is checked straight after its own write, before the next row is put, so the rows
    // say nothing about how one property affects another.
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_EQ(S_OK, (camera.get()->*r.put)(r.value));
        double read = 0;
        ASSERT_EQ(S_OK, (camera.get()->*r.get)(&read));
        EXPECT_NEAR(r.value, read, 1e-9);
        // The getter alone could echo a value kept in the wrapper; the record shows that the write
        // reached the drawing.
        EXPECT_NEAR(r.value, view_of(cameraId).*r.stored, 1e-9);
    }
}

TEST_F(CameraWrapperTest, FieldOfViewFollowsTheLensForTheFilmWidth) {
    double fov = 0;
    ASSERT_EQ(S_OK, camera->get_FieldOfView(&fov));
    // Half the film width over the lens is 18 / 50 = 0.36, and the whole angle is twice its arc
    // tangent.
    EXPECT_NEAR(2 * std::atan(0.36), fov, 1e-12) << "lens 50";
    EXPECT_NEAR(0.6911, fov, 1e-4);
    // The way back: an angle of 1.0 needs a lens of 18 / tan(0.5), about 32.95, and it is the lens
    // that the record keeps. Reading the angle again then has to undo the same formula.
    ASSERT_EQ(S_OK, camera->put_FieldOfView(1.0));
    EXPECT_NEAR(18.0 / std::tan(0.5), view_of(cameraId).lens, 1e-9);
    ASSERT_EQ(S_OK, camera->get_FieldOfView(&fov));
    EXPECT_NEAR(1.0, fov, 1e-9);
}

// A value whose lens, frame or field of view the geometry could not use is refused whole: a lens
// of 1e308 would leave a frame of 1e-305 and a field of view that reads 0.
TEST_F(CameraWrapperTest, ValuesWhoseFrameOrLensCannotBeRepresentedAreRefused) {
    using put_fn = HRESULT (STDMETHODCALLTYPE IXrCameraWrapper::*)(double);
    // Each value here is finite and above zero, so neither a NaN check nor a sign check would
    // catch it. A field of view of 1e-300, for example, asks for a lens of about 3.6e301.
    const struct {
        const char* name;
        put_fn put;
        double value;
    } rows[] = {
        {"LensLength", &IXrCameraWrapper::put_LensLength, 1e308},
        {"LensLength", &IXrCameraWrapper::put_LensLength, 1e200},
        {"FrameWidth", &IXrCameraWrapper::put_FrameWidth, 1e308},
        {"FrameHeight", &IXrCameraWrapper::put_FrameHeight, 1e-300},
        {"FieldOfView", &IXrCameraWrapper::put_FieldOfView, 1e-300},
    };
    auto held = held_camera();
    camera_sink sink;
    sink.advise(held.get());
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.name << " <- " << r.value);
        const view_state before = view_of(cameraId);
        EXPECT_EQ(E_INVALIDARG, (held.get()->*r.put)(r.value));
        const view_state after = view_of(cameraId);
        EXPECT_EQ(before.lens, after.lens);
        EXPECT_EQ(before.width, after.width);
        EXPECT_EQ(before.height, after.height);
    }
    // Counted before the next put, which is accepted and would raise the count.
    EXPECT_EQ(0, sink.changed);
    EXPECT_EQ(S_OK, held->put_LensLength(1e6)) << "a long lens that leaves a frame still goes in";
    // Locals are destroyed in reverse order, so the sink would go before the wrapper. Releasing
    // the wrapper here makes it let go of the sink while the sink still exists.
    held = nullptr;
}

// Zero and negative values are answered differently from the unusable ones above: the put returns
// S_OK, leaves the lens alone and tells nobody. A caller can't learn from the answer that nothing
// was written.
TEST_F(CameraWrapperTest, LensOrFieldOfViewNotAboveZeroIsIgnoredWithoutNotice) {
    auto held = held_camera();
    camera_sink sink;
    sink.advise(held.get());
    for (double bad : {0.0, -5.0}) {
        EXPECT_EQ(S_OK, held->put_LensLength(bad));
        EXPECT_EQ(S_OK, held->put_FieldOfView(bad));
    }
    double lens = 0;
    ASSERT_EQ(S_OK, held->get_LensLength(&lens));
    EXPECT_EQ(50.0, lens);
    EXPECT_EQ(0, sink.changed);
    EXPECT_EQ(0, sink.modified);
    // A good value on the same sink shows that the zero counts above came from ignored values and
    // not from a sink that was never connected.
    EXPECT_EQ(S_OK, held->put_LensLength(80.0));
    EXPECT_EQ(1, sink.changed);
    EXPECT_EQ(1, sink.modified);
    // 4 is the DISPID of LensLength.
    EXPECT_EQ(4, sink.last_dispid);
    held = nullptr;
    // The one reference left is the sink's own; more would mean that the wrapper was released
    // without giving back what it took when the sink was advised.
    EXPECT_EQ(1u, sink.refs) << "the wrapper let its sinks go";
}

TEST_F(CameraWrapperTest, HeldCameraTellsItsSinksOfEveryWriteWithTheDispid) {
    auto held = held_camera();
    camera_sink sink;
    sink.advise(held.get());
    struct row {
        DISPID id;
        HRESULT (*write)(IXrCameraWrapper*);
    };
    // DISPIDs 4, 5, 7 and 10 have no row here; 4, the lens, is checked in the tests before and
    // after this one.
    const row rows[] = {
        {1, [](IXrCameraWrapper* w) { return w->put_Name(com::make_bstr(L"New").get()); }},
        {2, [](IXrCameraWrapper* w) { return w->put_Location(*point(0, -40, 0).get()); }},
        {3, [](IXrCameraWrapper* w) { return w->put_Target(*point(0, 5, 0).get()); }},
        {6, [](IXrCameraWrapper* w) { return w->put_FrameHeight(2.0); }},
        {8, [](IXrCameraWrapper* w) { return w->put_RollAngle(0.5); }},
        {9, [](IXrCameraWrapper* w) { return w->put_IsPlotable(VARIANT_TRUE); }},
        {11, [](IXrCameraWrapper* w) { return w->put_BackPlane(1.0); }},
        {12, [](IXrCameraWrapper* w) { return w->put_Clipping(com::make_bstr(text(5054)).get()); }},
    };
    int n = 0;
    for (const row& r : rows) {
        SCOPED_TRACE(r.id);
        ASSERT_EQ(S_OK, r.write(held.get()));
        // The increment belongs to this check and the next one reuses n, so their order matters.
        // After the third row both counts must be 3: exactly one notice of each kind for a write,
        // not merely at least one.
        EXPECT_EQ(++n, sink.changed);
        EXPECT_EQ(n, sink.modified);
        EXPECT_EQ(r.id, sink.last_dispid);
    }
}

// The drawing reports a change of the view record, not of the camera: the wrapper tells its
// sinks itself.
TEST_F(CameraWrapperTest, CameraInADrawingTellsItsSinksOfAWrite) {
    camera_sink sink;
    sink.advise(camera.get());
    ASSERT_EQ(S_OK, camera->put_LensLength(70.0));
    EXPECT_EQ(1, sink.changed);
    EXPECT_EQ(1, sink.modified);
    EXPECT_EQ(4, sink.last_dispid);
    // The put still answers S_OK, as for a held camera; only the unchanged count tells that the
    // value was ignored.
    ASSERT_EQ(S_OK, camera->put_LensLength(-1.0));
    EXPECT_EQ(1, sink.changed) << "a refused value is no change";
}

// The record stores the target and a direction from the target to the eye, not the eye itself.
// Each put must therefore rework the direction so that the other point stays where it is.
TEST_F(CameraWrapperTest, LocationIsAlwaysTargetPlusDirection) {
    com::unique_variant at;
    ASSERT_EQ(S_OK, camera->get_Location(at.put()));
    XrGePoint3d eye = point_of(*at.get());
    EXPECT_NEAR(-100, eye.y, 1e-9);
    // With the eye at (0, -100, 0) and the target moved to (10, 0, 0), the direction has to become
    // (-10, -100, 0). If only the target were written, the eye would shift to x = 10.
    ASSERT_EQ(S_OK, camera->put_Target(*point(10, 0, 0).get()));
    // The lens is changed as well, to show that it has no part in where the eye is.
    ASSERT_EQ(S_OK, camera->put_LensLength(24.0));
    auto v = view_of(cameraId);
    ASSERT_EQ(S_OK, camera->get_Location(at.put()));
    eye = point_of(*at.get());
    XrGePoint3d expected = v.target + v.direction;
    EXPECT_NEAR(expected.x, eye.x, 1e-9);
    EXPECT_NEAR(expected.y, eye.y, 1e-9);
    EXPECT_NEAR(expected.z, eye.z, 1e-9);
    EXPECT_NEAR(0, eye.x, 1e-9) << "the eye stayed where it was";

    // Now the eye moves and the target must hold: the direction becomes (0, -30, 5), and the
    // target read back below still has x = 10.
    ASSERT_EQ(S_OK, camera->put_Location(*point(10, -30, 5).get()));
    ASSERT_EQ(S_OK, camera->get_Location(at.put()));
    eye = point_of(*at.get());
    EXPECT_NEAR(10, eye.x, 1e-9);
    EXPECT_NEAR(-30, eye.y, 1e-9);
    EXPECT_NEAR(5, eye.z, 1e-9);
    com::unique_variant target;
    ASSERT_EQ(S_OK, camera->get_Target(target.put()));
    EXPECT_NEAR(10, point_of(*target.get()).x, 1e-9);

    com::unique_variant not_a_point;
    // Only the type matters: a variant marked as a single integer can't carry a point. The checks
    // ask for failure of some kind and don't fix which code is answered.
    V_VT(not_a_point.put()) = VT_I4;
    EXPECT_TRUE(FAILED(camera->put_Location(*not_a_point.get())));
    EXPECT_TRUE(FAILED(camera->put_Target(*point(NAN, 0, 0).get())));
    EXPECT_NEAR(10, view_of(cameraId).target.x, 1e-9) << "unchanged";
}

TEST_F(CameraWrapperTest, ClippingTextsSetTheThreeFlags) {
    // The text is the number of a string resource, so the test follows whatever wording is loaded.
    // The flags are the three that the record must hold after that text is put.
    struct row {
        unsigned text;
        bool front, at_eye, back;
    };
    // The order makes each step prove something: 5054 flips all three flags that 5053 left, 5055
    // turns all of them on, and 5052 must then clear them all, which it could not show on a fresh
    // view.
    const row rows[] = {
        {5053, true, true, false},
        {5054, false, false, true},
        {5055, true, true, true},
        {5052, false, false, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.text);
        ASSERT_EQ(S_OK, camera->put_Clipping(com::make_bstr(text(r.text)).get()));
        auto v = view_of(cameraId);
        EXPECT_EQ(r.front, v.front_on);
        EXPECT_EQ(r.at_eye, v.front_at_eye);
        EXPECT_EQ(r.back, v.back_on);
        com::unique_bstr read;
        ASSERT_EQ(S_OK, camera->get_Clipping(read.put()));
        // The getter has to work the text out from the flags, so each of these combinations must
        // lead back to the text that set it.
        EXPECT_EQ(text(r.text), str(read.get()));
    }
}

TEST_F(CameraWrapperTest, ClippingTextOfAnotherCaseOrUnknownFailsWithoutChange) {
    auto held = held_camera();
    camera_sink sink;
    sink.advise(held.get());
    std::wstring upper = text(5053);
    // Two guards on the test's own data: an empty text would mean that the resource did not load,
    // and a text that upper-casing leaves alone would make the bad value a good one.
    ASSERT_FALSE(upper.empty());
    for (auto& c : upper) c = towupper(c);
    ASSERT_NE(upper, text(5053));
    // The empty text is refused like any unknown one; it is not taken as a way to turn clipping
    // off.
    for (const std::wstring& bad : {upper, std::wstring(L"Sideways"), std::wstring()}) {
        EXPECT_EQ(E_FAIL, held->put_Clipping(com::make_bstr(bad).get()));
    }
    EXPECT_EQ(0, sink.changed);
    com::unique_bstr read;
    ASSERT_EQ(S_OK, held->get_Clipping(read.put()));
    // 5052 is the text for all flags off, which is how a held camera starts, so none of the three
    // attempts changed it.
    EXPECT_EQ(text(5052), str(read.get()));
}

TEST_F(CameraWrapperTest, NamePlottableAndPlotFlagReadAsTheRecordHasThem) {
    com::unique_bstr name;
    ASSERT_EQ(S_OK, camera->get_Name(name.put()));
    EXPECT_EQ(L"Cam1", str(name.get()));
    ASSERT_EQ(S_OK, camera->put_Name(com::make_bstr(L"Hall").get()));
    EXPECT_EQ(L"Hall", view_of(cameraId).name);
    add_camera(L"Taken", {0, 0, 10}, {0, 0, 0});
    // The taken name differs only in case from the one asked for, and the refusal must leave the
    // earlier name in the record.
    EXPECT_EQ(E_FAIL, camera->put_Name(com::make_bstr(L"taken").get())) << "names are unique without case";
    EXPECT_EQ(L"Hall", view_of(cameraId).name);

    // 7 is neither VARIANT_TRUE nor VARIANT_FALSE, so the getter must have written the answer
    // itself.
    VARIANT_BOOL plot = 7;
    ASSERT_EQ(S_OK, camera->get_IsPlotable(&plot));
    EXPECT_EQ(VARIANT_FALSE, plot);
    ASSERT_EQ(S_OK, camera->put_IsPlotable(1));  // any non-zero value
    ASSERT_EQ(S_OK, camera->get_IsPlotable(&plot));
    // VARIANT_TRUE is -1. The 1 that was put is kept as a plain flag in the record and comes back
    // in the proper form, not as the number given.
    EXPECT_EQ(-1, plot);
    EXPECT_TRUE(view_of(cameraId).plottable);
}

// Another holder of the record open for write: neither read nor write can open it.
TEST_F(CameraWrapperTest, UnopenableViewRecordFailsWithClearedOutputsAndNoNotice) {
    auto held = held_camera();
    auto base2 = held.query<IVeloBaseObject2>(IID_IVeloBaseObject2);
    XrDbObject* obj = nullptr;
    // The camera is taken out of the wrapper just to learn the id of its view record, and is put
    // back before the record is opened, so that the calls below meet a wrapper that holds its
    // camera as usual.
    ASSERT_EQ(S_OK, base2->GetObject(obj));
    XrDbObjectId view = static_cast<XrDbCamera*>(obj)->view();
    ASSERT_EQ(S_OK, base2->SetObject(obj));
    camera_sink sink;
    sink.advise(held.get());
    {
        // Holds the record open for write until the end of this block. The reads after the block
        // work only because it has been closed by then.
        XrDbObjectPointer<XrDbViewTableRecord> busy(view, XrDb::kForWrite);
        ASSERT_TRUE(busy);
        // Each output starts with a value that the getter must replace even though it fails: 7
        // becomes 0, the pointer null, the flag false and the variant empty. A client that ignores
        // the error then finds no stale value or bad pointer.
        double lens = 7;
        EXPECT_EQ(E_FAIL, held->get_LensLength(&lens));
        EXPECT_EQ(0.0, lens);
        BSTR name = reinterpret_cast<BSTR>(1);
        EXPECT_EQ(E_FAIL, held->get_Name(&name));
        EXPECT_EQ(nullptr, name);
        VARIANT_BOOL plot = 7;
        EXPECT_EQ(E_FAIL, held->get_IsPlotable(&plot));
        EXPECT_EQ(VARIANT_FALSE, plot);
        VARIANT at;
        // The type alone is set, as a marker; an integer owns nothing, so overwriting it leaks
        // nothing.
        V_VT(&at) = VT_I4;
        EXPECT_EQ(E_FAIL, held->get_Location(&at));
        EXPECT_EQ(VT_EMPTY, V_VT(&at));
        EXPECT_EQ(E_FAIL, held->put_LensLength(80.0));
        EXPECT_EQ(E_FAIL, held->put_Clipping(com::make_bstr(text(5054)).get()));
    }
    EXPECT_EQ(0, sink.changed);
    EXPECT_EQ(0, sink.modified);
    double lens = 0;
    ASSERT_EQ(S_OK, held->get_LensLength(&lens));
    // Still the default, so the put of 80 inside the block was dropped and not kept for later.
    EXPECT_EQ(50.0, lens);
}

TEST_F(CameraWrapperTest, RefusedDocumentLockRefusesWritesButNotReads) {
    doc->setLockRefused(true);
    EXPECT_EQ(E_ACCESSDENIED, camera->put_LensLength(70.0));
    EXPECT_EQ(E_ACCESSDENIED, camera->put_Name(com::make_bstr(L"Other").get()));
    // A read has to work without the document lock. The 50 it gives also shows that the refused
    // put of 70 wrote nothing.
    double lens = 0;
    EXPECT_EQ(S_OK, camera->get_LensLength(&lens));
    EXPECT_EQ(50.0, lens);
    doc->setLockRefused(false);
    // The same put passes once the lock is given, so the lock was the only reason for the refusal.
    EXPECT_EQ(S_OK, camera->put_LensLength(70.0));
}

// GetErrorInfo hands over the thread's error object and clears it, so this can be asked once for
// each failure. The marker text tells a missing error object from one with an empty description.
std::wstring error_description() {
    com::com_ptr<IErrorInfo> info;
    if (GetErrorInfo(0, info.put()) != S_OK || !info) return L"<none>";
    com::unique_bstr text;
    info->GetDescription(text.put());
    return text.get() ? text.get() : L"";
}

// Takes the error object away just as error_description does, so only one of the two can be used
// after a failing call. GUID_NULL means that there was none.
GUID error_guid() {
    com::com_ptr<IErrorInfo> info;
    GUID guid = GUID_NULL;
    if (GetErrorInfo(0, info.put()) == S_OK && info) info->GetGUID(&guid);
    return guid;
}

// The database member answers for the bound camera's drawing; a camera in no drawing refuses
// both members, and a drawing with no automation document the document, with error info of
// the camera's interface.
TEST_F(CameraWrapperTest, DatabaseAndDocumentNeedABoundCamera) {
    auto held = held_camera();
    IDispatch* out = nullptr;
    // The macro builds 0x800A007C here: the error bit, facility 10 and code 124.
    EXPECT_EQ(MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, 124), held->get_Database(&out));
    // Asked straight after the failing call, because the next call may replace the error object.
    // Reading it also clears it, so the check after get_Document can't pass on what this call
    // left.
    EXPECT_EQ(IID_IXrCameraWrapper, error_guid());
    EXPECT_EQ(MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, 124), held->get_Document(&out));
    EXPECT_EQ(IID_IXrCameraWrapper, error_guid());
    EXPECT_EQ(nullptr, out);

    com::com_ptr<IDispatch> database;
    ASSERT_EQ(S_OK, camera->get_Database(database.put()));
    com::com_ptr<IDispatch> again;
    ASSERT_EQ(S_OK, database->QueryInterface(IID_IVeloDatabase_, again.put_void()));
    EXPECT_EQ(database.get(), again.get());
    // A camera in a drawing gets past the first refusal, so the code is another one, 330, while
    // the error info still names the camera's interface.
    EXPECT_EQ(MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, 330), camera->get_Document(&out));
    EXPECT_EQ(IID_IXrCameraWrapper, error_guid());
    EXPECT_EQ(nullptr, out);
}

TEST_F(CameraWrapperTest, NewCameraIsAddedWithItsViewAndTheWrapperRebinds) {
    auto held = held_camera();
    // 35 differs from the default of 50, so finding it in the drawing later proves that the held
    // view was carried over and not replaced by a new one.
    ASSERT_EQ(S_OK, held->put_LensLength(35.0));
    auto base2 = held.query<IVeloBaseObject2>(IID_IVeloBaseObject2);
    XrDbObjectId id;
    ASSERT_EQ(S_OK, base2->AddToDb(id, doc->database()->modelSpaceId()));
    ASSERT_FALSE(id.isNull());
    XrDbObjectId bound;
    EXPECT_EQ(S_OK, held.query<IVeloBaseObject>(IID_IVeloBaseObject)->GetObjectId(&bound));
    // The wrapper must now answer for the camera in the drawing; its reads and writes from here on
    // go to that one.
    EXPECT_EQ(id, bound);
    auto v = view_of(id);
    EXPECT_EQ(35.0, v.lens) << "the held view went into the drawing";
    // A search backwards from position 0 can match only at the start, so this asks whether the
    // name begins with Camera. What follows is left open.
    EXPECT_EQ(0u, v.name.rfind(L"Camera", 0)) << v.name;
    com::unique_bstr name;
    ASSERT_EQ(S_OK, held->get_Name(name.put()));
    EXPECT_EQ(v.name, str(name.get()));
}

TEST_F(CameraWrapperTest, CreateAndAddFailuresReportTheCameraTexts) {
    com::com_ptr<IXrCameraWrapper> w;
    // Made directly and not through held_camera, because the wrapper must hold no camera yet:
    // CreateObject is the call under test.
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_XrCameraWrapper, nullptr, CLSCTX_INPROC_SERVER, IID_IXrCameraWrapper,
                                     w.put_void()));
    auto base2 = w.query<IVeloBaseObject2>(IID_IVeloBaseObject2);
    // Makes the next allocation fail, and only for this one call. The failure is turned off before
    // the description is fetched and compared, since that needs memory too.
    xrHeapFailAfter(0);
    EXPECT_EQ(E_FAIL, base2->CreateObject(doc->database()->modelSpaceId()));
    xrHeapFailAfter(-1);
    EXPECT_EQ(text(5226), error_description());

    // The same wrapper must be usable after the failed attempt, and it needs a camera for the
    // AddToDb failure below.
    ASSERT_EQ(S_OK, base2->CreateObject(doc->database()->modelSpaceId()));
    XrDbObjectId id;
    EXPECT_EQ(E_FAIL, base2->AddToDb(id, cameraId)) << "a camera is no block";
    EXPECT_EQ(text(5227), error_description());
    VARIANT_BOOL exists = VARIANT_FALSE;
    EXPECT_EQ(S_OK, base2->ObjectExists(&exists));
    EXPECT_EQ(VARIANT_TRUE, exists) << "still holding its camera";
}

TEST_F(CameraWrapperTest, RefusedLockAddsNoCamera) {
    auto held = held_camera();
    auto base2 = held.query<IVeloBaseObject2>(IID_IVeloBaseObject2);
    doc->setLockRefused(true);
    XrDbObjectId id;
    // A refusal has to leave nothing half done: no id given out, the wrapper bound to nothing and
    // its camera still held. That is why the same AddToDb can simply be repeated at the end.
    EXPECT_EQ(E_ACCESSDENIED, base2->AddToDb(id, doc->database()->modelSpaceId()));
    doc->setLockRefused(false);
    EXPECT_TRUE(id.isNull());
    XrDbObjectId bound;
    EXPECT_EQ(S_OK, held.query<IVeloBaseObject>(IID_IVeloBaseObject)->GetObjectId(&bound));
    EXPECT_TRUE(bound.isNull());
    VARIANT_BOOL exists = VARIANT_FALSE;
    EXPECT_EQ(S_OK, base2->ObjectExists(&exists));
    EXPECT_EQ(VARIANT_TRUE, exists);
    EXPECT_EQ(S_OK, base2->AddToDb(id, doc->database()->modelSpaceId())) << "once the lock is given";
}

}  // namespace
