// Callers' mistakes at the wrapper's boundaries: broken argument arrays, references to nothing,
// null names and null outputs fail with the codes a COM client expects, and change nothing.
#include <functional>

#include "light_fixture.h"
#include "opm/XrOpmInterfaces.h"

namespace {

// Tests take state() before a bad call and compare it afterwards, so a call that returns the right
// code but has already written part of its value still fails.
class CallerMistakesTest : public LightWrapperTest {
protected:
    // Everything a caller could see of the light.
    std::wstring state() {
        auto s = snapshot(lightId);
        com::unique_variant lamp, color;
        light->get_LampIntensity(lamp.put());
        light->get_LampColor(color.put());
        com::unique_variant lamp_text;
        VariantChangeType(lamp_text.get(), lamp.get(), 0, VT_BSTR);
        wchar_t buffer[512];
        // One string lets a single EXPECT_EQ cover the whole light, and a failure prints both
        // texts. %g keeps six significant digits, so differences below that do not count as a
        // change.
        swprintf(buffer, 512, L"%ls %d %g,%g,%g %g,%g,%g %g %g %g %d %u", s.name.c_str(), s.type, s.position.x, s.position.y,
                 s.position.z, s.target.x, s.target.y, s.target.z, s.intensity, s.hotspot, s.falloff, s.glyph,
                 static_cast<unsigned>(s.color.color()));
        return buffer;
    }
};

// DISPPARAMS is filled in the order arguments, named ids, argument count, named count. The VARIANT
// itself is a sound VT_R8 of 2.0, so what is wrong in each row is how the pointers and counts fit
// together.
TEST_F(CallerMistakesTest, InvokeRefusesBrokenArgumentArrays) {
    VARIANT value;
    V_VT(&value) = VT_R8;
    V_R8(&value) = 2.0;
    // Two entries, so the row that counts two names points at real memory; what is wrong there is
    // 2 names against 1 argument, which gets the count error rather than E_INVALIDARG.
    DISPID named[2] = {DISPID_PROPERTYPUT, 1};
    const struct {
        const char* what;
        DISPPARAMS params;
        HRESULT expected;
    } cases[] = {
        {"named arguments counted, no names", {&value, nullptr, 1, 1}, E_INVALIDARG},
        {"arguments counted, no arguments", {nullptr, named, 1, 1}, E_INVALIDARG},
        {"arguments counted, nothing given", {nullptr, nullptr, 2, 0}, E_INVALIDARG},
        {"more names than arguments", {&value, named, 1, 2}, DISP_E_BADPARAMCOUNT},
    };
    const std::wstring before = state();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Invoke takes a non-const DISPPARAMS pointer and the table is const, so each call works
        // on a copy.
        DISPPARAMS params = c.params;
        EXPECT_EQ(c.expected, light->Invoke(8, IID_NULL, 0x0409, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr, nullptr));
        EXPECT_EQ(before, state());
    }
    EXPECT_EQ(E_INVALIDARG, light->Invoke(8, IID_NULL, 0x0409, DISPATCH_PROPERTYPUT, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(before, state());
}

// Each VARIANT has a VT_BYREF type and a null pointer, so there is no value to convert. Late-bound
// puts report that as DISP_E_TYPEMISMATCH, whether the reference is to a double, a string or
// another VARIANT.
TEST_F(CallerMistakesTest, ReferencesToNothingAreATypeMismatchAtTheirPosition) {
    const struct {
        const char* what;
        DISPID id;
        VARTYPE vt;
    } cases[] = {
        {"Intensity", 8, VT_BYREF | VT_R8},         {"Name", 1, VT_BYREF | VT_BSTR},
        {"Position", 11, VT_BYREF | VT_VARIANT},     {"LampIntensity", 25, VT_BYREF | VT_VARIANT},
        {"LampColor", 27, VT_BYREF | VT_VARIANT},    {"Layer", 0x501, VT_BYREF | VT_BSTR},
    };
    const std::wstring before = state();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VARIANT value;
        V_VT(&value) = c.vt;
        V_BYREF(&value) = nullptr;
        DISPID named = DISPID_PROPERTYPUT;
        DISPPARAMS params{&value, &named, 1, 1};
        // Preset to 99, an index that a call with one argument cannot yield, so reading 0
        // afterwards shows that Invoke wrote the offending argument's position in rgvarg.
        UINT arg_err = 99;
        EXPECT_EQ(DISP_E_TYPEMISMATCH,
                  light->Invoke(c.id, IID_NULL, 0x0409, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr, &arg_err));
        EXPECT_EQ(0u, arg_err);
        EXPECT_EQ(before, state());
    }
    // A reference to a VARIANT that refers to nothing.
    VARIANT inner, outer;
    // The outer reference is good and only the inner one is null, so a check of the first pointer
    // alone would let it through; the test has to be repeated after following outer to inner. The
    // call also passes no puArgErr, which must not alter the result.
    V_VT(&inner) = VT_BYREF | VT_R8;
    V_R8REF(&inner) = nullptr;
    V_VT(&outer) = VT_BYREF | VT_VARIANT;
    V_VARIANTREF(&outer) = &inner;
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{&outer, &named, 1, 1};
    EXPECT_EQ(DISP_E_TYPEMISMATCH, light->Invoke(27, IID_NULL, 0x0409, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr, nullptr));
    EXPECT_EQ(before, state());
}

// The same kind of null reference handed straight to the interface methods is E_INVALIDARG, where
// Invoke answers DISP_E_TYPEMISMATCH. One VARIANT refers to no VARIANT, the other to no double, so
// both kinds of dereference are tried.
TEST_F(CallerMistakesTest, EarlyBoundVariantPutsRefuseReferencesToNothing) {
    VARIANT nothing;
    V_VT(&nothing) = VT_BYREF | VT_VARIANT;
    V_VARIANTREF(&nothing) = nullptr;
    VARIANT no_real;
    V_VT(&no_real) = VT_BYREF | VT_R8;
    V_R8REF(&no_real) = nullptr;
    const std::wstring before = state();
    for (const VARIANT& v : {nothing, no_real}) {
        EXPECT_EQ(E_INVALIDARG, light->put_LampIntensity(v));
        EXPECT_EQ(E_INVALIDARG, light->put_LampColor(v));
        EXPECT_FALSE(SUCCEEDED(light->put_Position(v)));
        // Row 11 is Position, so the expander's write to one element is held to the same rule as
        // the property puts.
        EXPECT_EQ(E_INVALIDARG, light.query<IOPMPropertyExpander>(IID_IOPMPropertyExpander)->SetElementValue(11, 0, v));
    }
    EXPECT_EQ(before, state());
}

TEST_F(CallerMistakesTest, GetIDsOfNamesRefusesMissingNamesAndIds) {
    LPOLESTR name = const_cast<LPOLESTR>(L"Intensity");
    LPOLESTR missing = nullptr;
    // The first name is the member and later ones name its parameters. The member here is a real
    // one, so the refusal is for the second entry.
    LPOLESTR names[2] = {name, nullptr};
    DISPID ids[2] = {};
    EXPECT_EQ(E_INVALIDARG, light->GetIDsOfNames(IID_NULL, nullptr, 1, 0x0409, ids));
    EXPECT_EQ(E_INVALIDARG, light->GetIDsOfNames(IID_NULL, &name, 1, 0x0409, nullptr));
    EXPECT_EQ(E_INVALIDARG, light->GetIDsOfNames(IID_NULL, &missing, 1, 0x0409, ids));
    EXPECT_EQ(E_INVALIDARG, light->GetIDsOfNames(IID_NULL, names, 2, 0x0409, ids)) << "a null parameter name";
}

// Every palette method with an output, called with none.
TEST_F(CallerMistakesTest, PaletteMethodsAnswerEPointerForAMissingOutput) {
    auto ext = light.query<IOPMPropertyExtension>(IID_IOPMPropertyExtension);
    auto cats = light.query<IXrPiCategorizeProperties>(IID_IXrPiCategorizeProperties);
    auto browse = light.query<IPerPropertyBrowsing>(IID_IPerPropertyBrowsing);
    auto expander = light.query<IOPMPropertyExpander>(IID_IOPMPropertyExpander);
    auto display = light.query<IXrPiPropertyDisplay>(IID_IXrPiPropertyDisplay);
    auto filter = light.query<IFilterableProperty>(IID_IFilterableProperty);
    VARIANT id;
    V_VT(&id) = VT_I4;
    // The display methods take the row as a VARIANT. 25 is LampIntensity, a real row, so the
    // missing output is what is wrong with these calls.
    V_I4(&id) = 25;
    // GetPredefinedStrings and IsFullView have two outputs and are called once without each, the
    // other being supplied, so a check on just one pointer is noticed.
    CALPOLESTR strings{};
    CADWORD cookies{};
    VARIANT_BOOL full = VARIANT_FALSE;
    DWORD height = 0;
    const struct {
        const char* what;
        std::function<HRESULT()> call;
    } calls[] = {
        {"GetDisplayName", [&] { return ext->GetDisplayName(1, nullptr); }},
        {"MapPropertyToCategory", [&] { return cats->MapPropertyToCategory(1, nullptr); }},
        {"GetCategoryName", [&] { return cats->GetCategoryName(0, 0x0409, nullptr); }},
        {"GetCategoryDescription", [&] { return cats->GetCategoryDescription(0, 0x0409, nullptr); }},
        {"GetCategoryWeight", [&] { return cats->GetCategoryWeight(0, nullptr); }},
        {"GetParentCategory", [&] { return cats->GetParentCategory(0, nullptr); }},
        {"GetCommandButtons", [&] { return cats->GetCommandButtons(0, nullptr); }},
        {"GetDisplayString", [&] { return browse->GetDisplayString(1, nullptr); }},
        {"MapPropertyToPage", [&] { return browse->MapPropertyToPage(25, nullptr); }},
        {"GetPredefinedStrings, no strings", [&] { return browse->GetPredefinedStrings(2, nullptr, &cookies); }},
        {"GetPredefinedStrings, no cookies", [&] { return browse->GetPredefinedStrings(17, &strings, nullptr); }},
        {"GetPredefinedStrings of a table row", [&] { return browse->GetPredefinedStrings(1, nullptr, nullptr); }},
        {"GetElementValue", [&] { return expander->GetElementValue(11, 0, nullptr); }},
        {"GetElementStrings", [&] { return expander->GetElementStrings(11, nullptr, &cookies); }},
        {"GetCustomPropertyCtrl", [&] { return display->GetCustomPropertyCtrl(id, 0x0409, nullptr); }},
        {"GetPropertyIcon", [&] { return display->GetPropertyIcon(id, nullptr); }},
        {"GetPropTextColor", [&] { return display->GetPropTextColor(id, nullptr); }},
        {"IsFullView, no flag", [&] { return display->IsFullView(id, nullptr, &height); }},
        {"IsFullView, no height", [&] { return display->IsFullView(id, &full, nullptr); }},
        {"GetPropertyWeight", [&] { return display->GetPropertyWeight(id, nullptr); }},
        {"AllowPropertyFiltering", [&] { return filter->AllowPropertyFiltering(1, 0, nullptr); }},
    };
    for (const auto& c : calls) EXPECT_EQ(E_POINTER, c.call()) << c.what;
    // Each predefined-value row, those the wrapper answers itself and one of the table's.
    for (DISPID row : {2, 13, 17, 18, 37, 42, 1}) EXPECT_EQ(E_POINTER, browse->GetPredefinedValue(row, 1, nullptr)) << row;
}

TEST_F(CallerMistakesTest, PaletteRowsNamedByAReferenceToNothingAreNoRow) {
    auto display = light.query<IXrPiPropertyDisplay>(IID_IXrPiPropertyDisplay);
    VARIANT id;
    V_VT(&id) = VT_BYREF | VT_I4;
    V_I4REF(&id) = nullptr;
    com::unique_bstr prog;
    OLE_COLOR color = 0;
    long weight = 0;
    // The outputs are supplied, so what fails is the id, a VT_I4 reference that is null. S_FALSE
    // is a success code, so the first answer must be compared exactly; SUCCEEDED would not tell it
    // from S_OK.
    EXPECT_EQ(S_FALSE, display->GetCustomPropertyCtrl(id, 0x0409, prog.put()));
    EXPECT_EQ(E_FAIL, display->GetPropTextColor(id, &color));
    EXPECT_EQ(E_FAIL, display->GetPropertyWeight(id, &weight));
}

}  // namespace
