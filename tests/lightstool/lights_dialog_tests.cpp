// The photometric dialogs over a selected lights tool, through its scratch light.
#include "db/lights/XrDbLight.h"
#include "ed/XrEdUser.h"
#include "lights_fixture.h"
#include "module_under_test.h"
#include "opm/XrOpmInterfaces.h"

namespace {

class LightsToolDialogTest : public LightsToolTest {
protected:
    // Makes the dialog through the module's class factory, hands it the fixture's tool as its one
    // selected object and returns what DoModal answers. If the factory or the dialog can't be made
    // it returns E_UNEXPECTED, so a test that asserts S_OK stops there instead of calling through
    // a null pointer.
    HRESULT run_dialog(REFCLSID clsid) {
        com::com_ptr<IClassFactory> factory;
        EXPECT_EQ(S_OK, testing_support::the_module().get_class_object(clsid, IID_IClassFactory, factory.put_void()));
        com::com_ptr<IOPMPropertyDialog2> dialog;
        if (!factory || FAILED(factory->CreateInstance(nullptr, IID_IOPMPropertyDialog2, dialog.put_void())))
            return E_UNEXPECTED;
        com::unique_variant objects;
        SAFEARRAY* sa = SafeArrayCreateVector(VT_UNKNOWN, 0, 1);
        LONG i = 0;
        // For VT_UNKNOWN the interface pointer itself is passed, not its address, and the array
        // takes its own reference, so the fixture's tool pointer keeps the one it has.
        SafeArrayPutElement(sa, &i, static_cast<IUnknown*>(tool.get()));
        V_VT(objects.get()) = VT_ARRAY | VT_UNKNOWN;
        V_ARRAY(objects.get()) = sa;
        BSTR text = SysAllocString(L"");
        const HRESULT hr = dialog->DoModal(&text, *objects.get());
        SysFreeString(text);
        return hr;
    }
};

TEST_F(LightsToolDialogTest, TheScratchLightCarriesTheToolsPhotometry) {
    tool->put_LightType(3);
    tool->put_HotSpot(0.5);
    tool->put_FallOff(0.75);
    // The lamp value goes in as a method and a number together; the light's physicalIntensity and
    // physicalIntensityMethod below read back both halves, 900 and 1.
    put_lamp_intensity(1, 900);
    XrDbObjectId id;
    ASSERT_EQ(S_OK, tool.try_query<ILightsToolObject>(IID_ILightsToolObject)->GetPreviewLight(&id));
    XrDbObjectPointer<XrDbLight> light(id, XrDb::kForRead);
    ASSERT_TRUE(light);
    EXPECT_EQ(3, light->lightType());
    EXPECT_EQ(0.75, light->falloff());
    EXPECT_EQ(900, light->physicalIntensity());
    EXPECT_EQ(1, light->physicalIntensityMethod());
    EXPECT_TRUE(doc->database()->objectsOfClass(XrDbLight::desc()).empty());  // no drawing holds it

    XrDbObjectId again;
    tool.try_query<ILightsToolObject>(IID_ILightsToolObject)->GetPreviewLight(&again);
    EXPECT_EQ(id.handle(), again.handle());  // one scratch light per drawing
    EXPECT_EQ(E_POINTER, tool.try_query<ILightsToolObject>(IID_ILightsToolObject)->GetPreviewLight(nullptr));
}

TEST_F(LightsToolDialogTest, TheIntensityDialogEditsASelectedTool) {
    set_lighting_units(2);
    tool->put_LightType(2);
    // Set to a known value so that the last settings check can show the dialog changed the lamp
    // intensity and left this plain intensity at 1.
    tool->put_Intensity(1);
    // The answers are queued before the dialog runs, because DoModal doesn't return until it is
    // done with them. The last three turn up in the settings in order: 2 as the method, 640 as the
    // lamp intensity, 3 as the distance.
    xruser::push(XrEdAnswer::Values({L"", L"2", L"640", L"3"}));
    ASSERT_EQ(S_OK, run_dialog(CLSID_IntensityPropertyDialog));
    const lights_tool_settings& s = object().settings();
    EXPECT_EQ(2, s.intensity_method);
    EXPECT_EQ(640, s.lamp_intensity);
    EXPECT_EQ(3, s.illuminance_distance);
    EXPECT_EQ(1, s.intensity);
    // No undo group for a tool.
    EXPECT_TRUE(doc->database()->undoController()->actions().empty());
}

TEST_F(LightsToolDialogTest, TheLampColorDialogEditsASelectedTool) {
    set_lighting_units(2);
    tool->put_LightType(2);
    // The first two answers are the ones checked: 0 becomes the lamp colour type and 6500 the
    // kelvin value.
    xruser::push(XrEdAnswer::Values({L"0", L"6500", L"", L""}));
    ASSERT_EQ(S_OK, run_dialog(CLSID_LampColorPropertyDialog));
    EXPECT_EQ(0, object().settings().lamp_color_type);
    EXPECT_EQ(6500, object().settings().kelvin);
}

}  // namespace
