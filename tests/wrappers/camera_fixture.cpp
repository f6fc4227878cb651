/*
 * Sets up a drawing with one camera and its automation wrapper, makes further cameras on request,
 * and reads their state back from the database. The settings go into the view record that a camera
 * points to, and view_of opens that same record again, so a test can compare what a wrapper did
 * with what is stored. Records are held open only inside the function that needs them. A sink
 * object counts the notifications a wrapper sends once it has been connected.
 */
#include "camera_fixture.h"

#include "wrapper_values.h"

#include "db/cameras/XrDbImpCamera.h"
#include "rx/XrRxResourceInstance.h"
#include "rx/XrString.h"

STDMETHODIMP camera_sink::QueryInterface(REFIID iid, void** out) {
    // The sink inherits IUnknown twice. COM takes the IUnknown pointer as an object's identity, so
    // a query for it has to give the same branch each time, here the IPropertyNotifySink one.
    if (iid == IID_IUnknown || iid == IID_IPropertyNotifySink) *out = static_cast<IPropertyNotifySink*>(this);
    else if (iid == IID_IVeloObjectEvents) *out = static_cast<IVeloObjectEvents*>(this);
    else return *out = nullptr, E_NOINTERFACE;
    AddRef();
    return S_OK;
}

void camera_sink::advise(IUnknown* wrapper) {
    com::com_ptr<IConnectionPointContainer> container;
    ASSERT_EQ(S_OK, wrapper->QueryInterface(IID_IConnectionPointContainer, container.put_void()));
    for (const IID* iid : {&IID_IVeloObjectEvents, &IID_IPropertyNotifySink}) {
        com::com_ptr<IConnectionPoint> point;
        ASSERT_EQ(S_OK, container->FindConnectionPoint(*iid, point.put()));
        DWORD cookie = 0;
        IUnknown* self = *iid == IID_IVeloObjectEvents ? static_cast<IUnknown*>(static_cast<IVeloObjectEvents*>(this))
                                                       : static_cast<IUnknown*>(static_cast<IPropertyNotifySink*>(this));
        ASSERT_EQ(S_OK, point->Advise(self, &cookie));
    }
}

void CameraWrapperTest::SetUp() {
    testing_support::the_module();
    doc = xrDocManager()->newDocument(L"Cameras");
    ASSERT_TRUE(doc);
    cameraId = add_camera(L"Cam1", {0, -100, 0}, {0, 0, 0});
    camera = wrapper_of(cameraId);
    ASSERT_TRUE(camera);
}

void CameraWrapperTest::TearDown() {
    // The wrapper goes first, while the drawing it refers to is still open.
    camera = nullptr;
    xrDocManager()->closeDocument(doc);
}

XrDbObjectId CameraWrapperTest::add_camera(const wchar_t* name, XrGePoint3d eye, XrGePoint3d target, bool perspective) {
    auto* c = new XrDbCamera;
    c->setDatabaseDefaults(doc->database());
    {
        XrDbObjectPointer<XrDbViewTableRecord> view(c->view(), XrDb::kForWrite);
        EXPECT_TRUE(view);
        view->setName(name);
        view->setTarget(target);
        // The direction runs from the target back to the eye, so the eye is target plus direction.
        // A camera at (0, 0, 50) looking at the origin gets (0, 0, 50).
        view->setViewDirection(eye - target);
        view->setPerspectiveEnabled(perspective);
    }
    XrDbObjectId id;
    XrDbObjectPointer<XrDbBlockTableRecord> space(doc->database()->modelSpaceId(), XrDb::kForWrite);
    EXPECT_EQ(Xr::eOk, XrDbImpCamera::appendCamera(c, space.get(), &id));
    // The new camera is still open after the append, so it is closed before its id is handed out
    // for others to open.
    c->close();
    return id;
}

com::com_ptr<IXrCameraWrapper> CameraWrapperTest::wrapper_of(XrDbObjectId id) {
    com::com_ptr<IDispatch> disp;
    EXPECT_EQ(S_OK, XrAxGetObjectFromId(id, nullptr, disp.put()));
    return disp ? disp.try_query<IXrCameraWrapper>(IID_IXrCameraWrapper) : com::com_ptr<IXrCameraWrapper>();
}

com::com_ptr<IXrCameraWrapper> CameraWrapperTest::held_camera() {
    com::com_ptr<IXrCameraWrapper> w;
    EXPECT_EQ(S_OK, CoCreateInstance(CLSID_XrCameraWrapper, nullptr, CLSCTX_INPROC_SERVER, IID_IXrCameraWrapper,
                                     w.put_void()));
    if (!w) return w;
    auto base2 = w.query<IVeloBaseObject2>(IID_IVeloBaseObject2);
    EXPECT_EQ(S_OK, base2->CreateObject(doc->database()->modelSpaceId()));
    return w;
}

CameraWrapperTest::view_state CameraWrapperTest::view_of(XrDbObjectId id) {
    view_state s;
    XrDbObjectPointer<XrDbCamera> c(id, XrDb::kForRead);
    EXPECT_TRUE(c);
    // A function with a return value cannot use ASSERT, so a failed open is recorded by EXPECT and
    // the default state is returned instead of reading on.
    if (!c) return s;
    XrDbObjectPointer<XrDbViewTableRecord> r(c->view(), XrDb::kForRead);
    EXPECT_TRUE(r);
    if (!r) return s;
    s.name = r->getName();
    s.target = r->target();
    s.direction = r->viewDirection();
    s.lens = r->lensLength();
    s.height = r->height();
    s.width = r->width();
    s.twist = r->viewTwist();
    s.front = r->frontClipDistance();
    s.back = r->backClipDistance();
    s.plottable = r->isCameraPlottable();
    s.front_on = r->frontClipEnabled();
    s.back_on = r->backClipEnabled();
    s.front_at_eye = r->frontClipAtEye();
    return s;
}

std::wstring CameraWrapperTest::text(unsigned id) { return wrapper_values::text(id); }
com::unique_variant CameraWrapperTest::point(double x, double y, double z) { return wrapper_values::point(x, y, z); }
XrGePoint3d CameraWrapperTest::point_of(const VARIANT& v) { return wrapper_values::point_of(v); }
