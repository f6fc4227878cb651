// A drawing with lights and their wrappers, reached the way the host reaches them: the
// automation lookup reads the wrapper class from the ActiveXCLSID table and binds it.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "VodozEZI.h"
#include "ax/VeloBaseObject.h"
#include "ax/XrAxAutomation.h"
#include "com/com_ptr.h"
#include "com/owners.h"
#include "db/database/XrDbDatabase.h"
#include "db/lights/XrDbLight.h"
#include "ed/XrApDocument.h"
#include "ed/XrEdUser.h"
#include "module_under_test.h"

class LightWrapperTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A light appended to model space; `target` must differ from `position`.
    XrDbObjectId add_light(const wchar_t* name, int type, XrGePoint3d position = {0, 0, 0},
                           XrGePoint3d target = {0, 0, -10});
    com::com_ptr<ILightWrapper3> wrapper_of(XrDbObjectId id);
    // What the light holds, read directly (open for read, copy, close).
    struct light_state {
        int type = 0;
        std::wstring name;
        XrGePoint3d position, target;
        double intensity = 0, hotspot = 0, falloff = 0;
        XrGiLightAttenuation attenuation;
        XrGiShadowParameters shadow;
        int glyph = 0;
        XrCmColor color;
    };
    light_state snapshot(XrDbObjectId id);
    template <class F>
    void change(XrDbObjectId id, F&& f) {
        XrDbObjectPointer<XrDbLight> light(id, XrDb::kForWrite);
        ASSERT_TRUE(light);
        f(*light.get());
    }
    void set_lighting_units(short units);
    std::wstring text(unsigned id);  // camera resource text
    static std::wstring str(BSTR b) { return b ? std::wstring(b, SysStringLen(b)) : L"<null>"; }
    static com::unique_variant point(double x, double y, double z);
    static XrGePoint3d point_of(const VARIANT& v);

    XrApDocument* doc = nullptr;
    XrDbObjectId lightId;
    com::com_ptr<ILightWrapper3> light;
};
