// A tool's data in the default format through the real module: save, load back, and what load
// and save do with data they cannot use.
#include <cmath>
#include <string>

#include "tool_fixture.h"

using namespace tooltest;

namespace {

// Loses digits when written with the XML library's own 15 significant digits.
const double kLongReal = 1 / 0.09290304;

// The framework makes a new fixture for each test, so each starts with a tool of its own and no
// value carries over.
struct CameraToolData : testing::Test {
    palette_tool t;
    double diff() {
        // Starts at -1, a value no test here expects, so a get that writes nothing cannot pass as
        // a right answer.
        double v = -1;
        EXPECT_EQ(S_OK, t.camera->get_DiffProp(&v));
        return v;
    }
};

}  // namespace

TEST_F(CameraToolData, SaveWritesOneElementPerListedMemberAndLoadReadsThemBack) {
    ASSERT_TRUE(t.tool);
    ASSERT_EQ(S_OK, t.camera->put_DiffProp(2.5));
    // This value and -0.1 have no exact binary form, so they show whether the text keeps enough
    // digits to give the same double again.
    ASSERT_EQ(S_OK, t.camera->put_FrontPlane(kLongReal));
    ASSERT_EQ(S_OK, t.camera->put_BackPlane(-0.1));
    ASSERT_EQ(S_OK, t.camera->put_IsPlotable(VARIANT_TRUE));
    auto data = xml_node();
    ASSERT_EQ(S_OK, t.save(data.get()));

    // Everything goes below a single Tool element, with the members as its children in DISPID
    // order.
    EXPECT_EQ(L"Tool", child_names(data.get()));
    auto tool = select(data.get(), L"Tool");
    EXPECT_EQ(L"LensLength,FieldOfView,RollAngle,IsPlotable,FrontPlane,BackPlane,Clipping,DiffProp,CreateToolPalette",
              child_names(tool.get()));
    EXPECT_EQ(L"2.5", attribute(data.get(), L"Tool/DiffProp", L"PropertyValue"));
    // VARIANT_TRUE is the 16-bit number -1, and booleans are written as that number rather than as
    // a word.
    EXPECT_EQ(L"-1", attribute(data.get(), L"Tool/IsPlotable", L"PropertyValue"));
    EXPECT_EQ(L"", attribute(data.get(), L"Tool/CreateToolPalette", L"PropertyValue")) << "a method has no value";

    // A second tool is used so that the values found can come from the XML alone and not from the
    // state of the tool that saved them.
    palette_tool other;
    ASSERT_TRUE(other.tool);
    ASSERT_EQ(S_OK, other.load(data.get()));
    double v = 0;
    EXPECT_EQ(S_OK, other.camera->get_DiffProp(&v));
    EXPECT_EQ(2.5, v);
    EXPECT_EQ(S_OK, other.camera->get_FrontPlane(&v));
    // Compared for exact equality on purpose. A tolerance would hide the digits that a shorter
    // text loses.
    EXPECT_EQ(kLongReal, v) << "every digit comes back";
    EXPECT_EQ(S_OK, other.camera->get_BackPlane(&v));
    EXPECT_EQ(-0.1, v);
    // Starts as false so that the true found below must come from the loaded data.
    VARIANT_BOOL plottable = VARIANT_FALSE;
    EXPECT_EQ(S_OK, other.camera->get_IsPlotable(&plottable));
    EXPECT_EQ(VARIANT_TRUE, plottable);

    // Saving again reuses the elements.
    ASSERT_EQ(S_OK, other.save(data.get()));
    // The Tool element was selected before the second save. The same nine names in it, and one
    // Tool below the data, mean that the save wrote into the elements it found instead of adding
    // more.
    EXPECT_EQ(L"LensLength,FieldOfView,RollAngle,IsPlotable,FrontPlane,BackPlane,Clipping,DiffProp,CreateToolPalette",
              child_names(tool.get()));
    EXPECT_EQ(L"Tool", child_names(data.get()));
}

TEST_F(CameraToolData, RealsAreWrittenAsTheirShortestExactText) {
    ASSERT_TRUE(t.tool);
    ASSERT_EQ(S_OK, t.camera->put_FrontPlane(kLongReal));
    auto data = xml_node();
    ASSERT_EQ(S_OK, t.save(data.get()));
    // This text has 17 significant digits. With 15 it would be 10.7639104167097, which reads back
    // as a different double.
    EXPECT_EQ(L"10.763910416709722", attribute(data.get(), L"Tool/FrontPlane", L"PropertyValue"));
}

