/*
 * Gives each test a new drawing with one spotlight, plus the automation wrapper bound to it. SetUp
 * loads the module before it asks for a wrapper, then makes the document, the light and the
 * wrapper in that order. Tests change the light through one side and compare through the other,
 * with snapshot reading the database object directly.
 */
#include "light_fixture.h"

#include "wrapper_values.h"

#include "ax/XrAxAutomation.h"
#include "rx/XrRxResourceInstance.h"
#include "rx/XrString.h"

void LightWrapperTest::SetUp() {
    testing_support::the_module();
    xruser::clearLog();
    xruser::clearAnswers();
    doc = xrDocManager()->newDocument(L"Lights");
    ASSERT_TRUE(doc);
    set_lighting_units(0);
    lightId = add_light(L"Spot1", XrDbLight::kSpotLight, {0, 0, 10}, {0, 0, 0});
    light = wrapper_of(lightId);
    // A fatal failure here skips the test body, so tests may use light without checking it;
    // TearDown still runs.
    ASSERT_TRUE(light);
}

void LightWrapperTest::TearDown() {
    // The wrapper is released before the document that holds its light is closed.
    light = nullptr;
    xrDocManager()->closeDocument(doc);
    xruser::clearAnswers();
}

XrDbObjectId LightWrapperTest::add_light(const wchar_t* name, int type, XrGePoint3d position, XrGePoint3d target) {
    auto* l = new XrDbLight;
    l->setDatabaseDefaults(doc->database());
    l->setLightType(type);
    l->setName(name);
    l->setPosition(position);
    l->setTargetLocation(target);
    XrDbObjectId id;
    XrDbObjectPointer<XrDbBlockTableRecord> space(doc->database()->modelSpaceId(), XrDb::kForWrite);
    // EXPECT rather than ASSERT, because a fatal assertion cannot return from a function with a
    // result.
    EXPECT_EQ(Xr::eOk, space->appendXrDbEntity(id, l));
    // Ends the write access the new light still has, so that wrapper_of, snapshot and change can
    // open it by its ID.
    l->close();
    return id;
}

com::com_ptr<ILightWrapper3> LightWrapperTest::wrapper_of(XrDbObjectId id) {
    com::com_ptr<IDispatch> disp;
    EXPECT_EQ(S_OK, XrAxGetObjectFromId(id, nullptr, disp.put()));
    return disp ? disp.try_query<ILightWrapper3>(IID_ILightWrapper3) : com::com_ptr<ILightWrapper3>();
}

LightWrapperTest::light_state LightWrapperTest::snapshot(XrDbObjectId id) {
    XrDbObjectPointer<XrDbLight> l(id, XrDb::kForRead);
    EXPECT_TRUE(l);
    light_state s;
    // When the open fails the test is already marked as failed, and the caller gets the default
    // values.
    if (!l) return s;
    s.type = l->lightType();
    s.name = l->name();
    s.position = l->position();
    s.target = l->targetLocation();
    s.intensity = l->intensity();
    s.hotspot = l->hotspot();
    s.falloff = l->falloff();
    s.attenuation = l->lightAttenuation();
    s.shadow = l->shadowParameters();
    s.glyph = l->glyphDisplay();
    s.color = l->lightColor();
    return s;
}

void LightWrapperTest::set_lighting_units(short units) {
    resbuf rb{};
    rb.restype = RTSHORT;
    rb.resval.rint = units;
    // A fatal failure leaves only this helper; SetUp carries on after it.
    ASSERT_EQ(RTNORM, xredSetVar(L"LIGHTINGUNITS", &rb));
}

std::wstring LightWrapperTest::text(unsigned id) { return wrapper_values::text(id); }
com::unique_variant LightWrapperTest::point(double x, double y, double z) { return wrapper_values::point(x, y, z); }
XrGePoint3d LightWrapperTest::point_of(const VARIANT& v) { return wrapper_values::point_of(v); }
