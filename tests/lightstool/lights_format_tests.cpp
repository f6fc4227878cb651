// The lights tool's tool data: "Light" with its general elements, "Photometry" with the
// defaults of a tool never loaded, "AreaShadow" with one shape element, and the loads back.
#include <cwchar>

#include "ed/XrEdResbuf.h"
#include "hostcom/xml_dom.h"

#include "lights_fixture.h"

namespace {

using tooltest::attribute;
using tooltest::child_names;
using tooltest::select;

// Tool data of a light with complete photometry: `type`, method 0 at 42 cd, preset 0.
std::wstring photometric_data(int type, const wchar_t* web = L"") {
    // The intensity of 42 differs from the reset's 1500, so a test can tell a loaded value from a
    // default. The web address is pasted in unescaped and must hold no apostrophe, ampersand or
    // less-than sign.
    return L"<ToolData><Light><LightType PropertyValue='" + std::to_wstring(type) +
           L"'/><Photometry><LampIntensity Method='0'><PeakIntensity Intensity='42'/></LampIntensity>"
           L"<LampColor Method='1'><Preset Value='0'/><FloatRGBColor Red='1' Green='0.5' Blue='0'/></LampColor>"
           L"<PhotometricWeb><WebFile Url='" + web + L"'/><WebRotation X='0' Y='0' Z='0'/></PhotometricWeb>"
           L"</Photometry></Light></ToolData>";
}

TEST_F(LightsToolTest, ANeverLoadedToolSavesTheDefaultPhotometry) {
    set_lighting_units(2);
    tool->put_LightType(2);
    // These values must not show up in the saved data: photometry was not loaded, so Save writes
    // method 0 and 1500 rather than 1 and 42. The light type has no such condition and is saved as
    // set.
    put_lamp_intensity(1, 42);
    auto data = save();
    EXPECT_EQ(L"0", attribute(data.get(), L"Light/Photometry/LampIntensity", L"Method"));
    EXPECT_EQ(L"1500", attribute(data.get(), L"Light/Photometry/LampIntensity/PeakIntensity", L"Intensity"));
    EXPECT_EQ(L"1", attribute(data.get(), L"Light/Photometry/LampColor", L"Method"));
    EXPECT_EQ(L"0", attribute(data.get(), L"Light/Photometry/LampColor/Preset", L"Value"));
    EXPECT_EQ(L"", attribute(data.get(), L"Light/Photometry/PhotometricWeb/WebFile", L"Url"));
    EXPECT_EQ(L"2", attribute(data.get(), L"Light/LightType", L"PropertyValue"));
}

TEST_F(LightsToolTest, WithoutPhotometricUnitsNothingIsWrittenAndALoadClearsTheFlag) {
    set_lighting_units(2);
    ASSERT_EQ(S_OK, load(photometric_data(2).c_str()));
    EXPECT_TRUE(object().settings().photometry_loaded);
    EXPECT_EQ(42, lamp_intensity());

    // The loaded photometry is still in the tool here, so the missing element comes from the
    // changed variable alone. Loading that output then puts the intensity back from 42 to 1500.
    set_lighting_units(0);
    auto data = save();
    EXPECT_FALSE(select(data.get(), L"Light/Photometry"));
    ASSERT_EQ(S_OK, load(data.get()));
    EXPECT_FALSE(object().settings().photometry_loaded);
    EXPECT_EQ(1500, lamp_intensity());  // the reset's
}

TEST_F(LightsToolTest, AreaShadowHoldsOneShapeAndDistantLightsNone) {
    tool->put_LightType(3);
    auto disk = com::make_bstr(L"Disk");
    tool->put_ShadowShape(disk.get());
    tool->put_ShadowRadius(0.25);
    // A disk has no length, so this 7 must stay out of the file; the check below expects the
    // attribute to be absent.
    tool->put_ShadowLength(7);
    auto data = save();
    auto area = select(data.get(), L"Light/AreaShadow");
    ASSERT_TRUE(area);
    EXPECT_EQ(L"Disk", child_names(area.get()));
    EXPECT_EQ(L"0.25", attribute(area.get(), L"Disk", L"Radius"));
    EXPECT_EQ(L"<absent>", attribute(area.get(), L"Disk", L"Length"));
    EXPECT_EQ(L"16", attribute(area.get(), nullptr, L"Samples"));

    auto sphere = com::make_bstr(L"Sphere");
    tool->put_ShadowShape(sphere.get());
    // This saves into the node that already holds the disk. Save has to replace the earlier
    // content, since a leftover Disk element would show up in the child names.
    ASSERT_EQ(S_OK, tool.try_query<IVeloTool>()->Save(data.get()));
    EXPECT_EQ(L"Sphere", child_names(select(data.get(), L"Light/AreaShadow").get()));

    // Type 1 gets no AreaShadow element even though a shape and its sizes are still set from the
    // steps above.
    tool->put_LightType(1);
    EXPECT_FALSE(select(save().get(), L"Light/AreaShadow"));
}

TEST_F(LightsToolTest, AreaShadowReadsBackInOrderAndWithoutItTheShapeFollowsTheType) {
    tool->put_LightType(2);
    auto cylinder = com::make_bstr(L"Cylinder");
    tool->put_ShadowShape(cylinder.get());
    tool->put_ShadowRadius(0.5);
    tool->put_ShadowLength(2);
    tool->put_ShadowSamples(300);
    auto data = save();
    // A second tool does the reading, so the values can come only from the XML and not from what
    // the first tool was given.
    auto fresh = make_tool();
    ASSERT_EQ(S_OK, fresh.try_query<IVeloTool>()->Load(data.get()));
    const auto& s = static_cast<CLightsTool*>(fresh.get())->settings();
    EXPECT_EQ(3, s.shadow.shape);
    EXPECT_EQ(0.5, s.shadow.radius);
    EXPECT_EQ(2, s.shadow.length);
    EXPECT_EQ(1.0, s.shadow.width);  // not stored for a cylinder: the read's start value
    EXPECT_EQ(300, s.shadow.samples);

    // Without an AreaShadow element the load picks the shape from the light type: 2 for type 3,
    // and 4 for types 2 and 10. The same tool runs through all three cases, so each load must also
    // override the shape left by the one before.
    const struct {
        int type;
        int shape;
    } cases[] = {{3, 2}, {2, 4}, {10, 4}};
    for (const auto& c : cases) {
        ASSERT_EQ(S_OK, load((L"<ToolData><Light><LightType PropertyValue='" + std::to_wstring(c.type) +
                              L"'/></Light></ToolData>").c_str()));
        EXPECT_EQ(c.shape, object().settings().shadow.shape) << c.type;
    }
    // An AreaShadow element that is present but names no shape is an error, unlike a missing one,
    // which falls back to the type's shape.
    ASSERT_EQ(E_FAIL, load(L"<ToolData><Light><LightType PropertyValue='2'/><AreaShadow Samples='3'/></Light></ToolData>"));
}

// Sizes are held in drawing units and stored in metres. With INSUNITS at 4, a radius of 250 is
// saved as 0.25 and a length of 1500 as 1.5, and the load multiplies them back. The unit must be
// set before both the save and the load, as each converts by the current drawing.
TEST_F(LightsToolTest, AreaShadowSizesAreMetresInADrawingInMillimetres) {
    resbuf millimetres{};
    millimetres.restype = RTSHORT;
    millimetres.resval.rint = 4;
    ASSERT_EQ(RTNORM, xredSetVar(L"INSUNITS", &millimetres));
    tool->put_LightType(2);
    auto cylinder = com::make_bstr(L"Cylinder");
    tool->put_ShadowShape(cylinder.get());
    tool->put_ShadowRadius(250);
    tool->put_ShadowLength(1500);
    auto data = save();
    EXPECT_EQ(L"0.25", attribute(data.get(), L"Light/AreaShadow/Cylinder", L"Radius"));
    EXPECT_EQ(L"1.5", attribute(data.get(), L"Light/AreaShadow/Cylinder", L"Length"));

    auto fresh = make_tool();
    ASSERT_EQ(S_OK, fresh.try_query<IVeloTool>()->Load(data.get()));
    const auto& s = static_cast<CLightsTool*>(fresh.get())->settings();
    // These comparisons allow for rounding, because the values have been scaled down and up again.
    EXPECT_DOUBLE_EQ(250, s.shadow.radius);
    EXPECT_DOUBLE_EQ(1500, s.shadow.length);
}

TEST_F(LightsToolTest, AnIndentedAreaShadowReadsItsShapeElement) {
    // This local document hides the fixture's drawing pointer of the same name for the rest of the
    // test.
    com::com_ptr<IXMLDOMDocument> doc;
    ASSERT_EQ(S_OK, CoCreateInstance(hostcom::xml::kDomDocument60, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument,
                                     doc.put_void()));
    // This has to come before loadXML, because white space is dropped during parsing. With it
    // kept, the first child of AreaShadow is a text node and Linear comes second, so a reader that
    // takes the first child without checking its type would miss the shape.
    doc->put_preserveWhiteSpace(VARIANT_TRUE);
    auto text = com::make_bstr(L"<ToolData>\n <Light>\n  <LightType PropertyValue='2'/>\n  <AreaShadow Samples='4'>\n"
                               L"   <Linear Length='3'/>\n  </AreaShadow>\n </Light>\n</ToolData>");
    VARIANT_BOOL ok = VARIANT_FALSE;
    // loadXML answers S_FALSE for text it cannot parse, so this check covers malformed XML as
    // well.
    ASSERT_EQ(S_OK, doc->loadXML(text.get(), &ok));
    com::com_ptr<IXMLDOMElement> root;
    doc->get_documentElement(root.put());
    ASSERT_EQ(S_OK, load(root.try_query<IXMLDOMNode>(IID_IXMLDOMNode).get()));
    EXPECT_EQ(0, object().settings().shadow.shape);
    EXPECT_EQ(3, object().settings().shadow.length);
    EXPECT_EQ(4, object().settings().shadow.samples);
}

TEST_F(LightsToolTest, AMissingHasTargetGivesPointLightsNoTarget) {
    const struct {
        int type;
        bool target;
    } cases[] = {{2, false}, {3, true}, {10, true}, {1, true}};
    for (const auto& c : cases) {
        // The flag starts as the opposite of the expected value, so a load that leaves it alone
        // cannot pass.
        object().settings().has_target = !c.target;
        ASSERT_EQ(S_OK, load((L"<ToolData><Light><LightType PropertyValue='" + std::to_wstring(c.type) +
                              L"'/></Light></ToolData>").c_str()));
        EXPECT_EQ(c.target, object().settings().has_target) << c.type;
    }
    // A stored value wins over the type's default: type 2 would have no target, but -1, the number
    // of VARIANT_TRUE, gives it one.
    ASSERT_EQ(S_OK, load(L"<ToolData><Light><LightType PropertyValue='2'/><HasTarget PropertyValue='-1'/></Light></ToolData>"));
    EXPECT_TRUE(object().settings().has_target);
}

TEST_F(LightsToolTest, FootCandlesAreWrittenAsLuxAndReadBackExactly) {
    set_lighting_units(1);
    // Photometry must be loaded first, or the save would write the defaults instead of the
    // intensity set next.
    ASSERT_EQ(S_OK, load(photometric_data(2).c_str()));
    put_lamp_intensity(2, 1.0);
    auto data = save();
    const std::wstring written = attribute(data.get(), L"Light/Photometry/LampIntensity/IlluminanceAt", L"Intensity");
    // One foot-candle is one lumen per square foot, and a square foot is 0.09290304 square metres,
    // so 1.0 is stored as about 10.7639 lux. The comparison is exact: the text must carry enough
    // digits to give back the same double, or the reload below would not return exactly 1.0.
    EXPECT_EQ(1 / 0.09290304, std::wcstod(written.c_str(), nullptr)) << written;
    EXPECT_EQ(L"2", attribute(data.get(), L"Light/Photometry/LampIntensity", L"Method"));

    auto fresh = make_tool();
    ASSERT_EQ(S_OK, fresh.try_query<IVeloTool>()->Load(data.get()));
    const auto& s = static_cast<CLightsTool*>(fresh.get())->settings();
    EXPECT_EQ(1.0, s.lamp_intensity);
    EXPECT_EQ(2, s.intensity_method);
    EXPECT_EQ(1.0, s.illuminance_distance);
}

TEST_F(LightsToolTest, AWebFileThatIsNotFoundKeepsItsName) {
    set_lighting_units(2);
    const std::wstring missing = L"Z:\\nowhere\\missing_lamp.ies";
    // The load succeeds although the file cannot be found. The name is kept and saved again, so a
    // drawing tool does not lose its web file on a machine that lacks it.
    ASSERT_EQ(S_OK, load(photometric_data(10, missing.c_str()).c_str()));
    com::unique_bstr file;
    ASSERT_EQ(S_OK, tool->get_WebFile(file.put()));
    EXPECT_EQ(missing, tooltest::text(file.get()));
    EXPECT_EQ(missing, attribute(save().get(), L"Light/Photometry/PhotometricWeb/WebFile", L"Url"));
}

TEST_F(LightsToolTest, AWebFileIsReadForItsPeakAndAnUnreadableOneChangesNothing) {
    auto good = com::make_bstr(ies_file("examp1.ies"));
    // Method 1 and the value 5 are markers: a successful read must replace both, the method with 0
    // and the value with the file's peak.
    put_lamp_intensity(1, 5);
    ASSERT_EQ(S_OK, tool->put_WebFile(good.get()));
    EXPECT_EQ(0, object().settings().intensity_method);
    EXPECT_GT(lamp_intensity(), 0);
    EXPECT_NE(5, lamp_intensity());
    const double peak = lamp_intensity();

    auto bad = com::make_bstr(ies_file("bad/truncated_candela.ies"));
    // A failed read must leave both the peak and the name of the good file in place, so the
    // settings may change only after the whole file has been read.
    EXPECT_EQ(E_FAIL, tool->put_WebFile(bad.get()));
    EXPECT_EQ(peak, lamp_intensity());
    EXPECT_EQ(ies_file("examp1.ies"), object().settings().web_file);
}

TEST_F(LightsToolTest, DataWithoutLightOrWithBrokenPhotometryFails) {
    tool->put_LightType(3);
    // The cast picks the node overload; a bare nullptr would fit the text overload equally well
    // and not compile.
    EXPECT_EQ(E_INVALIDARG, load(static_cast<IXMLDOMNode*>(nullptr)));
    EXPECT_EQ(E_FAIL, load(L"<ToolData><Tool/></ToolData>"));
    int type = 0;
    tool->get_LightType(&type);
    EXPECT_EQ(3, type);  // nothing changed

    // LampIntensity has no Method attribute here, which fails the load although the intensity
    // itself is present, and the photometry does not count as loaded.
    EXPECT_EQ(E_FAIL, load(L"<ToolData><Light><LightType PropertyValue='2'/><Photometry><LampIntensity>"
                           L"<PeakIntensity Intensity='9'/></LampIntensity></Photometry></Light></ToolData>"));
    EXPECT_FALSE(object().settings().photometry_loaded);
    // 999 lies just below the lowest accepted temperature of 1000. The colour type stays 1, so the
    // Method of 0 read from the same element is not kept.
    EXPECT_EQ(E_FAIL, load(L"<ToolData><Light><Photometry><LampColor Method='0'><KelvinColor Temperature='999'/>"
                           L"<FloatRGBColor Red='1' Green='1' Blue='1'/></LampColor></Photometry></Light></ToolData>"));
    EXPECT_EQ(1, object().settings().lamp_color_type);
}

}  // namespace
