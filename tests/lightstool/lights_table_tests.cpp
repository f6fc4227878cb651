// The light property table run through both of its sides: every case puts one value into a light
// wrapper and into a lights tool, each reached by the DISPID its row gives it, and expects the
// same answer and the same value read back (or, for a refused value, nothing changed).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "ax/XrAxAutomation.h"
#include "common/dispids.h"
#include "db/database/XrDbDatabase.h"
#include "db/lights/XrDbLight.h"
#include "dispatch_by_id.h"
#include "lamp_arrays.h"
#include "lighting/light_properties.h"
#include "lights_fixture.h"

namespace {

namespace props = light_properties;
using namespace dispatch_by_id;

// At namespace scope, so the lambdas in the tables can use it without a capture; a lambda with a
// capture would not convert to the plain function pointer the cases store.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

class LightTableTest : public LightsToolTest {
public:
    // The case tables lie outside the class and can't reach the protected ies_file, so this public
    // member passes it on.
    static std::wstring ies(const char* name) { return ies_file(name); }

protected:
    // A fresh spot light's wrapper and a fresh tool, so that no case sees another's values.
    void fresh_sides() {
        // The wrapper is asked for by object ID, so the light must first be in the database. The
        // order is: set up the light, append it to model space, close it, then get the wrapper and
        // make the tool.
        auto* l = new XrDbLight;
        l->setDatabaseDefaults(doc->database());
        l->setLightType(XrDbLight::kSpotLight);
        l->setPosition({0, 0, 10});
        l->setTargetLocation({0, 0, 0});
        XrDbObjectId id;
        {
            XrDbObjectPointer<XrDbBlockTableRecord> space(doc->database()->modelSpaceId(), XrDb::kForWrite);
            ASSERT_EQ(Xr::eOk, space->appendXrDbEntity(id, l));
        }
        // The light is still open for write after the append. It is closed here so that the
        // wrapper can open it when a value is put or read.
        l->close();
        wrapper = nullptr;
        ASSERT_EQ(S_OK, XrAxGetObjectFromId(id, nullptr, wrapper.put()));
        tool_side = make_tool().try_query<IDispatch>();
        ASSERT_TRUE(wrapper && tool_side);
    }

