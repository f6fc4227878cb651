// The lights tool's automation properties: clamps, limit moves, the low bits its shadow values
// keep, and the lamp values in the light wrapper's forms.
#include "com/variant_array.h"
#include "lights_fixture.h"

namespace {

// Builds the three-part lamp colour value: kind 0 for a temperature, the kelvin as a double, and a
// packed colour. The order and the variant types are those that put_LampColor is given here.
com::unique_variant temperature(double kelvin) {
    VARIANT kind, value;
    V_VT(&kind) = VT_I4;
    V_I4(&kind) = 0;
    V_VT(&value) = VT_R8;
    V_R8(&value) = kelvin;
    com::variant_array items(3);
    items.set(0, kind);
    items.set(1, value);
    VARIANT rgb;
    V_VT(&rgb) = VT_UI4;
    V_UI4(&rgb) = 0x00FF8000;
    items.set(2, rgb);
    com::unique_variant v;
    items.detach_to(v.put());
    return v;
}

TEST_F(LightsToolTest, ConeAnglesAreClampedAndKeepTheHotspotInsideTheFalloff) {
    double hotspot = 0, falloff = 0;
    // The upper bound is 160 degrees in radians, about 2.7925, so 3.0 (some 172 degrees) is cut
    // back. The falloff must not be smaller than the hotspot and is raised to the same value.
    ASSERT_EQ(S_OK, tool->put_HotSpot(3.0));
    tool->get_HotSpot(&hotspot);
    tool->get_FallOff(&falloff);
    EXPECT_EQ(2.792526803190927, hotspot);
    EXPECT_EQ(2.792526803190927, falloff);  // raised with the hotspot

    ASSERT_EQ(S_OK, tool->put_FallOff(0.5));
    tool->get_HotSpot(&hotspot);
    tool->get_FallOff(&falloff);
    EXPECT_EQ(0.5, falloff);
    EXPECT_EQ(0.5, hotspot);  // lowered with the falloff

    // Negative angles are raised to zero and still answer S_OK.
    ASSERT_EQ(S_OK, tool->put_HotSpot(-1.0));
    tool->get_HotSpot(&hotspot);
    EXPECT_EQ(0.0, hotspot);
}

TEST_F(LightsToolTest, LimitsMoveEachOtherApart) {
    double start = 0, end = 0;
    // The end is set first and the start brought to 0, so the case begins from known limits. A
    // start of 5 is still below 5.5, yet the end moves to 6, one above the start.
    tool->put_EndLimit(5.5);
    tool->put_StartLimit(0);
    ASSERT_EQ(S_OK, tool->put_StartLimit(5));
    tool->get_StartLimit(&start);
    tool->get_EndLimit(&end);
    EXPECT_EQ(5, start);
    EXPECT_EQ(6, end);

    tool->put_EndLimit(10);
    tool->put_StartLimit(2);
    // An end of 0.5 lies below the start of 2. One unit lower would be -0.5, so the start stops at
    // 0 and the gap is only 0.5.
    ASSERT_EQ(S_OK, tool->put_EndLimit(0.5));
    tool->get_StartLimit(&start);
    tool->get_EndLimit(&end);
    EXPECT_EQ(0, start);
    EXPECT_EQ(0.5, end);
}

TEST_F(LightsToolTest, ShadowValuesKeepTheirLowBitsWhateverALightWouldTake) {
    // Only the low 16 bits are kept: 70000 - 65536 = 4464. Softness keeps 8 bits, so 300 - 256 =
    // 44. Neither case reports an error, and the sample count below wraps in the same way as the
    // map size.
    auto size = com::make_bstr(L"70000");
    ASSERT_EQ(S_OK, tool->put_MapSize(size.get()));
    com::unique_bstr text;
    ASSERT_EQ(S_OK, tool->get_MapSize(text.put()));
    EXPECT_EQ(L"4464", tooltest::text(text.get()));

    int softness = 0;
    ASSERT_EQ(S_OK, tool->put_Softness(300));
    tool->get_Softness(&softness);
    EXPECT_EQ(44, softness);
    tool->put_Softness(0);
    tool->get_Softness(&softness);
    EXPECT_EQ(0, softness);

    long samples = 0;
    ASSERT_EQ(S_OK, tool->put_ShadowSamples(65535));
    tool->get_ShadowSamples(&samples);
    EXPECT_EQ(65535, samples);
    tool->put_ShadowSamples(70000);
    tool->get_ShadowSamples(&samples);
    EXPECT_EQ(4464, samples);
}

// The tool stores raw values and leaves it to for_light to sort out what a light can use. No
// drawing or tool is needed, as the conversion works on plain values.
TEST(ToolShadowValues, ALightTakesOnlyWhatItAcceptsOfThem) {
    tool_shadow_values raw;
    raw.map_size = 4464;
    raw.softness = 0;
    raw.samples = 65535;
    raw.type = 2;
    raw.shape = 3;
    raw.radius = 0.5;
    XrGiShadowParameters base;
    // The base gets a map size of its own, so that keeping it can be told apart from taking the
    // raw 4464.
    base.setShadowMapSize(512);
    // Softness 0 and 65535 samples do not reach the light either, which ends up with 1 and 16,
    // while type, shape and radius pass through unchanged.
    const XrGiShadowParameters p = raw.for_light(base);
    EXPECT_EQ(512, p.shadowMapSize());  // refused: the light's own stays
    EXPECT_EQ(1, p.shadowMapSoftness());
    EXPECT_EQ(16, p.shadowSamples());
    EXPECT_EQ(2, p.shadowType());
    EXPECT_EQ(3, p.extendedLightShape());
    EXPECT_EQ(0.5, p.extendedLightRadius());
}

TEST_F(LightsToolTest, LampTemperatureMustLieWithinTheRange) {
    // The cases run on one tool and build on each other. Both ends of the range are accepted; 999
    // leaves the reset's 3600 in place, and 20001 leaves the 20000 set just before.
    const struct {
        double kelvin;
        HRESULT hr;
        double kept;
    } cases[] = {{999, E_FAIL, 3600}, {1000, S_OK, 1000}, {20000, S_OK, 20000}, {20001, E_FAIL, 20000}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.hr, tool->put_LampColor(*temperature(c.kelvin).get())) << c.kelvin;
        EXPECT_EQ(c.kept, object().settings().kelvin) << c.kelvin;
    }
    EXPECT_EQ(0, object().settings().lamp_color_type);
    // The packed colour comes back exactly as passed in the array's third item, not recomputed
    // from the temperature.
    EXPECT_EQ(0x00FF8000u, lights_tool_rules::packed_lamp_rgb(object().settings()));
}

