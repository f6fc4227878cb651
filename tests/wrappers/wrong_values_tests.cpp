// Wrong values put into every writable property of the light wrapper, late bound: each put
// fails and changes nothing, or is one of the few coercions a client may rely on. No put leaves
// a number that is not finite behind.
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "com/variant_array.h"
#include "lamp_arrays.h"
#include "light_fixture.h"
#include "opm/XrOpmInterfaces.h"
#include "property_catalog.h"

namespace {

using property_catalog::kind;

// Quiet, so passing it around raises no floating-point exception. It compares false with
// everything, itself included, so a plain range check does not catch it.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// An automation object that is none of the host's: it answers IDispatch and nothing else.
class foreign_object final : public IDispatch {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        // The out pointer is written before the interface is refused, so a failed query leaves
        // null there and not an old pointer.
        if (!out) return E_POINTER;
        *out = iid == IID_IUnknown || iid == IID_IDispatch ? static_cast<IDispatch*>(this) : nullptr;
        if (!*out) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++refs; }
    // Counts only and never deletes: the object lives on the test's stack, and the final count is
    // what the test checks.
    STDMETHODIMP_(ULONG) Release() override { return --refs; }
    // Reports zero type infos, which is why GetTypeInfo refuses every index and a caller is left
    // with the names and DISPIDs, refused as well.
    STDMETHODIMP GetTypeInfoCount(UINT* n) override { return n ? (*n = 0, S_OK) : E_POINTER; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return DISP_E_BADINDEX; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return DISP_E_MEMBERNOTFOUND;
    }
    // The one reference is the test's own, so a balanced run ends at 1 again.
    ULONG refs = 1;
};

// A zero-based, one-dimensional array of the numbers: as reals for VT_R8, as texts for VT_BSTR,
// and for VT_VARIANT as variants that each hold a text. With VT_BSTR, {1, 2, 3} becomes "1", "2",
// "3".
com::unique_variant vector_of(VARTYPE element, std::initializer_list<double> numbers) {
    com::unique_variant v;
    SAFEARRAY* sa = SafeArrayCreateVector(element, 0, static_cast<ULONG>(numbers.size()));
    LONG i = 0;
    for (double d : numbers) {
        com::unique_variant item;
        V_VT(item.get()) = VT_R8;
        V_R8(item.get()) = d;
        if (element == VT_R8) {
            // What SafeArrayPutElement takes depends on the element type: the address of a double
            // or a VARIANT, but the BSTR itself and not its address. It copies what it is given,
            // so `item` keeps its own text.
            SafeArrayPutElement(sa, &i, &d);
        } else if (element == VT_BSTR) {
            VariantChangeType(item.get(), item.get(), 0, VT_BSTR);
            SafeArrayPutElement(sa, &i, V_BSTR(item.get()));
        } else {
            VariantChangeType(item.get(), item.get(), 0, VT_BSTR);  // texts where numbers belong
            SafeArrayPutElement(sa, &i, item.get());
        }
        ++i;
    }
    // From here the variant owns the array, which is freed when the variant is cleared.
    V_VT(v.get()) = VT_ARRAY | element;
    V_ARRAY(v.get()) = sa;
    return v;
}

using lamp_arrays::kind_and_value;

com::unique_variant matrix_3x3() {
    // Each pair is a count and a lower bound. SafeArrayCreate zeroes the data, so all nine
    // elements are finite and only the shape is wrong.
    SAFEARRAYBOUND bounds[2] = {{3, 0}, {3, 0}};
    com::unique_variant v;
    V_VT(v.get()) = VT_ARRAY | VT_R8;
    V_ARRAY(v.get()) = SafeArrayCreate(VT_R8, 2, bounds);
    return v;
}

com::unique_variant of_type(VARTYPE vt) {
    com::unique_variant v;
    // Nothing but the type is set. For VT_DISPATCH and VT_UNKNOWN this makes a null interface
    // pointer, for VT_NULL there is no value to set.
    V_VT(v.get()) = vt;  // by reference: a null pointer
    return v;
}

