// A drawing with a camera and its wrapper, reached the way the host reaches it (the automation
// lookup reads the wrapper class from the ActiveXCLSID table), and wrappers of new cameras that
// are in no drawing yet.
#pragma once
#include <gtest/gtest.h>
#include <ocidl.h>

#include <string>

#include "VodozEZI.h"
#include "ax/VeloBaseObject.h"
#include "ax/XrAxAutomation.h"
#include "com/com_ptr.h"
#include "com/owners.h"
#include "db/cameras/XrDbCamera.h"
#include "db/cameras/XrDbViewTableRecord.h"
#include "db/database/XrDbDatabase.h"
#include "ed/XrApDocument.h"
#include "module_under_test.h"

// Counts what a wrapper tells its sinks.
class camera_sink final : public IPropertyNotifySink, public IVeloObjectEvents {
public:
    int changed = 0, modified = 0;
    DISPID last_dispid = 0;
    STDMETHOD(QueryInterface)(REFIID iid, void** out) override;
    STDMETHOD_(ULONG, AddRef)() override { return ++refs; }
    STDMETHOD_(ULONG, Release)() override { return --refs; }
    STDMETHOD(OnChanged)(DISPID id) override { return ++changed, last_dispid = id, S_OK; }
    STDMETHOD(OnRequestEdit)(DISPID) override { return S_OK; }
    STDMETHOD(Modified)(IVeloObject*) override { return ++modified, S_OK; }
    ULONG refs = 1;
    // Connects to both connection points of `wrapper`.
    void advise(IUnknown* wrapper);
};

class CameraWrapperTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A camera appended with its view to model space: eye at `eye`, looking at `target`.
    XrDbObjectId add_camera(const wchar_t* name, XrGePoint3d eye, XrGePoint3d target, bool perspective = true);
    com::com_ptr<IXrCameraWrapper> wrapper_of(XrDbObjectId id);
    // A wrapper of a new camera that is in no drawing.
    com::com_ptr<IXrCameraWrapper> held_camera();
    // What the camera's view record holds, read directly.
    struct view_state {
        std::wstring name;
        XrGePoint3d target;
        XrGeVector3d direction;
        double lens = 0, height = 0, width = 0, twist = 0, front = 0, back = 0;
        bool plottable = false, front_on = false, back_on = false, front_at_eye = false;
    };
    view_state view_of(XrDbObjectId camera);
    template <class F>
    void change_view(XrDbObjectId camera, F&& f) {
        XrDbObjectPointer<XrDbCamera> c(camera, XrDb::kForRead);
        ASSERT_TRUE(c);
        XrDbObjectPointer<XrDbViewTableRecord> record(c->view(), XrDb::kForWrite);
        ASSERT_TRUE(record);
        f(*record.get());
    }
    static std::wstring text(unsigned id);  // camera resource text
    static std::wstring str(BSTR b) { return b ? std::wstring(b, SysStringLen(b)) : L"<null>"; }
    static com::unique_variant point(double x, double y, double z);
    static XrGePoint3d point_of(const VARIANT& v);

    XrApDocument* doc = nullptr;
    XrDbObjectId cameraId;
    com::com_ptr<IXrCameraWrapper> camera;
};