TEST_F(CameraToolData, DataThatIsNoDomNodeIsRefusedByLoadAndSave) {
    ASSERT_TRUE(t.tool);
    ASSERT_EQ(S_OK, t.camera->put_DiffProp(2.5));
    EXPECT_EQ(E_INVALIDARG, t.tool->Load(nullptr));
    EXPECT_EQ(E_INVALIDARG, t.tool->Save(nullptr));
    // The camera is a live COM object but no XML node, so Load and Save have to ask for the
    // interface they need instead of relying on a non-null pointer.
    EXPECT_EQ(E_INVALIDARG, t.tool->Load(t.camera.get()));
    EXPECT_EQ(E_INVALIDARG, t.tool->Save(t.camera.get()));
    // The refused loads left the property alone.
    EXPECT_EQ(2.5, diff());
}

TEST_F(CameraToolData, LoadReadsOnlyWhatTheToolElementHolds) {
    ASSERT_TRUE(t.tool);
    ASSERT_EQ(S_OK, t.camera->put_DiffProp(7));
    // The DiffProp of 3 lies below an element with another name, so it would be taken if the
    // search went through the whole document.
    auto noTool = xml_node(L"<ToolData><Other><DiffProp PropertyValue='3'/></Other></ToolData>");
    EXPECT_EQ(S_OK, t.load(noTool.get()));
    EXPECT_EQ(7, diff()) << "without a Tool element nothing is read";

    auto otherCase = xml_node(L"<ToolData><tool><diffprop PropertyValue='4'/></tool></ToolData>");
    EXPECT_EQ(S_OK, t.load(otherCase.get()));
    EXPECT_EQ(4, diff()) << "names compare without case";

    auto noValue = xml_node(L"<ToolData><Tool><DiffProp/></Tool></ToolData>");
    EXPECT_EQ(S_OK, t.load(noValue.get()));
    // A present element without a value overwrites the 4 with 0. That differs from a missing
    // element, which leaves the property as it was.
    EXPECT_EQ(0, diff()) << "an element without a value puts an empty value";

    // Set to 7 again, since the property is already 0 and the next check would otherwise pass
    // without any load.
    ASSERT_EQ(S_OK, t.camera->put_DiffProp(7));
    auto missingModule =
        xml_node(L"<ToolData><Tool><DiffProp resource='5' src='NoSuchModule.dll'/></Tool></ToolData>");
    EXPECT_EQ(S_OK, t.load(missingModule.get()));
    EXPECT_EQ(0, diff()) << "a resource reference that finds nothing puts an empty value";
}

TEST(CameraToolDataUnbuilt, WithoutItsListLoadAndSaveTouchNoProperty) {
    // Made directly instead of through palette_tool, so nothing has built the tool's property
    // list.
    auto made = new_camera_tool();
    ASSERT_TRUE(made);
    auto tool = made.try_query<IVeloTool>();
    auto camera = made.try_query<IXrCameraToolPalette>(IID_IXrCameraToolPalette);
    // The property itself works without the list. Just Load and Save depend on it, because they go
    // through the listed members.
    ASSERT_EQ(S_OK, camera->put_DiffProp(7));
    auto data = xml_node(L"<ToolData><Tool><DiffProp PropertyValue='3'/></Tool></ToolData>");
    // The answer is S_OK although nothing is read, so the result alone does not tell that the list
    // was missing.
    EXPECT_EQ(S_OK, tool->Load(data.get()));
    double v = 0;
    EXPECT_EQ(S_OK, camera->get_DiffProp(&v));
    EXPECT_EQ(7, v);
    auto empty = xml_node();
    EXPECT_EQ(S_OK, tool->Save(empty.get()));
    EXPECT_EQ(L"", child_names(select(empty.get(), L"Tool").get()));
}

