// The text the palette shows for values it reads itself: the same whatever the locale.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "hostcom/variant.h"
#include "value_text.h"

namespace {

using hostcom::variant;
using xrpalette::value_text;

std::string narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }

// A value made by `fill` and the text it shows.
struct value_case {
    const char* what;
    std::function<void(VARIANT*)> fill;
    const wchar_t* text;
};

std::function<void(VARIANT*)> r8(double d) {
    return [d](VARIANT* v) { V_VT(v) = VT_R8, V_R8(v) = d; };
}

SAFEARRAY* vector_of(VARTYPE vt, std::vector<VARIANT> elements) {
    SAFEARRAY* sa = SafeArrayCreateVector(vt, 0, static_cast<ULONG>(elements.size()));
    for (LONG i = 0; i < static_cast<LONG>(elements.size()); ++i) {
        VARIANT& e = elements[static_cast<size_t>(i)];
        if (vt == VT_VARIANT)
            SafeArrayPutElement(sa, &i, &e);
        else
            SafeArrayPutElement(sa, &i, vt == VT_BSTR ? static_cast<void*>(V_BSTR(&e)) : static_cast<void*>(&V_I4(&e)));
        VariantClear(&e);
    }
    return sa;
}

// An object that answers neither IDispatch nor anything else: it has no text.
struct bare_object final : IUnknown {
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        *out = iid == IID_IUnknown ? this : nullptr;
        return *out ? S_OK : E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
} g_bare;

double g_byref_double = 2.75;

