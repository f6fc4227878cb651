// Lamp intensity and colour, the resulting values and web files through ILightWrapper3.
#include <cmath>

#include "ed/XrEdCommandStack.h"
#include "light_fixture.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// A Unix path as Wine's Z: drive shows it.
std::wstring z_path(const std::string& unix_path) {
    // Each '/' becomes '\' and each other byte is widened on its own, so "/data/a.ies" gives
    // "Z:\data\a.ies". No UTF-8 decoding takes place, so a path has to be plain ASCII to arrive
    // intact.
    std::wstring path = L"Z:";
    for (char c : unix_path) path += c == '/' ? L'\\' : static_cast<wchar_t>(c);
    return path;
}

// The name may hold a folder, as in "bad/count_mismatch.ies", because z_path converts the joined
// path as a whole.
std::wstring ies_file(const char* name) { return z_path(std::string(XR_IES_DATA_DIR) + "/" + name); }
// Our own small web files, beside the host scene tests.
std::wstring own_ies_file(const char* name) { return z_path(std::string(XR_TEST_IES_DIR) + "/" + name); }

// Builds a one-dimensional, zero-based array of VARIANTs. SafeArrayPutElement stores copies, so
// the caller keeps its items, while the array itself goes to the returned variant.
com::unique_variant variant_array(std::initializer_list<VARIANT> items) {
    com::unique_variant out;
    SAFEARRAY* sa = SafeArrayCreateVector(VT_VARIANT, 0, static_cast<ULONG>(items.size()));
    LONG i = 0;
    for (VARIANT item : items) {
        SafeArrayPutElement(sa, &i, &item);
        ++i;
    }
    V_VT(out.get()) = VT_ARRAY | VT_VARIANT;
    V_ARRAY(out.get()) = sa;
    return out;
}

// Only the type and the value are set, which is enough for a plain number: it owns no memory and
// needs no VariantClear.
VARIANT i4(long v) {
    VARIANT out;
    V_VT(&out) = VT_I4;
    V_I4(&out) = v;
    return out;
}
VARIANT r8(double v) {
    VARIANT out;
    V_VT(&out) = VT_R8;
    V_R8(&out) = v;
    return out;
}

// SafeArrayGetElement hands back a copy, held by the returned variant. Where that variant is a
// temporary, its BSTR lasts only to the end of the full expression, so the text must be copied
// within it, as lamp_text does through str.
com::unique_variant element(const VARIANT& array, LONG index) {
    com::unique_variant out;
    EXPECT_EQ(S_OK, SafeArrayGetElement(V_ARRAY(&array), &index, out.put()));
    return out;
}

class PhotometricTest : public LightWrapperTest {
protected:
    // Asks the light itself rather than the wrapper, so a test can tell what was stored from what
    // the wrapper reports. The opened pointer ends with the call and is not held across the next
    // put.
    double physical() {
        XrDbObjectPointer<XrDbLight> l(lightId, XrDb::kForRead);
        return l->physicalIntensity();
    }
    int method() {
        XrDbObjectPointer<XrDbLight> l(lightId, XrDb::kForRead);
        return l->physicalIntensityMethod();
    }
    // Takes element 0 of the array that get_LampIntensity returns: the number with its unit.
    std::wstring lamp_text() {
        com::unique_variant v;
        EXPECT_EQ(S_OK, light->get_LampIntensity(v.put()));
        return str(V_BSTR(element(*v.get(), 0).get()));
    }
    // Returns the HRESULT unchecked, since some tests expect the put to fail. The BSTR stays with
    // this helper and is freed on either outcome.
    HRESULT put_web_file(const std::wstring& path) {
        BSTR b = SysAllocString(path.c_str());
        HRESULT hr = light->put_WebFile(b);
        SysFreeString(b);
        return hr;
    }
};