    com::com_ptr<IDispatch> wrapper, tool_side;
};

// A property, a value both sides get, and the one answer both must give. The value is a function
// rather than a stored variant, so each run builds and owns a new one, arrays included, when the
// case is reached.
struct agreed_case {
    const wchar_t* property;
    com::unique_variant (*value)();
    HRESULT answer;
    long compared_elements;  // of an array read back; 0: all
};

// Where the table says the sides agree. The lamp colour read back is compared by its kind and
// value only: a light derives its RGB from them, a tool keeps the one given.
const agreed_case kAgreedCases[] = {
    {L"Status", [] { return flag(true); }, S_OK, 0},
    {L"Shadows", [] { return flag(false); }, S_OK, 0},
    {L"PlotGlyph", [] { return flag(true); }, S_OK, 0},
    {L"HasTarget", [] { return flag(false); }, S_OK, 0},
    {L"ShadowVisible", [] { return flag(true); }, S_OK, 0},
    {L"UseLimits", [] { return flag(true); }, S_OK, 0},
    {L"Intensity", [] { return real(2.5); }, S_OK, 0},
    {L"Intensity", [] { return real(-3); }, S_OK, 0},
    {L"Intensity", [] { return real(kNaN); }, E_INVALIDARG, 0},
    {L"HotSpot", [] { return real(0.1); }, S_OK, 0},
    {L"HotSpot", [] { return real(kNaN); }, E_INVALIDARG, 0},
    {L"FallOff", [] { return real(1.0); }, S_OK, 0},
    {L"StartLimit", [] { return real(2); }, S_OK, 0},
    {L"EndLimit", [] { return real(5); }, S_OK, 0},
    {L"EndLimit", [] { return real(HUGE_VAL); }, E_INVALIDARG, 0},
    {L"IlluminanceDistance", [] { return real(2); }, S_OK, 0},
    {L"IlluminanceDistance", [] { return real(-HUGE_VAL); }, E_INVALIDARG, 0},
    {L"ShadowRadius", [] { return real(0.25); }, S_OK, 0},
    {L"ShadowLength", [] { return real(kNaN); }, E_INVALIDARG, 0},
    {L"ShadowWidth", [] { return real(1.5); }, S_OK, 0},
    {L"Softness", [] { return integer(3); }, S_OK, 0},
    {L"ShadowSamples", [] { return integer(32); }, S_OK, 0},
    {L"MapSize", [] { return text(L"512"); }, S_OK, 0},
    {L"ShadowShape", [] { return text(L"not a shape"); }, E_FAIL, 0},
    {L"LampIntensity", [] { return lamp_arrays::kind_and_value(1, 800); }, S_OK, 0},
    {L"LampIntensity", [] { return text(L"1200 cd"); }, S_OK, 0},
    {L"LampIntensity", [] { return text(L"bright"); }, E_FAIL, 0},
    {L"LampIntensity", [] { return lamp_arrays::kind_and_value(0, kNaN); }, E_INVALIDARG, 0},
    {L"LampColor", [] { return lamp_arrays::kind_and_value(0, 5000); }, S_OK, 2},
    {L"LampColor", [] { return lamp_arrays::kind_and_preset(1, 3); }, S_OK, 2},
    {L"LampColor", [] { return integer(7); }, E_FAIL, 2},
    {L"ResultIntensity", [] { return text(L"5 cd"); }, E_FAIL, 0},
    {L"WebPreview", [] { return text(L"anything"); }, S_OK, 0},
    {L"WebFile", [] { return text(L""); }, S_OK, 0},
    {L"WebFile", [] { return text(LightTableTest::ies("examp1.ies")); }, S_OK, 0},
    {L"WebRotateX", [] { return real(0.5); }, S_OK, 0},
    {L"WebRotateY", [] { return real(kNaN); }, E_INVALIDARG, 0},
    {L"WebRotateZ", [] { return real(-1.25); }, S_OK, 0},
};

// Returns the address of the table's own entry, or null for an unknown name, which the callers
// assert on before they use the row.
const props::row* row_named(const wchar_t* name) {
    for (const props::row& r : props::kRows)
        if (std::wstring(r.name) == name) return &r;
    return nullptr;
}

TEST_F(LightTableTest, EveryRowNamesTheMembersItsDispidsNameOnBothSides) {
    for (const props::row& r : props::kRows) {
        EXPECT_EQ(std::wstring(r.name), name_of(dispid::light::kNames, r.id));
        // A tool_id of 0 marks a row that the tool has no member for, so just its light side is
        // checked.
        if (r.tool_id) {
            EXPECT_EQ(std::wstring(r.name), name_of(dispid::lights_tool::kNames, r.tool_id));
            // Compares addresses, not contents: the lookup must lead back to this very entry. Two
            // rows that shared a tool ID would fail here, since the lookup can return only one of
            // them.
            EXPECT_EQ(&r, props::tool_row_of(r.tool_id));
        }
    }
    // The loop above goes from rows to names; this one goes the other way, so a light member
    // without a row is found as well.
    for (const dispid::dispid_name& n : dispid::light::kNames) EXPECT_TRUE(row_named(n.name)) << n.name;
}

TEST_F(LightTableTest, BothSidesAnswerAndKeepAValueAlikeWhereTheTableSaysTheyAgree) {
    for (const agreed_case& c : kAgreedCases) {
        // The property name is narrowed character by character for the message, which works
        // because the names are plain ASCII.
        SCOPED_TRACE(testing::Message() << std::string(c.property, c.property + wcslen(c.property)));
        const props::row* r = row_named(c.property);
        ASSERT_TRUE(r && r->tool_id);
        fresh_sides();
        // Both starting values are read after the sides are made and before anything is put, for
        // the branch below that expects a refused value to change nothing.
        const com::unique_variant wrapper_before = get_by_id(wrapper.get(), r->id);
        const com::unique_variant tool_before = get_by_id(tool_side.get(), r->tool_id);
        const com::unique_variant value = c.value();
        EXPECT_EQ(c.answer, put_by_id(wrapper.get(), r->id, *value.get()));
        EXPECT_EQ(c.answer, put_by_id(tool_side.get(), r->tool_id, *value.get()));
        const com::unique_variant on_wrapper = get_by_id(wrapper.get(), r->id);
        const com::unique_variant on_tool = get_by_id(tool_side.get(), r->tool_id);
        if (SUCCEEDED(c.answer)) {
            // The sides are compared with each other and not with the value put, so a text such as
            // "1200 cd" may come back in another form as long as both give the same. A count of 2
            // limits the comparison to the first two elements of the array, the kind and its
            // value.
            EXPECT_TRUE(same(*on_wrapper.get(), *on_tool.get(), c.compared_elements));
        } else {
            // After a refusal each side is compared with its own earlier value, because a new
            // light and a new tool need not start out equal.
            EXPECT_TRUE(same(*on_wrapper.get(), *wrapper_before.get()));
            EXPECT_TRUE(same(*on_tool.get(), *tool_before.get()));
        }
    }
}

}  // namespace