com::unique_variant real(double d) {
    com::unique_variant v;
    V_VT(v.get()) = VT_R8;
    V_R8(v.get()) = d;
    return v;
}

com::unique_variant text_value(const wchar_t* t) {
    com::unique_variant v;
    V_VT(v.get()) = VT_BSTR;
    V_BSTR(v.get()) = SysAllocString(t);
    return v;
}

// A reference to a VARIANT that refers to an array that is not there.
struct reference_to_missing_array {
    VARIANT inner{};
    VARIANT outer{};
    reference_to_missing_array() {
        // `outer` leads to `inner`, which leads to a null SAFEARRAY pointer, so following the
        // first reference succeeds and the second has no target. `outer` holds the address of this
        // object's own `inner`: a copy would still point into the original, and the object must
        // outlive every variant made from `outer`.
        V_VT(&inner) = VT_BYREF | VT_ARRAY | VT_R8;
        V_ARRAYREF(&inner) = nullptr;
        V_VT(&outer) = VT_BYREF | VT_VARIANT;
        V_VARIANTREF(&outer) = &inner;
    }
};

// Classes of wrong value, the key into kAccepted. Several rows of the test's table may share one:
// 1e308 and -1e308 are both `huge`, both infinities are `inf`.
enum class wrong { empty, null, text, huge, nan, inf, array2d, two, four, texts, variant_texts, nan_point, no_object,
                   no_unknown, foreign, ref_real, ref_variant, ref_text, ref_array };

// The coercions a put may answer S_OK to: the value converts to the property's type the way
// automation converts it (empty reads as zero, empty text or false; a number as its text or as
// on/off; a huge finite number is a number), and a text property takes any text.
struct coercion {
    wrong value;
    std::vector<kind> into;
};
// An entry permits a change but does not demand it, since a refused put passes too. `huge` leaves
// out integers, because no integer type holds 1e308; `nan` and `inf` leave out reals. A class
// without an entry, such as `null` or the arrays, may change nothing.
const coercion kAccepted[] = {
    {wrong::empty, {kind::real, kind::integer, kind::text, kind::on_off}},
    {wrong::text, {kind::text}},
    {wrong::huge, {kind::real, kind::text, kind::on_off}},
    {wrong::nan, {kind::text, kind::on_off}},
    {wrong::inf, {kind::text, kind::on_off}},
};
// Properties that take any value and keep none.
const wchar_t* const kIgnoresValues[] = {L"WebPreview"};

// Whether a put of this class may answer S_OK and change the state. A name in kIgnoresValues
// settles it for every value before the table is looked at.
bool accepted(wrong value, const property_catalog::property& p) {
    for (const wchar_t* name : kIgnoresValues)
        if (p.name == name) return true;
    for (const coercion& c : kAccepted)
        if (c.value == value && std::find(c.into.begin(), c.into.end(), p.value_kind) != c.into.end()) return true;
    return false;
}

// Works on the light through its type information: SetUp collects the DISPIDs of the readable
// properties, `all` reads them into a snapshot, and a test compares the snapshots taken before and
// after a put. A failed ASSERT in SetUp keeps the test body from running without a catalog.
class WrongValuesTest : public LightWrapperTest {
protected:
    void SetUp() override {
        LightWrapperTest::SetUp();
        ASSERT_EQ(S_OK, light->GetTypeInfo(0, 0x0409, info.put()));
        readable = property_catalog::readable(info.get());
    }
    // Late-bound put, the way a script client makes it.
    HRESULT put(DISPID id, VARIANT value) {
        // Automation wants the new value of a put as an argument named DISPID_PROPERTYPUT, hence
        // one argument and one name. The VARIANT is a shallow copy, so the caller still owns and
        // clears its contents.
        DISPID named = DISPID_PROPERTYPUT;
        DISPPARAMS params{&value, &named, 1, 1};
        return light->Invoke(id, IID_NULL, 0x0409, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr, nullptr);
    }
    property_catalog::snapshot all() { return property_catalog::read_all(light.get(), readable); }

    com::com_ptr<ITypeInfo> info;
    std::vector<DISPID> readable;
};