TEST_F(PhotometricTest, IntensityTextsCarryTheMethodsUnit) {
    // The two numbers play different parts: 1500 is the lamp's own value and 0.5 a factor, so
    // LampIntensity shows 1500 and ResultIntensity shows 1500 * 0.5 = 750.
    change(lightId, [](XrDbLight& l) {
        l.setPhysicalIntensity(1500);
        l.setPhysicalIntensityMethod(0);
        l.setIntensity(0.5);
    });
    com::unique_variant v;
    ASSERT_EQ(S_OK, light->get_LampIntensity(v.put()));
    ASSERT_EQ(VT_ARRAY | VT_VARIANT, V_VT(v.get()));
    EXPECT_EQ(L"1500.000 Cd", str(V_BSTR(element(*v.get(), 0).get())));
    EXPECT_EQ(0, V_I4(element(*v.get(), 1).get())) << "1 only for a distant light";
    BSTR result = nullptr;
    ASSERT_EQ(S_OK, light->get_ResultIntensity(&result));
    EXPECT_EQ(L"750.000 Cd", str(result));
    SysFreeString(result);

    // Method 1 gives Lm. Method 2 depends on the lighting units: 1 gives Fc, while 2 and 0 give
    // Lx. The number stays 1500 in each row, so only the unit's name follows the settings and
    // nothing is converted.
    const struct {
        int method;
        short units;
        const wchar_t* text;
    } units[] = {{1, 0, L"1500.000 Lm"}, {2, 1, L"1500.000 Fc"}, {2, 2, L"1500.000 Lx"}, {2, 0, L"1500.000 Lx"}};
    for (const auto& u : units) {
        change(lightId, [&](XrDbLight& l) { l.setPhysicalIntensityMethod(u.method); });
        set_lighting_units(u.units);
        EXPECT_EQ(u.text, lamp_text());
    }
    // The result is worked out from other properties and cannot be written.
    EXPECT_EQ(E_FAIL, light->put_ResultIntensity(nullptr));
}

TEST_F(PhotometricTest, LampIntensityTakesATextOrTheArrayForm) {
    com::unique_variant text;
    V_VT(text.get()) = VT_BSTR;
    V_BSTR(text.get()) = SysAllocString(L"200Lm");
    ASSERT_EQ(S_OK, light->put_LampIntensity(*text.get()));
    EXPECT_EQ(200, physical());
    EXPECT_EQ(0, method()) << "the text's unit leaves the method";

    // The array form is {method, intensity}, a VT_I4 followed by a VT_R8. Unlike the text, it sets
    // both.
    auto form = variant_array({i4(1), r8(300.0)});
    ASSERT_EQ(S_OK, light->put_LampIntensity(*form.get()));
    EXPECT_EQ(300, physical());
    EXPECT_EQ(1, method());

    com::unique_variant words;
    V_VT(words.get()) = VT_BSTR;
    V_BSTR(words.get()) = SysAllocString(L"bright");
    auto swapped = variant_array({r8(300.0), i4(1)});
    auto short_form = variant_array({i4(1)});
    // Three shapes are refused: a text without a number, the right two types in the wrong order,
    // and an array that lacks the intensity.
    for (VARIANT* bad : {words.get(), swapped.get(), short_form.get()}) EXPECT_EQ(E_FAIL, light->put_LampIntensity(*bad));
    // A bare real is refused as well; the number has to come as a text or inside the array.
    VARIANT number = r8(5);
    EXPECT_EQ(E_FAIL, light->put_LampIntensity(number));
    EXPECT_EQ(300, physical());

    auto negative = variant_array({i4(2), r8(-5.0)});  // refused by the light: the method comes back
    EXPECT_EQ(E_FAIL, light->put_LampIntensity(*negative.get()));
    EXPECT_EQ(1, method());
}

TEST_F(PhotometricTest, LampColourTemperaturesWithinTheRange) {
    // Both ends belong to the range: 1000 and 20000 are taken, 999 and 20001 are not.
    const struct {
        double kelvin;
        HRESULT expected;
    } cases[] = {{999, E_FAIL}, {1000, S_OK}, {6500, S_OK}, {20000, S_OK}, {20001, E_FAIL}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kelvin);
        // Kind 0 announces a temperature, which has to be a VT_R8.
        auto value = variant_array({i4(0), r8(c.kelvin)});
        EXPECT_EQ(c.expected, light->put_LampColor(*value.get()));
    }
    XrDbObjectPointer<XrDbLight> l(lightId, XrDb::kForRead);
    // The last case, 20001, was refused, so the 20000 stored just before it must still be there.
    EXPECT_EQ(20000, l->lampColorTemp());
}

TEST_F(PhotometricTest, MalformedLampColoursChangeNothing) {
    // Kind 1 with preset 5 is the known state that the refused writes below must leave alone.
    auto preset = variant_array({i4(1), i4(5)});
    ASSERT_EQ(S_OK, light->put_LampColor(*preset.get()));
    // Each of these breaks one rule: the temperature is an integer instead of a real, the kind is
    // neither 0 nor 1, or the third element is a real.
    auto kelvin_as_integer = variant_array({i4(0), i4(3000)});
    auto unknown_kind = variant_array({i4(2), i4(5)});
    auto rgb_as_real = variant_array({i4(1), i4(5), r8(1)});
    for (VARIANT* bad : {kelvin_as_integer.get(), unknown_kind.get(), rgb_as_real.get()}) EXPECT_EQ(E_FAIL, light->put_LampColor(*bad));
    XrDbObjectPointer<XrDbLight> l(lightId, XrDb::kForRead);
    EXPECT_EQ(1, l->lampColorType());
    EXPECT_EQ(5, l->lampColorPreset());
}

