// Values a lights tool may not keep: real puts refuse NaN, the infinities and values whose
// conversions overflow; tool data is taken all or nothing, through the same refusals, and only
// within the tool data limits. A lamp colour without its RGB element is a white lamp.
#include <cmath>
#include <limits>
#include <string>

#include "lamp_arrays.h"
#include "lights_fixture.h"
#include "common/markup_limits.h"
#include "ed/XrEdResbuf.h"
#include "tools/tool_properties.h"

namespace {

using tooltest::attribute;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A photometric tool whose values all differ from the reset's, with a web light's photometry.
const wchar_t* const kLoaded =
    L"<ToolData><Light><LightType PropertyValue='10'/><Intensity PropertyValue='0.75'/>"
    L"<HotSpot PropertyValue='0.5'/><FallOff PropertyValue='0.9'/><EndLimit PropertyValue='12'/>"
    L"<Photometry><LampIntensity Method='0'><PeakIntensity Intensity='900'/></LampIntensity>"
    L"<LampColor Method='0'><KelvinColor Temperature='5000'/><FloatRGBColor Red='1' Green='0.5' Blue='0'/>"
    L"</LampColor><PhotometricWeb><WebFile Url='missing.ies'/><WebRotation X='0.1' Y='0.2' Z='0.3'/>"
    L"</PhotometricWeb></Photometry><AreaShadow Samples='4'><Disk Radius='0.25'/></AreaShadow></Light></ToolData>";

com::unique_variant real(double d) {
    com::unique_variant v;
    V_VT(v.get()) = VT_R8;
    V_R8(v.get()) = d;
    return v;
}

using lamp_arrays::kind_and_preset;
using lamp_arrays::kind_and_value;

class LightsToolValues : public LightsToolTest {
protected:
    void SetUp() override {
        LightsToolTest::SetUp();
        set_lighting_units(2);
        ASSERT_EQ(S_OK, load(kLoaded));
    }

    HRESULT put(const wchar_t* name, const VARIANT& value) const {
        DISPID id = 0;
        LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
        EXPECT_EQ(S_OK, tool->GetIDsOfNames(IID_NULL, names, 1, 0, &id)) << name;
        return tool_invoke::put(tool.get(), {name, id, V_VT(&value)}, value);
    }

    std::wstring saved() const {
        com::unique_bstr text;
        save()->get_xml(text.put());
        return tooltest::text(text.get());
    }
};

TEST_F(LightsToolValues, RealPutsRefuseWhatIsNotFiniteOrOverflowsAndChangeNothing) {
    const struct {
        const wchar_t* name;
        com::unique_variant (*make)(double);
        double value;
    } rows[] = {
        {L"HotSpot", real, kNaN},
        {L"FallOff", real, kInf},
        {L"Intensity", real, -kInf},
        {L"StartLimit", real, kNaN},
        {L"EndLimit", real, kInf},
        {L"WebRotateX", real, 1e308},  // finite radians, infinite degrees
        {L"WebRotateY", real, kNaN},
        {L"WebRotateZ", real, -1e308},
        {L"ShadowRadius", real, kNaN},
        {L"ShadowLength", real, -kInf},
        {L"ShadowWidth", real, kInf},
        {L"IlluminanceDistance", real, kNaN},
        {L"LampIntensity", [](double d) { return kind_and_value(0, d); }, kInf},
        {L"LampIntensity", [](double d) { return kind_and_value(1, d); }, 1e308},  // no intensity text shows it
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.name << " <- " << r.value);
        const std::wstring before = saved();
        EXPECT_EQ(E_INVALIDARG, put(r.name, *r.make(r.value).get()));
        EXPECT_EQ(before, saved());
    }
    EXPECT_EQ(S_OK, put(L"WebRotateX", *real(1.0).get())) << "finite values still go in";
}