// Tries each writable property with each value. Accepted puts are not undone, so the state moves
// on from pair to pair and every put needs a fresh snapshot. NaN put into a text property may
// change that text; put into a real property, S_OK passes only if nothing changed.
TEST_F(WrongValuesTest, EveryWritablePropertyRefusesWrongValuesAndKeepsItsState) {
    // Both are declared ahead of the table because its lambdas refer to them, and both must
    // outlive the variants made from them.
    foreign_object stranger;
    reference_to_missing_array missing;
    const struct {
        wrong kind;
        const char* what;
        // Builds a new variant for each put, as each one owns its contents and is cleared at the
        // end of the round.
        std::function<com::unique_variant()> make;
    } values[] = {
        {wrong::empty, "empty", [] { return com::unique_variant(); }},
        {wrong::null, "null", [] { return of_type(VT_NULL); }},
        {wrong::text, "text", [] { return text_value(L"not a number"); }},
        {wrong::huge, "huge", [] { return real(1e308); }},
        {wrong::huge, "huge negative", [] { return real(-1e308); }},
        {wrong::nan, "NaN", [] { return real(kNaN); }},
        {wrong::inf, "infinity", [] { return real(kInf); }},
        {wrong::inf, "minus infinity", [] { return real(-kInf); }},
        {wrong::array2d, "two dimensions", [] { return matrix_3x3(); }},
        {wrong::two, "two elements", [] { return vector_of(VT_R8, {1, 2}); }},
        {wrong::four, "four elements", [] { return vector_of(VT_R8, {1, 2, 3, 4}); }},
        {wrong::texts, "array of texts", [] { return vector_of(VT_BSTR, {1, 2, 3}); }},
        {wrong::variant_texts, "variants holding texts", [] { return vector_of(VT_VARIANT, {1, 2, 3}); }},
        {wrong::nan_point, "point of NaN", [] { return vector_of(VT_R8, {kNaN, 0, kInf}); }},
        {wrong::no_object, "null object", [] { return of_type(VT_DISPATCH); }},
        {wrong::no_unknown, "null unknown", [] { return of_type(VT_UNKNOWN); }},
        {wrong::foreign, "foreign object",
         [&] {
             com::unique_variant v;
             V_VT(v.get()) = VT_DISPATCH;
             V_DISPATCH(v.get()) = &stranger;
             // Clearing the variant releases the object, so the variant needs a reference of its
             // own: the count goes from 1 to 2 and back.
             stranger.AddRef();
             return v;
         }},
        {wrong::ref_real, "reference to no real", [] { return of_type(VT_BYREF | VT_R8); }},
        {wrong::ref_variant, "reference to no variant", [] { return of_type(VT_BYREF | VT_VARIANT); }},
        {wrong::ref_text, "reference to no text", [] { return of_type(VT_BYREF | VT_BSTR); }},
        {wrong::ref_array, "reference to a missing array",
         [&] {
             com::unique_variant v;
             *v.get() = missing.outer;  // references are not owned: clearing leaves them alone
             return v;
         }},
    };
    const auto properties = property_catalog::writable(info.get());
    // Without a lower bound, an empty catalog would let the loops below pass with nothing tried.
    ASSERT_GE(properties.size(), 50u) << "the light's own properties and the host's entity members";
    for (const auto& p : properties) {
        for (const auto& v : values) {
            SCOPED_TRACE(testing::Message() << testing::PrintToString(p.name) << " (" << property_catalog::name_of(p.value_kind)
                                            << ") <- " << v.what);
            const auto before = all();
            com::unique_variant value = v.make();
            const HRESULT hr = put(p.id, *value.get());
            const auto after = all();
            // Compared with S_OK and not by SUCCEEDED: any other code, another success included,
            // must leave the state untouched.
            if (hr == S_OK)
                EXPECT_TRUE(accepted(v.kind, p) || property_catalog::differences(before, after).empty())
                    << "accepted and changed: " << testing::PrintToString(property_catalog::differences(before, after));
            else
                EXPECT_EQ(L"", property_catalog::differences(before, after)) << std::hex << hr;
            // Holds for permitted coercions too: NaN may end up as text, never as a number.
            EXPECT_FALSE(after.non_finite);
        }
    }
    EXPECT_EQ(1u, stranger.refs) << "every reference to the foreign object was given back";
}

