// Stored numbers read back exactly, whatever the locale of the user or the C runtime.
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <cmath>
#include <limits>

#include "com/number_text.h"
#include "com/owners.h"

namespace {

// The locale a German user runs with: a ',' decimal point for the runtime and for automation.
class german_locale : public ::testing::Test {
protected:
    void SetUp() override {
        thread_locale_ = GetThreadLocale();
        SetThreadLocale(MAKELCID(0x0407, SORT_DEFAULT));
        const char* c = std::setlocale(LC_ALL, nullptr);
        c_locale_ = c ? c : "C";
        std::setlocale(LC_ALL, "German_Germany.1252");
        std::setlocale(LC_ALL, "de-DE");
    }
    void TearDown() override {
        SetThreadLocale(thread_locale_);
        std::setlocale(LC_ALL, c_locale_.c_str());
    }
    LCID thread_locale_ = 0;
    std::string c_locale_;
};

TEST_F(german_locale, NumbersRoundTripExactly) {
    const double values[] = {0.1, -0.5, 1.0 / 0.09290304, 3.0, 1e300, -1e-300, 4464.0, 0.0, -0.0,
                             std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max()};
    for (double v : values) {
        std::wstring text = com::number_text(v);
        double back = 1234.5;
        ASSERT_TRUE(com::parse_number(text, &back)) << text;
        EXPECT_EQ(0, std::memcmp(&v, &back, sizeof v)) << text;  // bit for bit, -0 included
        EXPECT_EQ(std::wstring::npos, text.find(L',')) << text;
    }
    EXPECT_EQ(L"0.1", com::number_text(0.1));
    EXPECT_EQ(L"-65535", com::number_text(-65535LL));

    // What automation's own conversion does under this locale: the reason for the above.
    com::unique_variant text, number;
    V_VT(text.get()) = VT_BSTR;
    V_BSTR(text.get()) = SysAllocString(L"0.1");
    ASSERT_EQ(S_OK, VariantChangeTypeEx(number.get(), text.get(), 0x0407, 0, VT_R8));
    EXPECT_NE(0.1, V_R8(number.get()));
}

TEST(NumberText, RefusesWhatIsNotAWholeInvariantNumber) {
    const wchar_t* refused[] = {L"", L" 1", L"1 ", L"0,5", L"1.2.3", L"1e", L"--1", L"+-1", L"1,000",
                                L"nan", L"inf", L"-inf", L"1e400", L"0x10", L"\x0661"};
    for (const wchar_t* t : refused) {
        double d = 42.0;
        EXPECT_FALSE(com::parse_number(t, &d)) << t;
        EXPECT_EQ(42.0, d);
    }
    double d = 0;
    EXPECT_FALSE(com::parse_number(std::wstring_view(L"1\0" L"2", 3), &d));  // an embedded NUL
    EXPECT_TRUE(com::parse_number(L"+2.5e-3", &d));
    EXPECT_EQ(2.5e-3, d);
    long long n = 0;
    EXPECT_TRUE(com::parse_number(L"-42", &n));
    EXPECT_EQ(-42, n);
    EXPECT_FALSE(com::parse_number(L"4.5", &n));
    EXPECT_FALSE(com::parse_number(L"99999999999999999999", &n));
    EXPECT_FALSE(com::parse_number(L"1", static_cast<double*>(nullptr)));
    EXPECT_EQ(L"inf", com::number_text(std::numeric_limits<double>::infinity()));
}

}  // namespace