const std::vector<value_case>& cases() {
    static const std::vector<value_case> table = {
        {"empty", [](VARIANT*) {}, L""},
        {"null", [](VARIANT* v) { V_VT(v) = VT_NULL; }, L""},
        {"text", [](VARIANT* v) { V_VT(v) = VT_BSTR, V_BSTR(v) = SysAllocString(L"Spot 1,5"); }, L"Spot 1,5"},
        {"tenth", r8(0.1), L"0.1"},
        {"negative", r8(-2.5), L"-2.5"},
        {"third", r8(1.0 / 3), L"0.333333333333333"},
        {"many digits", r8(123456789.125), L"123456789.125"},
        {"zero", r8(0.0), L"0"},
        {"negative zero", r8(-0.0), L"0"},
        {"large", r8(1e20), L"1E+20"},
        {"small", r8(1.5e-7), L"1.5E-07"},
        {"sixteen digits", r8(1234567890123456.0), L"1.23456789012346E+15"},
        {"float", [](VARIANT* v) { V_VT(v) = VT_R4, V_R4(v) = 0.1f; }, L"0.1"},
        {"float digits", [](VARIANT* v) { V_VT(v) = VT_R4, V_R4(v) = 1.0f / 3; }, L"0.3333333"},
        {"long", [](VARIANT* v) { V_VT(v) = VT_I4, V_I4(v) = -42000; }, L"-42000"},
        {"short", [](VARIANT* v) { V_VT(v) = VT_I2, V_I2(v) = -7; }, L"-7"},
        {"byte", [](VARIANT* v) { V_VT(v) = VT_UI1, V_UI1(v) = 200; }, L"200"},
        {"unsigned", [](VARIANT* v) { V_VT(v) = VT_UI4, V_UI4(v) = 4000000000u; }, L"4000000000"},
        {"64 bits", [](VARIANT* v) { V_VT(v) = VT_I8, V_I8(v) = -9000000000LL; }, L"-9000000000"},
        {"true", [](VARIANT* v) { V_VT(v) = VT_BOOL, V_BOOL(v) = VARIANT_TRUE; }, L"-1"},
        {"odd truth", [](VARIANT* v) { V_VT(v) = VT_BOOL, V_BOOL(v) = 5; }, L"5"},
        {"false", [](VARIANT* v) { V_VT(v) = VT_BOOL, V_BOOL(v) = VARIANT_FALSE; }, L"0"},
        {"signed byte", [](VARIANT* v) { V_VT(v) = VT_I1, V_I1(v) = -100; }, L"-100"},
        {"unsigned 64 bits", [](VARIANT* v) { V_VT(v) = VT_UI8, V_UI8(v) = 18446744073709551615ULL; }, L"18446744073709551615"},
        {"decimal",
         [](VARIANT* v) {
             V_VT(v) = VT_DECIMAL;
             V_DECIMAL(v).scale = 4;
             V_DECIMAL(v).sign = DECIMAL_NEG;
             V_DECIMAL(v).Lo64 = 12345600;
         },
         L"-1234.56"},
        {"date and time", [](VARIANT* v) { V_VT(v) = VT_DATE, V_DATE(v) = 36526.75; }, L"1/1/2000 6:00:00 PM"},
        {"date", [](VARIANT* v) { V_VT(v) = VT_DATE, V_DATE(v) = 36527; }, L"1/2/2000"},
        {"currency", [](VARIANT* v) { V_VT(v) = VT_CY, V_CY(v).int64 = 125000; }, L"12.5"},
        {"by reference", [](VARIANT* v) { V_VT(v) = VT_BYREF | VT_R8, V_R8REF(v) = &g_byref_double; }, L"2.75"},
        {"error code", [](VARIANT* v) { V_VT(v) = VT_ERROR, V_ERROR(v) = DISP_E_PARAMNOTFOUND; }, L"(value)"},
        {"object without text", [](VARIANT* v) { V_VT(v) = VT_UNKNOWN, V_UNKNOWN(v) = &g_bare; }, L"(object)"},
        {"array of doubles",
         [](VARIANT* v) {
             V_VT(v) = VT_ARRAY | VT_R8;
             V_ARRAY(v) = SafeArrayCreateVector(VT_R8, 0, 3);
             double* d = nullptr;
             SafeArrayAccessData(V_ARRAY(v), reinterpret_cast<void**>(&d));
             d[0] = 1.5, d[1] = -0.25, d[2] = 1e20;
             SafeArrayUnaccessData(V_ARRAY(v));
         },
         L"[1.5, -0.25, 1E+20]"},
        {"array of variants",
         [](VARIANT* v) {
             V_VT(v) = VT_ARRAY | VT_VARIANT;
             std::vector<VARIANT> e(3);
             for (VARIANT& x : e) VariantInit(&x);
             V_VT(&e[0]) = VT_I4, V_I4(&e[0]) = 3;
             V_VT(&e[1]) = VT_BSTR, V_BSTR(&e[1]) = SysAllocString(L"a");
             V_VT(&e[2]) = VT_BOOL, V_BOOL(&e[2]) = VARIANT_TRUE;
             V_ARRAY(v) = vector_of(VT_VARIANT, e);
         },
         L"[3, a, -1]"},
        {"empty array", [](VARIANT* v) { V_VT(v) = VT_ARRAY | VT_I4, V_ARRAY(v) = SafeArrayCreateVector(VT_I4, 0, 0); }, L"[]"},
    };
    return table;
}

std::wstring text_of(const value_case& c) {
    hostcom::variant v;
    c.fill(v.put());
    return value_text(v.get());
}

TEST(ValueText, ValuesReadAsTheirFixedTexts) {
    for (const value_case& c : cases()) EXPECT_EQ(narrow(c.text), narrow(text_of(c))) << c.what;
}

// German numbers use a decimal comma; the palette's table must not follow the thread's or the C
// library's locale.
TEST(ValueText, AGermanLocaleChangesNoText) {
    const LCID thread = GetThreadLocale();
    const std::string crt = std::setlocale(LC_ALL, nullptr);
    ASSERT_TRUE(SetThreadLocale(0x0407));
    const bool german_crt = std::setlocale(LC_ALL, "German_Germany") || std::setlocale(LC_ALL, "de-DE");
    for (const value_case& c : cases()) EXPECT_EQ(narrow(c.text), narrow(text_of(c))) << c.what;
    SetThreadLocale(thread);
    std::setlocale(LC_ALL, crt.c_str());
    EXPECT_TRUE(german_crt) << "the C library's locale stayed as it was";
}

}  // namespace
