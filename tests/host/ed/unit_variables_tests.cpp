// The drawing library's unit texts follow the current document's unit variables.
#include <string>

#include "db/units/xrdb_unit_texts.h"
#include "ed/XrEdResbuf.h"
#include "hosted_fixture.h"

namespace {

// ASSERT_EQ in a helper returns only from the helper; the calling test is marked failed but runs
// on.
void setShort(const wchar_t* name, short v) {
    resbuf rb{};
    rb.restype = RTSHORT;
    rb.resval.rint = v;
    ASSERT_EQ(xredSetVar(name, &rb), RTNORM);
}

std::wstring angleText(double a) {
    // The question mark shows up in the comparison if the call leaves the buffer untouched.
    // Passing -1 for mode and precision selects the current variables.
    wchar_t buf[32] = L"?";
    EXPECT_EQ(xrdbAngToS(a, -1, -1, buf, 32), 5100);
    return buf;
}

using UnitVariables = HostedTest;

TEST_F(UnitVariables, CurrentUnitsAreTheCurrentDocumentsVariables) {
    const double right = 3.14159265358979323846 / 2;
    EXPECT_EQ(angleText(right), L"90") << "a document without the variables has the defaults";
    setShort(L"AUNITS", 2);
    setShort(L"AUPREC", 1);
    EXPECT_EQ(angleText(right), L"100.0g");
    double value = 0;
    // The text has no unit, so it is read in the current one: 50 where a right angle is 100 gives
    // half a right angle.
    ASSERT_EQ(xrdbAngToF(L"50", -1, &value), 5100);
    EXPECT_DOUBLE_EQ(value, right / 2);

    resbuf real{};
    real.restype = RTREAL;
    real.resval.rreal = 3.7;  // truncated as every reader of a unit variable does
    ASSERT_EQ(xredSetVar(L"LUNITS", &real), RTNORM);
    setShort(L"LUPREC", 0);
    wchar_t buf[32];
    // 15.5 inches are one foot and 3.5 inches, and precision 0 rounds the rest up to 4.
    ASSERT_EQ(xrdbRToS(15.5, -1, -1, buf, 32), 5100);
    EXPECT_STREQ(buf, L"1'-4\"");

    XrApDocument* fresh = xrDocManager()->newDocument(L"Fresh");
    ASSERT_TRUE(fresh);
    EXPECT_EQ(angleText(right), L"90") << "the variables are the document's own";
}

}  // namespace