// Kept in degrees (as a dropped light leaves them), shown in radians: what a get shows, put back,
// shows the same, so that saved tool data loads as what it says (a plain conversion each way
// drifts by one bit for about one angle in thirty).
TEST_F(LightsToolValues, AnAngleShownIsAnAngleThatReadsBackAsItself) {
    int drifted = 0;
    for (int step = -500; step <= 500; ++step) {
        object().settings().web_rotation[1] = step * 0.3719;
        double shown = 0, again = 0;
        ASSERT_EQ(S_OK, tool->get_WebRotateY(&shown));
        ASSERT_EQ(S_OK, tool->put_WebRotateY(shown));
        ASSERT_EQ(S_OK, tool->get_WebRotateY(&again));
        if (shown != again) ++drifted;
    }
    EXPECT_EQ(0, drifted);
    EXPECT_EQ(S_OK, tool->put_WebRotateY(1e300)) << "radians whose degrees are finite go in";
}

// Without element 2 the value reads as 0xFFFFFFFF, whose bytes make a white lamp.
TEST_F(LightsToolValues, LampColorWithoutItsRgbMakesAWhiteLamp) {
    for (auto make : {+[] { return kind_and_value(0, 6500.0); }, +[] { return kind_and_preset(1, 3); }}) {
        ASSERT_EQ(S_OK, tool->put_LampColor(*make().get()));
        const lights_tool_settings& s = object().settings();
        EXPECT_EQ(1.0, s.lamp_rgb[0]);
        EXPECT_EQ(1.0, s.lamp_rgb[1]);
        EXPECT_EQ(1.0, s.lamp_rgb[2]);
        auto data = save();
        EXPECT_EQ(L"1", attribute(data.get(), L"Light/Photometry/LampColor/FloatRGBColor", L"Red"));
        EXPECT_EQ(L"1", attribute(data.get(), L"Light/Photometry/LampColor/FloatRGBColor", L"Blue"));
        ASSERT_EQ(S_OK, tool->put_LampColor(*kind_and_value(0, 5000).get()));
    }
}

TEST_F(LightsToolValues, RefusedToolDataChangesNothing) {
    const std::wstring digits400 = L"1" + std::wstring(399, L'0');
    const std::wstring cases[] = {
        // The area shadow fails after the general properties were read.
        L"<ToolData><Light><LightType PropertyValue='2'/><AreaShadow/></Light></ToolData>",
        L"<ToolData><Light><LightType PropertyValue='2'/><Photometry><LampIntensity Method='0'><PeakIntensity "
        L"Intensity='1e308'/></LampIntensity></Photometry></Light></ToolData>",
        L"<ToolData><Light><LightType PropertyValue='10'/><Photometry><PhotometricWeb><WebFile Url='a.ies'/>"
        L"<WebRotation X='1e308' Y='0' Z='0'/></PhotometricWeb></Photometry></Light></ToolData>",
        L"<ToolData><Light><LightType PropertyValue='10'/><Photometry><PhotometricWeb><WebFile Url='a.ies'/>"
        L"<WebRotation X='1,5' Y='0' Z='0'/></PhotometricWeb></Photometry></Light></ToolData>",
        L"<ToolData><Light><LightType PropertyValue='2'/><Photometry><LampColor Method='1'><Preset Value='0'/>"
        L"<FloatRGBColor Red='2' Green='0' Blue='0'/></LampColor></Photometry></Light></ToolData>",
        L"<ToolData><Light><LightType PropertyValue='2'/><Photometry><LampColor Method='0'><KelvinColor "
        L"Temperature='5000x'/><FloatRGBColor Red='1' Green='0' Blue='0'/></LampColor></Photometry></Light>"
        L"</ToolData>",
        L"<ToolData><Light><LightType PropertyValue='2'/><AreaShadow Samples='2'><Sphere Radius='1,5'/>"
        L"</AreaShadow></Light></ToolData>",
    };
    for (const std::wstring& xml : cases) {
        SCOPED_TRACE(xml.substr(0, 160));
        const std::wstring before = saved();
        const lights_tool_settings was = object().settings();
        EXPECT_TRUE(FAILED(load(xml.c_str())));
        EXPECT_EQ(before, saved());
        const lights_tool_settings& now = object().settings();
        EXPECT_EQ(was.light_type, now.light_type);
        EXPECT_EQ(was.intensity, now.intensity);
        EXPECT_EQ(was.lamp_intensity, now.lamp_intensity);
        EXPECT_EQ(was.web_file, now.web_file);
        EXPECT_EQ(was.photometry_loaded, now.photometry_loaded);
    }
}