// The template's own slots of the camera tool, reached through its class.
TEST_F(CameraToolData, PerPropertySlotsAndTexts) {
    ASSERT_TRUE(t.tool);
    CXrCameraToolPalette& object = t.object();
    auto element = xml_node(L"<DiffProp PropertyValue='1.25'/>");
    // DISPID 8 is DiffProp. The element is passed directly here, so no Tool element around it is
    // needed.
    EXPECT_EQ(S_OK, object.LoadPropertyFromXml(element.get(), 8));
    EXPECT_EQ(1.25, diff());
    // Valid DISPIDs run from 1 to 9. The 0 here and the 10 below lie just outside each end.
    EXPECT_EQ(E_INVALIDARG, object.LoadPropertyFromXml(element.get(), 0));
    EXPECT_EQ(E_INVALIDARG, object.SavePropertyToXml(element.get(), 10));
    ASSERT_EQ(S_OK, t.camera->put_DiffProp(0.5));
    EXPECT_EQ(S_OK, object.SavePropertyToXml(element.get(), 8));
    EXPECT_EQ(L"0.5", attribute(element.get(), nullptr, L"PropertyValue"));

    com::unique_bstr flyout;
    EXPECT_EQ(S_OK, object.GetFlyoutText(flyout.put()));
    EXPECT_EQ(L"<Choose Commands>", text(flyout.get()));
    const std::wstring longName(600, L'x');
    EXPECT_EQ(S_OK, object.SetLayerText(longName.c_str()));
    com::unique_bstr layer;
    EXPECT_EQ(S_OK, object.GetLayerText(layer.put()));
    // The 600 characters are cut to 511 while the set still answers S_OK, so a caller learns of
    // the cut just by reading the text back.
    EXPECT_EQ(511u, text(layer.get()).size());

    com::unique_variant color;
    ASSERT_EQ(S_OK, object.GetColorVariant(color.get()));
    // The colour travels as an object inside the variant, and what the get returns can be given to
    // the set unchanged.
    ASSERT_EQ(VT_DISPATCH, V_VT(color.get()));
    EXPECT_EQ(S_OK, object.SetColorFromVariant(color.get()));
    // A null variant gives E_FAIL in these two slots, not E_POINTER as in GetToolSite.
    EXPECT_EQ(E_FAIL, object.GetColorVariant(nullptr));
    EXPECT_EQ(E_FAIL, object.SetColorFromVariant(nullptr));
}

// The drawing shows the lens length in its own precision; the tool data keeps the value.
TEST_F(CameraToolData, TheLensLengthKeepsTheDigitsTheDrawingsPrecisionRoundsAway) {
    ASSERT_TRUE(t.tool);
    BSTR exact = SysAllocString(L"33.333333333333336");
    ASSERT_EQ(S_OK, t.camera->put_LensLength(exact));
    // Freed before the save, so the tool must not need the caller's string once the put has
    // returned.
    SysFreeString(exact);
    auto data = xml_node();
    ASSERT_EQ(S_OK, t.save(data.get()));
    EXPECT_EQ(L"33.333333333333336", attribute(data.get(), L"Tool/LensLength", L"PropertyValue"));

    palette_tool other;
    ASSERT_TRUE(other.tool);
    ASSERT_EQ(S_OK, other.load(data.get()));
    // A fresh node, so its texts come from the second tool and cannot be left over from the first
    // save.
    auto again = xml_node();
    ASSERT_EQ(S_OK, other.save(again.get()));
    EXPECT_EQ(L"33.333333333333336", attribute(again.get(), L"Tool/LensLength", L"PropertyValue"));
    // The data holds both the lens length and the field of view. Loading the two must bring back
    // both texts, so neither may disturb the other.
    EXPECT_EQ(attribute(data.get(), L"Tool/FieldOfView", L"PropertyValue"),
              attribute(again.get(), L"Tool/FieldOfView", L"PropertyValue"));
}