TEST_F(PhotometricTest, IntegerArraysAreTakenWhileTheHostsColourCommandRuns) {
    com::unique_variant ints;
    // A typed array holds bare longs instead of VARIANTs, so SafeArrayPutElement is given pointers
    // to the numbers.
    SAFEARRAY* sa = SafeArrayCreateVector(VT_I4, 0, 2);
    LONG i0 = 0, i1 = 1, kind = 1, preset = 3;
    SafeArrayPutElement(sa, &i0, &kind);
    SafeArrayPutElement(sa, &i1, &preset);
    V_VT(ints.get()) = VT_ARRAY | VT_I4;
    V_ARRAY(ints.get()) = sa;
    // The same array {1, 3} is written twice, so only the pushed command flag decides whether a
    // VT_I4 array is taken.
    EXPECT_EQ(E_FAIL, light->put_LampColor(*ints.get()));
    xredPushCommandFlags(0x8000000);
    // EXPECT rather than ASSERT, because a failing ASSERT returns at once and would leave the flag
    // pushed.
    EXPECT_EQ(S_OK, light->put_LampColor(*ints.get()));
    xredPopCommandFlags();
    XrDbObjectPointer<XrDbLight> l(lightId, XrDb::kForRead);
    EXPECT_EQ(3, l->lampColorPreset());
}

TEST_F(PhotometricTest, LampColourReadPacksTheLampRgb) {
    change(lightId, [](XrDbLight& l) {
        l.setLampColorType(1);
        l.setLampColorPreset(14);
        l.setLampColorRGB({1.0, 0.5, 0.0});
    });
    com::unique_variant v;
    ASSERT_EQ(S_OK, light->get_LampColor(v.put()));
    EXPECT_EQ(1, V_I4(element(*v.get(), 0).get()));
    EXPECT_EQ(14, V_I4(element(*v.get(), 1).get()));
    // Red sits in the low byte and green in the next: 1.0 gives 255, 0.5 * 255 = 127.5 is cut to
    // 127, and blue adds 0, so the value is 255 + 32512 = 32767.
    EXPECT_EQ(255u + 256u * 127u, V_UI4(element(*v.get(), 2).get()));
}

TEST_F(PhotometricTest, ResultColourIsTheFilterTimesTheLamp) {
    // A white filter leaves the lamp's colour as it is, so the result shows the rounding alone:
    // 0.5 * 255 = 127.5 becomes 127 and 0.25 * 255 = 63.75 becomes 63. Fractions are cut off, not
    // rounded.
    change(lightId, [](XrDbLight& l) {
        XrCmColor white;
        white.setRGB(255, 255, 255);
        l.setLightColor(white);
        l.setLampColorType(1);
        l.setLampColorPreset(14);
        l.setLampColorRGB({1.0, 0.5, 0.25});
    });
    com::com_ptr<IVeloXrCmColor> result;
    ASSERT_EQ(S_OK, light->get_ResultColor(result.put()));
    long r = 0, g = 0, b = 0;
    result->get_Red(&r);
    result->get_Green(&g);
    result->get_Blue(&b);
    EXPECT_EQ(255, r);
    EXPECT_EQ(127, g);
    EXPECT_EQ(63, b);
    EXPECT_EQ(E_FAIL, light->put_ResultColor(result.get()));
}

// Colour and result colour report a light they cannot reach alike, with the same error info.
TEST_F(PhotometricTest, ColourReadsOfAnUnreachableLightReportTheFailedOpen) {
    doc->setLockRefused(true);
    com::com_ptr<IVeloXrCmColor> color, result;
    // Clears the thread's error info, so that what is fetched next can only come from get_Color.
    SetErrorInfo(0, nullptr);
    EXPECT_EQ(E_FAIL, light->get_Color(color.put()));
    com::com_ptr<IErrorInfo> first;
    ASSERT_EQ(S_OK, GetErrorInfo(0, first.put()));
    // GetErrorInfo also empties the slot, so the second report has to be set by this call and
    // cannot be left over from the first.
    EXPECT_EQ(E_FAIL, light->get_ResultColor(result.put()));
    com::com_ptr<IErrorInfo> second;
    ASSERT_EQ(S_OK, GetErrorInfo(0, second.put()));
    doc->setLockRefused(false);
    EXPECT_FALSE(color || result);
    com::unique_bstr expected, text;
    first->GetDescription(expected.put());
    second->GetDescription(text.put());
    EXPECT_STREQ(L"Failed to open object.", text.get());
    EXPECT_STREQ(expected.get(), text.get());
}