TEST_F(LightsToolTest, LampIntensityTakesTheArrayOrADistanceText) {
    put_lamp_intensity(1, 800);
    EXPECT_EQ(1, object().settings().intensity_method);
    EXPECT_EQ(800, lamp_intensity());

    com::unique_variant text;
    V_VT(text.put()) = VT_BSTR;
    // Releasing the string hands it to the variant, which then frees it; the type is set first so
    // that the variant knows what it owns.
    V_BSTR(text.get()) = com::make_bstr(L"250 cd").release();
    ASSERT_EQ(S_OK, tool->put_LampIntensity(*text.get()));
    EXPECT_EQ(250, lamp_intensity());
    EXPECT_EQ(1, object().settings().intensity_method);  // a text sets the value only

    com::unique_variant other;
    V_VT(other.put()) = VT_I4;
    V_I4(other.get()) = 5;
    // A plain integer is neither the array nor a text, so it is refused and the 250 stays.
    EXPECT_EQ(E_FAIL, tool->put_LampIntensity(*other.get()));
    EXPECT_EQ(250, lamp_intensity());

    // The two null cases answer differently: the getter reports a bad pointer, the setter a
    // general failure.
    EXPECT_EQ(E_POINTER, tool->get_LampIntensity(nullptr));
    EXPECT_EQ(E_FAIL, tool->put_ResultIntensity(nullptr));
}

TEST_F(LightsToolTest, ShadowShapeByItsDisplayName) {
    auto sphere = com::make_bstr(L"Sphere");
    ASSERT_EQ(S_OK, tool->put_ShadowShape(sphere.get()));
    EXPECT_EQ(4, object().settings().shadow.shape);
    auto unknown = com::make_bstr(L"Cube");
    // An unknown name is refused and the earlier shape stays, here 4 for the sphere.
    EXPECT_EQ(E_FAIL, tool->put_ShadowShape(unknown.get()));
    EXPECT_EQ(4, object().settings().shadow.shape);
}

TEST_F(LightsToolTest, ANewToolStartsFromTheResetValues) {
    // Other tests lean on these values, such as 1500 for an intensity that was reset and 3600 for
    // a temperature that was refused, so a changed default has to be followed there too.
    const lights_tool_settings& s = object().settings();
    EXPECT_EQ(1500, s.lamp_intensity);
    EXPECT_EQ(1, s.lamp_color_type);
    EXPECT_EQ(3600, s.kelvin);
    EXPECT_TRUE(s.has_target);
    EXPECT_EQ(16, s.shadow.samples);
    EXPECT_EQ(4, s.shadow.shape);
    EXPECT_FALSE(s.photometry_loaded);
    // The tool answers its own interfaces and the scratch-light one.
    EXPECT_TRUE(tool.try_query<ILightsTool>(IID_ILightsTool));
    EXPECT_TRUE(tool.try_query<ILightsToolObject>(IID_ILightsToolObject));
    EXPECT_TRUE(tool.try_query<IVeloTool>());
}

}  // namespace