// Real-valued puts, straight and through their conversions, all refuse what is not finite.
TEST_F(WrongValuesTest, NonFiniteNumbersAreRefusedByEveryRealProperty) {
    using put_real = HRESULT (STDMETHODCALLTYPE ILightWrapper3::*)(double);
    // Calls the interface methods directly with a double, so no automation conversion stands
    // between the value and the property's own check.
    const struct {
        const char* name;
        put_real put;
    } reals[] = {
        {"HotSpot", &ILightWrapper3::put_HotSpot},
        {"FallOff", &ILightWrapper3::put_FallOff},
        {"Intensity", &ILightWrapper3::put_Intensity},
        {"StartLimit", &ILightWrapper3::put_StartLimit},
        {"EndLimit", &ILightWrapper3::put_EndLimit},
        {"SourceVectorX", &ILightWrapper3::put_SourceVectorX},
        {"SourceVectorY", &ILightWrapper3::put_SourceVectorY},
        {"SourceVectorZ", &ILightWrapper3::put_SourceVectorZ},
        {"WebRotateX", &ILightWrapper3::put_WebRotateX},
        {"WebRotateY", &ILightWrapper3::put_WebRotateY},
        {"WebRotateZ", &ILightWrapper3::put_WebRotateZ},
        {"IlluminanceDistance", &ILightWrapper3::put_IlluminanceDistance},
        {"ShadowRadius", &ILightWrapper3::put_ShadowRadius},
        {"ShadowLength", &ILightWrapper3::put_ShadowLength},
        {"ShadowWidth", &ILightWrapper3::put_ShadowWidth},
        {"LinetypeScale", &ILightWrapper3::put_LinetypeScale},
    };
    // Done before the first snapshot, so this change does not count as a difference.
    change(lightId, [](XrDbLight& l) { l.setLightAttenuation(XrGiLightAttenuation(0, true, 1, 10)); });
    for (const auto& r : reals) {
        // All three are needed: a lower bound alone lets plus infinity through, an upper bound
        // alone minus infinity, and NaN fails neither comparison.
        for (double d : {kNaN, kInf, -kInf}) {
            SCOPED_TRACE(testing::Message() << r.name << " <- " << d);
            const auto before = all();
            // Exactly E_INVALIDARG, where the late-bound test takes any failure. The parentheses
            // are required, as ->* binds more loosely than the call.
            EXPECT_EQ(E_INVALIDARG, (light.get()->*r.put)(d));
            EXPECT_EQ(L"", property_catalog::differences(before, all()));
        }
    }
    // 1e308 radians are finite, their degrees are not.
    EXPECT_EQ(E_INVALIDARG, light->put_WebRotateX(1e308));
    // Guards against a put that passes the checks above by refusing everything.
    EXPECT_EQ(S_OK, light->put_WebRotateX(1.0)) << "finite values still go in";
}