namespace {

// Copies one element out of an array of variants, and the caller owns the copy. Anything that is
// not such an array, or an index out of range, gives back an unfilled variant.
com::unique_variant element(const VARIANT& array, LONG index) {
    com::unique_variant item;
    if (V_VT(&array) == (VT_ARRAY | VT_VARIANT)) SafeArrayGetElement(V_ARRAY(&array), &index, item.put());
    return item;
}

// Like an agreed case, but with an answer for each side and the named difference that accounts for
// it.
struct differing_case {
    const wchar_t* property;
    com::unique_variant (*value)();
    HRESULT on_wrapper, on_tool;
    props::difference shown;
};

// One case for each named difference an answer shows.
const differing_case kDifferingCases[] = {
    {L"LampColor", [] { return lamp_arrays::kind_and_preset(2, 3); }, E_FAIL, S_OK, props::kWrapperChecksColorKind},
    {L"LampColor", [] { return lamp_arrays::kind_and_value(0, kNaN); }, E_INVALIDARG, E_FAIL, props::kWrapperRefusesNanKelvin},
    {L"HotSpot", [] { return real(3.0); }, E_FAIL, S_OK, props::kToolClampsCone},
    {L"ShadowSamples", [] { return integer(2000); }, E_FAIL, S_OK, props::kWrapperLightDecides},
    {L"IlluminanceDistance", [] { return real(-1); }, E_FAIL, S_OK, props::kWrapperLightDecides},
    {L"WebFile", [] { return text(L"no such file.ies"); }, S_OK, E_FAIL, props::kWrapperResolvesFirst},
};

TEST_F(LightTableTest, EachSideAnswersItsOwnWayWhereARowNamesADifference) {
    for (const differing_case& c : kDifferingCases) {
        SCOPED_TRACE(testing::Message() << std::string(c.property, c.property + wcslen(c.property)));
        const props::row* r = row_named(c.property);
        ASSERT_TRUE(r && r->tool_id);
        // The differences of a row are bit flags and it may have several, so the one that the case
        // shows is tested with a mask. A case whose row does not declare its difference fails
        // here, even if both answers are as expected.
        EXPECT_NE(0u, r->differences & c.shown);
        fresh_sides();
        // Just the answers are compared here. For example, a HotSpot of 3.0 gets E_FAIL from the
        // wrapper and S_OK from the tool, which kToolClampsCone accounts for.
        const com::unique_variant value = c.value();
        EXPECT_EQ(c.on_wrapper, put_by_id(wrapper.get(), r->id, *value.get()));
        EXPECT_EQ(c.on_tool, put_by_id(tool_side.get(), r->tool_id, *value.get()));
    }
}

TEST_F(LightTableTest, AShadowSizeIsCheckedAsMetresByTheToolOnly) {
    ASSERT_EQ(Xr::eOk, doc->database()->setInsunits(7));  // kilometres: 1e308 km has no metres
    fresh_sides();
    const props::row& radius = props::row_of(dispid::light::kShadowRadius);
    // Makes sure that the table itself declares the check for the tool's side, so the table and
    // the behaviour tested below can't drift apart unnoticed.
    ASSERT_TRUE(props::does(radius, props::kToolChecksMetres, props::side::tool));
    EXPECT_EQ(S_OK, put_by_id(wrapper.get(), radius.id, *real(1e308).get()));
    // In metres the value would be 1e308 times 1000, or 1e311, which is beyond the largest double
    // of about 1.8e308. The wrapper takes the same number, as it is finite in drawing units.
    EXPECT_EQ(E_INVALIDARG, put_by_id(tool_side.get(), radius.tool_id, *real(1e308).get()));
    EXPECT_EQ(1e308, V_R8(get_by_id(wrapper.get(), radius.id).get()));
    // The refused value left the radius of the new tool at 0, while the wrapper above reads back
    // the full 1e308.
    EXPECT_EQ(0.0, V_R8(get_by_id(tool_side.get(), radius.tool_id).get()));
}

// Called through the interfaces: a dispatch call refuses a reference to nothing before the member runs.
TEST_F(LightTableTest, AValueLessVariantIsRefusedByEachSideItsOwnWay) {
    fresh_sides();
    const auto light = wrapper.try_query<ILightWrapper3>(IID_ILightWrapper3);
    const auto lights_tool = tool_side.try_query<ILightsTool2>(IID_ILightsTool2);
    ASSERT_TRUE(light && lights_tool);
    // Type and reference are both filled in before use. The variant owns nothing, so it needs no
    // clearing.
    VARIANT nothing;  // a reference to nothing
    V_VT(&nothing) = VT_BYREF | VT_VARIANT;
    V_VARIANTREF(&nothing) = nullptr;
    EXPECT_EQ(E_INVALIDARG, light->put_LampIntensity(nothing));
    EXPECT_EQ(E_FAIL, lights_tool->put_LampIntensity(nothing));  // kToolEmptyIsFail
    EXPECT_EQ(E_INVALIDARG, light->put_LampColor(nothing));
    EXPECT_EQ(E_FAIL, lights_tool->put_LampColor(nothing));
}

TEST_F(LightTableTest, EachSideKeepsItsOwnValueWhereARowNamesADifference) {
    fresh_sides();
    // The answers of the puts are ignored, because the test looks at what each side has kept, and
    // the last put below is one that both refuse.
    auto both = [&](DISPID id, DISPID tool_id, const VARIANT& value) {
        put_by_id(wrapper.get(), id, value);
        put_by_id(tool_side.get(), tool_id, value);
    };
    const props::row& intensity = props::row_of(dispid::light::kIntensity);
    // Negative zero compares equal to zero, so an ordinary comparison could not tell the two
    // results apart; the sign bit can.
    both(intensity.id, intensity.tool_id, *real(-0.0).get());
    EXPECT_FALSE(std::signbit(V_R8(get_by_id(wrapper.get(), intensity.id).get())));
    EXPECT_TRUE(std::signbit(V_R8(get_by_id(tool_side.get(), intensity.tool_id).get())));  // kToolKeepsNegativeZero

    // A temperature out of range is refused on both sides, but the wrapper has stored its kind.
    const props::row& color = props::row_of(dispid::light::kLampColor);
    // Gives both sides the kind 1 first, so that the refused put of kind 0 with 50 leaves a
    // visible trace on a side that stores the kind before it checks the value.
    both(color.id, color.tool_id, *lamp_arrays::kind_and_preset(1, 3).get());
    both(color.id, color.tool_id, *lamp_arrays::kind_and_value(0, 50).get());
    // Element 0 of the array is the kind: the wrapper now reads 0 from the refused put, and the
    // tool still reads the 1 from the put before it.
    EXPECT_EQ(0, V_I4(element(*get_by_id(wrapper.get(), color.id).get(), 0).get()));
    EXPECT_EQ(1, V_I4(element(*get_by_id(tool_side.get(), color.tool_id).get(), 0).get()));
}

}  // namespace