// Sizes in metres that overflow in the drawing's units (inches here) fail the load, which keeps
// the tool as it was.
TEST_F(LightsToolValues, AreaShadowSizesThatOverflowInTheDrawingsUnitsAreRefused) {
    resbuf inches{};
    inches.restype = RTSHORT;
    inches.resval.rint = 1;
    ASSERT_EQ(RTNORM, xredSetVar(L"INSUNITS", &inches));
    const std::wstring before = saved();
    EXPECT_TRUE(FAILED(load(L"<ToolData><Light><LightType PropertyValue='2'/><AreaShadow Samples='2'>"
                            L"<Sphere Radius='-1e308'/></AreaShadow></Light></ToolData>")));
    EXPECT_EQ(before, saved());
}

// A general property's refused value is not taken and the load goes on: the tool loads as if the
// element were not there.
TEST_F(LightsToolValues, RefusedGeneralValuesAreNotTaken) {
    const std::wstring digits400 = L"1" + std::wstring(399, L'0');
    const std::wstring refused[] = {
        L"<Intensity PropertyValue='" + digits400 + L"'/>",
        L"<EndLimit PropertyValue='-" + digits400 + L"'/>",
        L"<HotSpot PropertyValue='1,5'/>",
        L"<FallOff PropertyValue='nan'/>",
    };
    const std::wstring head = L"<ToolData><Light><LightType PropertyValue='3'/>", tail = L"</Light></ToolData>";
    ASSERT_EQ(S_OK, load((head + tail).c_str()));
    const std::wstring without = saved();
    for (const std::wstring& element : refused) {
        SCOPED_TRACE(element.substr(0, 80));
        ASSERT_EQ(S_OK, load(L"<ToolData><Light><LightType PropertyValue='10'/></Light></ToolData>"));
        EXPECT_EQ(S_OK, load((head + element + tail).c_str()));
        EXPECT_EQ(without, saved());
    }
}

// Each limit passed by one: the data is refused before anything of it is read.
TEST_F(LightsToolValues, ToolDataBeyondItsLimitsIsRefusedUnread) {
    using namespace markup_limits;
    const std::wstring light = L"<ToolData><Light><LightType PropertyValue='3'/>";
    std::wstring elements = light;
    for (size_t i = 3; i < kMaxElements; ++i) elements += L"<x/>";  // with the first three: the limit
    std::wstring attributes = L"<ToolData><Light><LightType PropertyValue='3'";
    for (size_t i = 1; i < kMaxAttributes; ++i) attributes += L" a" + std::to_wstring(i) + L"=''";
    const std::wstring long_value = L"<ToolData><Light><LightType PropertyValue='3' a='" +
                                    std::wstring(kMaxAttributeCharacters, L'x') + L"'/>";
    const std::wstring end = L"</Light></ToolData>";
    const struct {
        std::wstring within, beyond;
    } rows[] = {
        {elements + end, elements + L"<x/>" + end},
        {attributes + L"/>" + end, attributes + L" last=''/>" + end},
        {long_value + end, long_value.substr(0, long_value.size() - 3) + L"xx'/>" + end},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.beyond.substr(0, 80));
        ASSERT_EQ(S_OK, load(kLoaded));
        const std::wstring before = saved();
        EXPECT_EQ(E_FAIL, load(r.beyond.c_str()));
        EXPECT_EQ(before, saved());
        EXPECT_EQ(S_OK, load(r.within.c_str()));
        EXPECT_EQ(3, object().settings().light_type);
    }
    // Small elements that add up to more text than the limit.
    std::wstring text = light;
    const std::wstring comment = L"<!--" + std::wstring(kMaxTextCharacters / 16, L'c') + L"-->";
    for (int i = 0; i < 17; ++i) text += comment;
    ASSERT_EQ(S_OK, load(kLoaded));
    EXPECT_EQ(E_FAIL, load((text + end).c_str()));
    EXPECT_EQ(10, object().settings().light_type);
}

}  // namespace