TEST_F(WrongValuesTest, NonFiniteCoordinatesAndLampValuesAreRefused) {
    using put_variant = HRESULT (STDMETHODCALLTYPE ILightWrapper3::*)(VARIANT);
    // The bad number sits in X, then Y, then Z, and last in all three, so checking only the first
    // coordinate is not enough to pass.
    const struct {
        const char* what;
        put_variant put;
        std::function<com::unique_variant()> make;
    } cases[] = {
        {"Position", &ILightWrapper3::put_Position, [] { return point(kNaN, 0, 0); }},
        {"Target", &ILightWrapper3::put_Target, [] { return point(0, kInf, 0); }},
        {"FromVector", &ILightWrapper3::put_FromVector, [] { return point(0, 0, -kInf); }},
        {"ToVector", &ILightWrapper3::put_ToVector, [] { return point(kNaN, kNaN, kNaN); }},
        {"LampIntensity [method, NaN]", &ILightWrapper3::put_LampIntensity,
         [] { return kind_and_value(0, kNaN); }},
        {"LampColor [0, NaN kelvin]", &ILightWrapper3::put_LampColor,
         [] { return kind_and_value(0, kNaN); }},
        // Finite, but no intensity text could show it and read back.
        {"LampIntensity [method, 1e308]", &ILightWrapper3::put_LampIntensity,
         [] { return kind_and_value(0, 1e308); }},
        {"LampIntensity \"1e200 Cd\"", &ILightWrapper3::put_LampIntensity, [] {
             // One text in place of the pair of kind and number, so the limit is tried on this
             // form as well.
             com::unique_variant v;
             V_VT(v.get()) = VT_BSTR;
             V_BSTR(v.get()) = SysAllocString(L"1e200 Cd");
             return v;
         }},
    };
    change(lightId, [](XrDbLight& l) { l.setLampColorType(1); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = all();
        com::unique_variant value = c.make();
        EXPECT_EQ(E_INVALIDARG, (light.get()->*c.put)(*value.get()));
        EXPECT_EQ(L"", property_catalog::differences(before, all()));
    }
    // The palette's X, Y and Z rows of a point.
    auto expander = light.query<IOPMPropertyExpander>(IID_IOPMPropertyExpander);
    // Both puts must change nothing, so one pair of snapshots serves for the two.
    const auto before = all();
    // The temporary variant lives until the end of the full expression, so it is still valid
    // during the call.
    EXPECT_EQ(E_INVALIDARG, expander->SetElementValue(11, 0, *real(kNaN).get()));
    EXPECT_EQ(E_INVALIDARG, expander->SetElementValue(12, 2, *real(kInf).get()));
    EXPECT_EQ(L"", property_catalog::differences(before, all()));
}

// The host's entity operations move the light: what is not finite never reaches them.
TEST_F(WrongValuesTest, EntityOperationsRefuseNonFiniteNumbers) {
    auto origin = point(0, 0, 0);
    auto lost = point(kNaN, 0, 0);
    auto beyond = point(0, kInf, 0);
    com::unique_variant matrix;
    {
        SAFEARRAYBOUND bounds[2] = {{4, 0}, {4, 0}};
        V_VT(matrix.get()) = VT_ARRAY | VT_R8;
        V_ARRAY(matrix.get()) = SafeArrayCreate(VT_R8, 2, bounds);
        double* data = nullptr;
        ASSERT_EQ(S_OK, SafeArrayAccessData(V_ARRAY(matrix.get()), reinterpret_cast<void**>(&data)));
        // Indices 0, 5, 10 and 15 are the diagonal, which makes an identity matrix whichever index
        // runs fastest in memory.
        for (int i = 0; i < 16; ++i) data[i] = i % 5 == 0 ? 1.0 : 0.0;
        // Off the diagonal, and the only element that is not finite.
        data[3] = kNaN;
        // Unlocks the array: a locked one cannot be destroyed, so the variant could not free it.
        SafeArrayUnaccessData(V_ARRAY(matrix.get()));
    }
    const struct {
        const char* what;
        std::function<HRESULT()> call;
    } calls[] = {
        {"Move", [&] { return light->Move(*origin.get(), *lost.get()); }},
        {"Rotate", [&] { return light->Rotate(*origin.get(), kNaN); }},
        {"Rotate3D", [&] { return light->Rotate3D(*origin.get(), *beyond.get(), 1.0); }},
        {"ScaleEntity", [&] { return light->ScaleEntity(*origin.get(), kInf); }},
        {"TransformBy", [&] { return light->TransformBy(*matrix.get()); }},
        {"ArrayRectangular", [&] {
             // Owned by the lambda, so whatever the call puts there is freed on return.
             com::unique_variant objects;
             return light->ArrayRectangular(2, 1, 1, kNaN, 1, 1, objects.put());
         }},
        {"ArrayPolar", [&] {
             com::unique_variant objects;
             return light->ArrayPolar(3, kInf, *origin.get(), objects.put());
         }},
    };
    for (const auto& c : calls) {
        SCOPED_TRACE(c.what);
        const auto before = all();
        EXPECT_EQ(E_INVALIDARG, c.call());
        EXPECT_EQ(L"", property_catalog::differences(before, all()));
    }
}

}  // namespace