TEST_F(PhotometricTest, WebFileSetsTheLampIntensityToItsPeak) {
    const std::wstring file = ies_file("examp1.ies");
    ASSERT_EQ(S_OK, put_web_file(file));
    // 1065.2 has no exact float form. The expected value is the float widened to double; a plain
    // 1065.2 would differ in the later digits.
    EXPECT_EQ(static_cast<double>(1065.2f), physical());
    EXPECT_EQ(0, method());
    BSTR stored = nullptr;
    light->get_WebFile(&stored);
    EXPECT_EQ(0, _wcsicmp(file.c_str(), stored));
    SysFreeString(stored);

    // 5 is a marker: reading the file again would bring the intensity back to 1065.2.
    change(lightId, [](XrDbLight& l) { l.setPhysicalIntensity(5); });
    std::wstring other_case = file;
    for (auto& c : other_case) c = static_cast<wchar_t>(towupper(c));
    EXPECT_EQ(S_OK, put_web_file(other_case));
    EXPECT_EQ(5, physical()) << "the same file in another case changes nothing";
}

TEST_F(PhotometricTest, UnreadableWebFileShowsOneMessageAndChangesNothing) {
    ASSERT_EQ(S_OK, put_web_file(ies_file("Testlamp_Isym4_43cef5d76a391dd85c41d4d09d68600d.ies")));
    const double before = physical();
    EXPECT_NEAR(1393.9035, before, 1e-3);
    for (const char* bad : {"bad/count_mismatch.ies", "bad/truncated_candela.ies"}) {
        // Emptied for each file, so the count of 1 below means one message per failed put.
        xruser::clearLog();
        EXPECT_EQ(E_FAIL, put_web_file(ies_file(bad)));
        ASSERT_EQ(1u, xruser::log().size());
        EXPECT_EQ(text(2953), xruser::log()[0].text);
    }
    EXPECT_EQ(before, physical());
    BSTR stored = nullptr;
    light->get_WebFile(&stored);
    EXPECT_NE(nullptr, wcsstr(stored, L"Testlamp_Isym4"));
    SysFreeString(stored);
    com::unique_variant preview;
    // The preview still answers a text, because the earlier, readable file is still the light's
    // web file.
    EXPECT_EQ(S_OK, light->get_WebPreview(preview.put()));
    EXPECT_EQ(VT_BSTR, V_VT(preview.get()));
}

// Files that read but whose peak is no usable lamp intensity count as unreadable.
TEST_F(PhotometricTest, WebWithoutAFinitePositivePeakIsUnreadable) {
    ASSERT_EQ(S_OK, put_web_file(ies_file("examp1.ies")));
    // Reading examp1.ies leaves method 0, so with 1 set here a failed read that still touched the
    // method would show.
    change(lightId, [](XrDbLight& l) { l.setPhysicalIntensityMethod(1); });
    const double before = physical();
    for (const char* bad : {"peak_beyond_float.ies", "peak_multiplied_beyond_float.ies", "peak_zero.ies",
                            "peak_minus_zero.ies", "peak_negative.ies"}) {
        SCOPED_TRACE(bad);
        xruser::clearLog();
        EXPECT_EQ(E_FAIL, put_web_file(own_ies_file(bad)));
        ASSERT_EQ(1u, xruser::log().size());
        EXPECT_EQ(text(2953), xruser::log()[0].text);
        EXPECT_EQ(before, physical());
        EXPECT_FALSE(std::signbit(physical()));
        EXPECT_EQ(1, method());
        BSTR stored = nullptr;
        light->get_WebFile(&stored);
        EXPECT_NE(nullptr, wcsstr(stored, L"examp1.ies"));
        SysFreeString(stored);
    }
}

TEST_F(PhotometricTest, WebRotationIsStoredInDegrees) {
    // The wrapper speaks radians and the light stores degrees: pi / 2 becomes 90 and pi becomes
    // 180.
    ASSERT_EQ(S_OK, light->put_WebRotateZ(kPi / 2));
    ASSERT_EQ(S_OK, light->put_WebRotateX(kPi));
    {
        // The inner block ends this read access before the wrapper is called again.
        XrDbObjectPointer<XrDbLight> l(lightId, XrDb::kForRead);
        EXPECT_DOUBLE_EQ(90, l->webRotation().z);
        EXPECT_DOUBLE_EQ(180, l->webRotation().x);
        EXPECT_DOUBLE_EQ(0, l->webRotation().y);
    }
    double z = 0;
    ASSERT_EQ(S_OK, light->get_WebRotateZ(&z));
    EXPECT_DOUBLE_EQ(kPi / 2, z);
    EXPECT_EQ(S_OK, light->put_IlluminanceDistance(2.5));
    double d = 0;
    light->get_IlluminanceDistance(&d);
    EXPECT_EQ(2.5, d);
    EXPECT_EQ(E_FAIL, light->put_IlluminanceDistance(-1)) << "refused by the light";
}

}  // namespace
