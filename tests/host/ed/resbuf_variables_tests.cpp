// Result buffers and the system variables of the current document.
#include <windows.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ed/XrEdResbuf.h"
#include "hosted_fixture.h"

namespace {

resbuf shortRb(short v) { resbuf rb{}; rb.restype = RTSHORT; rb.resval.rint = v; return rb; }
resbuf longRb(int v) { resbuf rb{}; rb.restype = RTLONG; rb.resval.rlong = v; return rb; }
resbuf realRb(double v) { resbuf rb{}; rb.restype = RTREAL; rb.resval.rreal = v; return rb; }
resbuf stringRb(const wchar_t* v) { resbuf rb{}; rb.restype = RTSTR; rb.resval.rstring = const_cast<wchar_t*>(v); return rb; }
resbuf pointRb(double x, double y, double z) {
    resbuf rb{};
    rb.restype = RT3DPOINT;
    rb.resval.rpoint[0] = x, rb.resval.rpoint[1] = y, rb.resval.rpoint[2] = z;
    return rb;
}

// The value as text, so that a table can state expectations of every type in one column.
std::wstring describe(const resbuf& rb) {
    switch (rb.restype) {
    case RTSHORT: return L"short " + std::to_wstring(rb.resval.rint);
    case RTLONG: return L"long " + std::to_wstring(rb.resval.rlong);
    case RTREAL: return L"real " + std::to_wstring(rb.resval.rreal);
    case RTSTR: return L"string " + std::wstring(rb.resval.rstring ? rb.resval.rstring : L"(null)");
    case RT3DPOINT:
        return L"point " + std::to_wstring(rb.resval.rpoint[0]) + L"," + std::to_wstring(rb.resval.rpoint[1]) + L"," +
               std::to_wstring(rb.resval.rpoint[2]);
    default: return L"type " + std::to_wstring(rb.restype);
    }
}

// Reads a variable and frees what the read handed out, as a caller must.
std::wstring read(const wchar_t* name) {
    resbuf rb{};
    if (xredGetVar(name, &rb) != RTNORM) return L"error";
    std::wstring text = describe(rb);
    if (rb.restype == RTSTR) std::free(rb.resval.rstring);
    return text;
}

std::wstring currentFolder() {
    wchar_t dir[MAX_PATH] = {};
    std::wstring s(dir, GetCurrentDirectoryW(MAX_PATH, dir));
    if (s.empty() || s.back() != L'\\') s += L'\\';
    return s;
}

TEST(Resbuf, NewBufferIsZeroFilledAndAChainWithStringsIsReleased) {
    resbuf* rb = xrutNewRb(RTREAL);
    ASSERT_TRUE(rb);
    EXPECT_EQ(RTREAL, rb->restype);
    EXPECT_EQ(nullptr, rb->rbnext);
    static const unsigned char zeros[sizeof(rb->resval)] = {};
    EXPECT_EQ(0, std::memcmp(&rb->resval, zeros, sizeof zeros));

    rb->rbnext = xrutNewRb(RTSTR);
    ASSERT_TRUE(rb->rbnext);
    EXPECT_EQ(nullptr, rb->rbnext->resval.rstring);
    rb->rbnext->resval.rstring = static_cast<wchar_t*>(std::malloc(6 * sizeof(wchar_t)));
    std::wcscpy(rb->rbnext->resval.rstring, L"chain");
    rb->rbnext->rbnext = xrutNewRb(RTSTR);  // a string buffer that never got a string
    EXPECT_EQ(RTNORM, xrutRelRb(rb));
}

using Variables = HostedTest;

TEST_F(Variables, NewDocumentHasTheDefaults) {
    EXPECT_EQ(L"short 2", read(L"LIGHTINGUNITS"));
    EXPECT_EQ(L"short 2", read(L"CVPORT"));
    EXPECT_EQ(L"string " + currentFolder(), read(L"DWGPREFIX"));
    EXPECT_EQ(L"error", read(L"NOSUCHVARIABLE"));
}

TEST_F(Variables, NamesAreComparedWithoutCase) {
    resbuf one = shortRb(1);
    ASSERT_EQ(RTNORM, xredSetVar(L"lightingUnits", &one));
    EXPECT_EQ(L"short 1", read(L"LIGHTINGUNITS"));
    EXPECT_EQ(L"short 1", read(L"lightingunits"));
    EXPECT_EQ(L"short 2", read(L"cvport"));
    // Only whole names match; names beyond ASCII are compared too.
    resbuf rb{};
    EXPECT_EQ(RTERROR, xredGetVar(L"LIGHTING", &rb));
    EXPECT_EQ(RTERROR, xredGetVar(L"LIGHTINGUNITSX", &rb));
    resbuf three = shortRb(3);
    ASSERT_EQ(RTNORM, xredSetVar(L"TEST\u00C9", &three));
    EXPECT_EQ(L"short 3", read(L"TEST\u00C9"));
    EXPECT_EQ(RTERROR, xredGetVar(L"TESTE", &rb));
}

TEST_F(Variables, AVariableKeepsTheTypeItWasLastSetWith) {
    const struct {
        const wchar_t* name;
        resbuf value;
        const wchar_t* reads;
    } cases[] = {
        {L"LIGHTINGUNITS", realRb(1.0), L"real 1.000000"},
        {L"LIGHTINGUNITS", longRb(2), L"long 2"},
        {L"LIGHTINGUNITS", shortRb(0), L"short 0"},
        {L"LIGHTINGUNITS", realRb(2.75), L"real 2.750000"},  // judged by its truncation, kept as given
        {L"CVPORT", longRb(1), L"long 1"},
        {L"CVPORT", realRb(3.5), L"real 3.500000"},
        {L"TESTTEXT", stringRb(L"first"), L"string first"},  // unknown names are created
        {L"TESTTEXT", stringRb(L"second"), L"string second"},
        {L"TESTTEXT", pointRb(1, -2, 3.5), L"point 1.000000,-2.000000,3.500000"},
        {L"TESTTEXT", shortRb(7), L"short 7"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RTNORM, xredSetVar(c.name, &c.value)) << c.reads;
        EXPECT_EQ(c.reads, read(c.name));
    }
}

TEST_F(Variables, AStringIsCopiedOnSetAndOnEveryRead) {
    wchar_t text[] = L"mine";
    resbuf rb = stringRb(text);
    ASSERT_EQ(RTNORM, xredSetVar(L"TESTTEXT", &rb));
    text[0] = L'X';
    resbuf a{}, b{};
    ASSERT_EQ(RTNORM, xredGetVar(L"TESTTEXT", &a));
    ASSERT_EQ(RTNORM, xredGetVar(L"TESTTEXT", &b));
    EXPECT_STREQ(L"mine", a.resval.rstring);
    EXPECT_NE(a.resval.rstring, b.resval.rstring);
    std::free(a.resval.rstring);
    std::free(b.resval.rstring);
}

TEST_F(Variables, RefusedSetsStoreNothing) {
    resbuf plainPoint{};
    plainPoint.restype = RTPOINT;
    const struct {
        const wchar_t* name;
        resbuf value;
    } refused[] = {
        {L"LIGHTINGUNITS", shortRb(3)},
        {L"LIGHTINGUNITS", shortRb(-1)},
        {L"LIGHTINGUNITS", longRb(100)},
        {L"LIGHTINGUNITS", realRb(3.0)},
        {L"LIGHTINGUNITS", realRb(-1.0)},
        {L"LIGHTINGUNITS", stringRb(L"1")},
        {L"LIGHTINGUNITS", pointRb(1, 1, 1)},
        {L"CVPORT", plainPoint},  // not a type a variable can hold
        {L"DWGPREFIX", stringRb(L"C:\\elsewhere\\")},
        {L"dwgprefix", stringRb(L"C:\\elsewhere\\")},
    };
    for (const auto& r : refused) EXPECT_EQ(RTERROR, xredSetVar(r.name, &r.value)) << describe(r.value);
    EXPECT_EQ(L"short 2", read(L"LIGHTINGUNITS"));
    EXPECT_EQ(L"short 2", read(L"CVPORT"));
    EXPECT_EQ(L"string " + currentFolder(), read(L"DWGPREFIX"));
    resbuf one = shortRb(1);
    EXPECT_EQ(RTERROR, xredSetVar(L"", &one));
    EXPECT_EQ(RTERROR, xredSetVar(nullptr, &one));
    EXPECT_EQ(RTERROR, xredSetVar(L"CVPORT", nullptr));
    EXPECT_EQ(RTERROR, xredGetVar(L"CVPORT", nullptr));
}

TEST_F(Variables, DrawingPrefixIsTheFolderOfTheDrawingFile) {
    const struct {
        const wchar_t* file;
        std::wstring prefix;
    } cases[] = {
        {L"C:\\drawings\\site\\plan.dwg", L"C:\\drawings\\site\\"},
        {L"D:\\top.dwg", L"D:\\"},
        {L"plan.dwg", currentFolder()},
        {L"", currentFolder()},
    };
    for (const auto& c : cases) {
        doc->database()->setFilename(c.file);
        EXPECT_EQ(L"string " + c.prefix, read(L"DWGPREFIX")) << c.file;
    }
}

// "INSUNITS" is the drawing's insertion units: one value, whichever side sets it.
TEST_F(Variables, InsertionUnitsAreTheDrawingsOwn) {
    XrDbDatabase& db = *doc->database();
    EXPECT_EQ(L"short 1", read(L"INSUNITS")) << "a new drawing is in inches";
    const struct {
        resbuf value;
        const wchar_t* reads;
    } taken[] = {
        {shortRb(4), L"short 4"}, {longRb(20), L"short 20"}, {realRb(6.9), L"short 6"}, {shortRb(0), L"short 0"},
    };
    for (const auto& t : taken) {
        ASSERT_EQ(RTNORM, xredSetVar(L"insunits", &t.value)) << t.reads;
        EXPECT_EQ(t.reads, read(L"INSUNITS"));
        EXPECT_EQ(t.reads, L"short " + std::to_wstring(db.insunits()));
    }
    ASSERT_EQ(Xr::eOk, db.setInsunits(13));
    EXPECT_EQ(L"short 13", read(L"INSUNITS"));
    const resbuf refused[] = {shortRb(21), shortRb(-1), longRb(70000), realRb(1e300), realRb(std::nan("")),
                              stringRb(L"4"), pointRb(4, 4, 4)};
    for (const resbuf& r : refused) EXPECT_EQ(RTERROR, xredSetVar(L"INSUNITS", &r)) << describe(r);
    EXPECT_EQ(13, db.insunits());
}

TEST_F(Variables, EachDocumentHasItsOwnAndNoDocumentHasNone) {
    resbuf zero = shortRb(0);
    ASSERT_EQ(RTNORM, xredSetVar(L"LIGHTINGUNITS", &zero));
    ASSERT_EQ(RTNORM, xredSetVar(L"TESTTEXT", &zero));
    XrApDocument* other = xrDocManager()->newDocument(L"Other");
    ASSERT_EQ(other, xrCurDoc());
    EXPECT_EQ(L"short 2", read(L"LIGHTINGUNITS"));
    EXPECT_EQ(L"error", read(L"TESTTEXT"));
    ASSERT_EQ(Xr::eOk, xrDocManager()->setCurDocument(doc));
    EXPECT_EQ(L"short 0", read(L"LIGHTINGUNITS"));

    ASSERT_EQ(Xr::eOk, xrDocManager()->setCurDocument(nullptr));
    EXPECT_EQ(L"error", read(L"LIGHTINGUNITS"));
    EXPECT_EQ(L"error", read(L"DWGPREFIX"));
    EXPECT_EQ(RTERROR, xredSetVar(L"LIGHTINGUNITS", &zero));
    EXPECT_EQ(RTERROR, xredSetVar(L"NEWVARIABLE", &zero));
}

}  // namespace
