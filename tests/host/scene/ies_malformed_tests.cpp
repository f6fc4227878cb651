// Files a reader must refuse: the broken real files, bad counts and numbers, and a file cut at
// any point.
#include <gtest/gtest.h>

#include <string>

#include "hostscene_testing.h"

namespace {

using hostscene::readPeak;
using hostscene::ScratchFolder;

// Feeds web files to readPeak, which gives a value only when the read succeeds, and checks which
// are refused and which still read. Most files are built as text, written to a scratch folder that
// the test owns, and read back by path. The refusal tests that make their own files also read a
// sound one, so that a reader refusing everything could not pass. The accepting tests mark the
// other side of the border: line ends, separators and end-of-file marks that must not matter.
TEST(IesRefused, EveryBrokenFile) {
    const wchar_t* broken[] = {L"bad/truncated_candela.ies", L"bad/missing_tilt.ies", L"bad/non_numeric_value.ies",
                               L"bad/count_mismatch.ies", L"bad/empty.ies", L"bad/no_such_file.ies"};
    for (const wchar_t* file : broken) {
        SCOPED_TRACE(testing::Message() << file);
        EXPECT_FALSE(readPeak(hostscene::realFile(file)).has_value());
    }
}

// A 3 x 1 web whose lamp line, angles and values a case may replace.
struct Parts {
    // In order: lamps, lumens per lamp, candela multiplier, vertical count, horizontal count,
    // photometric type, units type and three dimensions. The counts must agree with the lists
    // below: 3 x 1 needs three vertical angles, one horizontal angle and three candela values.
    std::string lampLine = "1 1000 1 3 1 1 1 0 0 0";
    std::string vertical = "0 45 90";
    std::string horizontal = "0";
    std::string candela = "10 20 30";
    std::string tail;
};

// The tail goes after the line end that closes the candela values, so an empty tail leaves a
// complete file and any other tail is surplus text.
std::string webFile(const Parts& p) {
    return "IESNA:LM-63-2002\n[TEST] x\nTILT=NONE\n" + p.lampLine + "\n1 1 10\n" + p.vertical + "\n" + p.horizontal +
           "\n" + p.candela + "\n" + p.tail;
}

// The change is a plain function pointer, which works because the lambdas in the table capture
// nothing.
struct VariantCase {
    const char* what;
    void (*change)(Parts&);
};

// Each row starts from the valid defaults and names the rule it breaks. In the sample cap row both
// counts are 5000, far below the 100001 of the row for the vertical cap, but their product is
// 25,000,000 samples.
const VariantCase kRefused[] = {
    {"negative vertical count", [](Parts& p) { p.lampLine = "1 1000 1 -3 1 1 1 0 0 0"; }},
    {"zero vertical count", [](Parts& p) { p.lampLine = "1 1000 1 0 1 1 1 0 0 0"; }},
    {"fractional vertical count", [](Parts& p) { p.lampLine = "1 1000 1 2.5 1 1 1 0 0 0"; }},
    {"vertical count over the cap", [](Parts& p) { p.lampLine = "1 1000 1 100001 1 1 1 0 0 0"; }},
    {"absurd vertical count", [](Parts& p) { p.lampLine = "1 1000 1 1e12 1 1 1 0 0 0"; }},
    {"zero horizontal count", [](Parts& p) { p.lampLine = "1 1000 1 3 0 1 1 0 0 0"; }},
    {"negative horizontal count", [](Parts& p) { p.lampLine = "1 1000 1 3 -1 1 1 0 0 0"; }},
    {"more samples than the cap", [](Parts& p) { p.lampLine = "1 1000 1 5000 5000 1 1 0 0 0"; }},
    {"zero lamps", [](Parts& p) { p.lampLine = "0 1000 1 3 1 1 1 0 0 0"; }},
    {"negative lamps", [](Parts& p) { p.lampLine = "-1 1000 1 3 1 1 1 0 0 0"; }},
    {"zero multiplier", [](Parts& p) { p.lampLine = "1 1000 0 3 1 1 1 0 0 0"; }},
    {"photometric type 4", [](Parts& p) { p.lampLine = "1 1000 1 3 1 4 1 0 0 0"; }},
    {"units type 3", [](Parts& p) { p.lampLine = "1 1000 1 3 1 1 3 0 0 0"; }},
    {"vertical angles not ascending", [](Parts& p) { p.vertical = "0 90 45"; }},
    {"a repeated horizontal angle", [](Parts& p) {
         // Two horizontal angles call for 3 x 2 = 6 candela values. They are supplied in full, so
         // the repeated angle is the only thing left to refuse.
         p.lampLine = "1 1000 1 3 2 1 1 0 0 0";
         p.horizontal = "0 0";
         p.candela = "1 2 3 4 5 6";
     }},
    {"a value left over", [](Parts& p) { p.tail = "40\n"; }},
    {"text after the values", [](Parts& p) { p.tail = "end\n"; }},
    {"hexadecimal", [](Parts& p) { p.candela = "10 0x14 30"; }},
    {"infinity", [](Parts& p) { p.candela = "10 inf 30"; }},
    {"not a number", [](Parts& p) { p.candela = "10 nan 30"; }},
    {"two points", [](Parts& p) { p.candela = "10 2.0.0 30"; }},
    {"an exponent without digits", [](Parts& p) { p.candela = "10 2e 30"; }},
    {"a double sign", [](Parts& p) { p.candela = "10 --2 30"; }},
    {"a bare point", [](Parts& p) { p.candela = "10 . 30"; }},
    {"a value out of the double range", [](Parts& p) { p.candela = "10 1e999 30"; }},
    {"a unit glued to a value", [](Parts& p) { p.candela = "10 20cd 30"; }},
};

TEST(IesRefused, BadCountsAndNumbers) {
    ScratchFolder scratch;
    // The unchanged web reads, so each refusal below is the change's doing.
    ASSERT_EQ(30.0f, readPeak(scratch.write(L"control.ies", webFile(Parts{}))).value_or(-1));
    for (const VariantCase& c : kRefused) {
        SCOPED_TRACE(c.what);
        // Fresh parts for every case, so that one change does not carry over into the next.
        Parts parts;
        c.change(parts);
        // The same name is used each time; write creates the file anew, so nothing of a longer
        // earlier variant remains.
        EXPECT_FALSE(readPeak(scratch.write(L"variant.ies", webFile(parts))).has_value());
    }
}

// The name stops at the NUL for the file system, so another file than the one named would be read.
TEST(IesRefused, ATiltFileNameWithANulByte) {
    ScratchFolder scratch;
    // The lamp file has to exist under the short name. Otherwise a reader that cut the name at the
    // NUL would fail for want of a file and the test would prove nothing.
    scratch.write(L"lamp.tlt", "1\n3\n0 45 90\n1.0 0.95 0.9\n");
    auto web = [](const std::string& tiltName) {
        return "IESNA:LM-63-2002\nTILT=" + tiltName + "\n1 1000 1 3 1 1 1 0 0 0\n1 1 10\n0 45 90\n0\n10 20 30\n";
    };
    ASSERT_EQ(30.0f, readPeak(scratch.write(L"named.ies", web("lamp.tlt"))).value_or(-1));
    // With ".other" the NUL stands inside the name, with the empty tail it is the last character.
    for (const char* tail : {".other", ""}) {
        SCOPED_TRACE(tail);
        // Building from a std::string keeps the NUL in the file; a plain literal would end there.
        EXPECT_FALSE(readPeak(scratch.write(L"zero_byte.ies", web(std::string("lamp.tlt") + '\0' + tail))).has_value());
    }
}

TEST(IesAccepted, LineEndsAndWrappingDoNotMatter) {
    ScratchFolder scratch;
    // All four hold the same web with candela 1, 2, 3, so the peak is 3. Values are taken as one
    // stream: in the second form "1 1 0 0" ends with the first vertical angle, and "45 90 0" runs
    // on into the horizontal one. In the third, the doubled comma in "0,,0" separates two values
    // and does not stand for an empty one.
    const char* forms[] = {
        "IESNA91\rTILT=NONE\r1 -1 1 3 1 1 1 0 0 0\r1 1 0\r0 45 90\r0\r1 2 3",  // old Mac line ends
        "IESNA91\nTILT=NONE\n1\n-1\n1\n3\n1\n1\n1\n0 0 0\n1 1 0 0\n45 90 0\n1\n2\n3\n\n\n",
        "IESNA91\r\nTILT = NONE\r\n\t1,-1,1,3,1,1,1,0,0,0\r\n1,1,0,,0,45,90,0,1,2,3,\r\n\x1A",
        "\xEF\xBB\xBFIESNA91\nTILT=none\n+1 -1. 1.0 3. 1 1 1 -.5 .5 0\n1 1 0 0 45 90 0 1 2 3",
    };
    for (const char* form : forms) {
        SCOPED_TRACE(form);
        EXPECT_EQ(3.0f, readPeak(scratch.write(L"form.ies", form)).value_or(-1));
    }
}

// A DOS end-of-file mark closes the values wherever it stands after the last one; a value after
// it is not read.
TEST(IesAccepted, AnEndOfFileMarkAfterTheLastValue) {
    ScratchFolder scratch;
    // Stops after the second of three candela values, so the ending has to supply the 30 before
    // any mark.
    const std::string values = "IESNA:LM-63-2002\nTILT=NONE\n1 1000 1 3 1 1 1 0 0 0\n1 1 10\n0 45 90\n0\n10 20";
    // Some endings are split into two literals because a hexadecimal escape takes in every hex
    // digit after it: the 40, or the e of "end", would otherwise become part of the mark.
    const struct {
        const char* ending;
        bool read;
    } cases[] = {
        {" 30\x1A", true},        {" 30\x1A\n", true},      {" 30\x1A\r\n", true},   {" 30\n\x1A", true},
        {" 30\r\n\x1A", true},    {" 30\r\n\x1A\r\n", true}, {" 30 \x1A", true},       {" 30\t\x1A", true},
        {" 30,\x1A", true},       {" 30\x1A  ", true},       {" 30\n\x1A\n\n", true}, {" 30\r\x1A", true},
        {"\x1A 30", false},       {" 30\x1A""40", false},      {" 30\x1A\n40\n", false}, {" 30\x1A""end", false},
    };
    for (const auto& c : cases) {
        // PrintToString escapes control characters, so the ending stays readable in a failure
        // message.
        SCOPED_TRACE(testing::PrintToString(std::string(c.ending)));
        const auto peak = readPeak(scratch.write(L"mark.ies", values + c.ending));
        EXPECT_EQ(c.read, peak.has_value());
        if (c.read) {
            EXPECT_EQ(30.0f, peak.value_or(-1));
        }
    }
}

TEST(IesRefused, AFileCutAnywhereBeforeItsLastValue) {
    ScratchFolder scratch;
    std::string whole = hostscene::readBytes(hostscene::realFile(L"mdl_test.ies"));
    ASSERT_FALSE(whole.empty());
    // Cut inside the last value ("1.0" to "1.") the rest is still a complete file.
    std::size_t last = whole.find_last_not_of(" \r\n");
    // Start of the last value. For a text ending in "0.5 1.0\r\n", counted from the first 0, last
    // is 6, the blank before it is at 3, and the value starts at 4.
    std::size_t lastValue = whole.find_last_of(" \r\n", last) + 1;
    for (std::size_t cut = 0; cut < lastValue; ++cut) {
        SCOPED_TRACE(testing::Message() << "cut at " << cut);
        EXPECT_FALSE(readPeak(scratch.write(L"cut.ies", whole.substr(0, cut))).has_value());
    }
    // The counterpart to the cuts: with the last value whole and only the trailing line ends gone,
    // the file reads.
    EXPECT_EQ(1.0f, readPeak(scratch.write(L"cut.ies", whole.substr(0, last + 1))).value_or(-1));
}

}  // namespace