// Values the camera tool may not keep, put and loaded: never taken (a real put answers
// E_INVALIDARG), nothing changed.
TEST_F(CameraToolData, ValuesThatCannotBeKeptAreRefusedByPutsAndLoads) {
    ASSERT_TRUE(t.tool);
    ASSERT_EQ(S_OK, t.camera->put_DiffProp(2.5));
    ASSERT_EQ(S_OK, t.camera->put_FrontPlane(3));
    auto lens = com::make_bstr(L"50");
    ASSERT_EQ(S_OK, t.camera->put_LensLength(lens.get()));
    // Saves the whole tool into a new node and returns its XML as text. Comparing two such texts
    // covers each saved property, so a refused value that disturbed another property would show as
    // well.
    auto saved = [&] {
        auto data = xml_node();
        EXPECT_EQ(S_OK, t.save(data.get()));
        com::unique_bstr text;
        data->get_xml(text.put());
        // Qualified because the local variable named text hides the helper function of that name.
        return tooltest::text(text.get());
    };

    const double nan = std::nan(""), inf = HUGE_VAL;
    using put_real = HRESULT (STDMETHODCALLTYPE IXrCameraToolPalette::*)(double);
    // Pairs each put with a value that is not finite. The puts share one signature, so a single
    // pointer-to-member type fits them.
    const struct {
        put_real put;
        double value;
    } reals[] = {{&IXrCameraToolPalette::put_FrontPlane, nan},
                 {&IXrCameraToolPalette::put_BackPlane, inf},
                 {&IXrCameraToolPalette::put_DiffProp, -inf}};
    for (const auto& r : reals) {
        const std::wstring before = saved();
        // The inner parentheses are needed because a call binds tighter than the ->* operator.
        EXPECT_EQ(E_INVALIDARG, (t.camera.get()->*r.put)(r.value));
        EXPECT_EQ(before, saved());
    }
    // A lens without a text that reads back, or whose field of view shows as 0: the text put
    // ignores it, as it ignores texts that do not convert.
    for (const wchar_t* text : {L"1e300", L"1e15"}) {
        SCOPED_TRACE(testing::Message() << "LensLength " << text);
        const std::wstring before = saved();
        auto value = com::make_bstr(text);
        // The answer is S_OK although the value is ignored, so the comparison of the saved texts
        // is what shows the refusal.
        EXPECT_EQ(S_OK, t.camera->put_LensLength(value.get()));
        EXPECT_EQ(before, saved());
    }

    // A 1 and 399 zeros is ten to the power 399, far above the largest double of about 1.8e308, so
    // this valid-looking number has no finite value.
    const std::wstring digits400 = L"1" + std::wstring(399, L'0');
    const std::wstring loads[] = {
        L"<ToolData><Tool><FrontPlane PropertyValue='1,5'/></Tool></ToolData>",  // no group separator
        L"<ToolData><Tool><BackPlane PropertyValue='" + digits400 + L"'/></Tool></ToolData>",
        L"<ToolData><Tool><DiffProp PropertyValue='nan'/></Tool></ToolData>",
        L"<ToolData><Tool><FrontPlane PropertyValue='2.5x'/></Tool></ToolData>",
        L"<ToolData><Tool><LensLength PropertyValue='1e300'/></Tool></ToolData>",
    };
    // The load goes on past a refused value, which leaves its property as it was.
    for (const std::wstring& xml : loads) {
        // Cut to 120 characters so that the 400-digit entry does not flood the message.
        SCOPED_TRACE(xml.substr(0, 120));
        const std::wstring before = saved();
        // The node is a temporary that lives until the end of the statement, so the raw pointer
        // stays valid during the load. Load answers S_OK for values that a direct put of a real
        // refuses with E_INVALIDARG.
        EXPECT_EQ(S_OK, t.load(xml_node(xml.c_str()).get()));
        EXPECT_EQ(before, saved()) << "a refused value is not taken";
    }
    // One good and one refused value in the same data: DiffProp becomes 7, while FrontPlane keeps
    // the 3 put at the start of the test.
    EXPECT_EQ(S_OK, t.load(xml_node(L"<ToolData><Tool><DiffProp PropertyValue='7'/><FrontPlane PropertyValue='inf'/></Tool></ToolData>").get()));
    EXPECT_EQ(7, diff());
    double front = 0;
    EXPECT_EQ(S_OK, t.camera->get_FrontPlane(&front));
    EXPECT_EQ(3, front);
    // After all the refusals a usable value is still taken, so a refused one does not block its
    // property.
    EXPECT_EQ(S_OK, t.load(xml_node(L"<ToolData><Tool><FrontPlane PropertyValue='1.5'/></Tool></ToolData>").get()));
    EXPECT_EQ(S_OK, t.camera->get_FrontPlane(&front));
    EXPECT_EQ(1.5, front);
}

TEST_F(CameraToolData, ToolDataBeyondItsLimitsIsRefusedUnread) {
    ASSERT_TRUE(t.tool);
    std::wstring xml = L"<ToolData><Tool><DiffProp PropertyValue='9'";
    // The numbered names keep the attributes distinct, since XML forbids the same name twice on
    // one element. With PropertyValue the element has 257 attributes.
    for (int i = 0; i < 256; ++i) xml += L" a" + std::to_wstring(i) + L"=''";
    xml += L"/></Tool></ToolData>";
    // Here the load as a whole fails, unlike a single bad value, which is skipped with S_OK. The 9
    // is valid and must still not be taken.
    EXPECT_EQ(E_INVALIDARG, t.load(xml_node(xml.c_str()).get()));
    EXPECT_EQ(0, diff()) << "DiffProp was not read";
}
