// Points from automation VARIANTs: what script languages and C++ clients hand in.
#include <functional>

#include "hostax_testing.h"

using namespace hostax;

namespace {

// Feeds a table of VARIANTs to XrAxPoint3d::setFromVariant: three numbers in an array of doubles
// or of VARIANTs, direct or by reference, are taken, while the other inputs give E_INVALIDARG and
// leave the point as it was. Each case builds its own argument and one loop runs them all. A
// second test writes a point to a VARIANT and reads it back.
struct PointCase {
    const char* name;
    std::function<void(Var& holder, Var& arg)> make;  // `arg` is passed; it may refer to `holder`
    bool accepted;
};


// An accepted case has to describe the point 1, 2, 3, because the loop compares with that.
const PointCase kCases[] = {
    {"doubles", [](Var&, Var& a) { setDoubles(a, {1, 2, 3}); }, true},
    {"doubles from index 1", [](Var&, Var& a) { setDoubles(a, {1, 2, 3}, 1); }, true},
    {"script integers", [](Var&, Var& a) { setVariants(a, {i2(1), i2(2), i2(3)}); }, true},
    {"mixed numbers", [](Var&, Var& a) { setVariants(a, {i2(1), i4(2), r8(3)}); }, true},
    {"array by reference",
     [](Var& h, Var& a) {
         setDoubles(h, {1, 2, 3});
         // The array still belongs to `holder`: clearing a by-reference VARIANT frees nothing, so
         // it is freed once.
         V_VT(&a.v) = VT_BYREF | VT_ARRAY | VT_R8;
         V_ARRAYREF(&a.v) = &V_ARRAY(&h.v);
     },
     true},
    {"script variable by reference",
     [](Var& h, Var& a) {
         setVariants(h, {i4(1), i4(2), i4(3)});
         // Two levels to unwrap: a reference to a VARIANT, which in turn holds an array of
         // VARIANTs.
         V_VT(&a.v) = VT_BYREF | VT_VARIANT;
         V_VARIANTREF(&a.v) = &h.v;
     },
     true},
    {"two numbers", [](Var&, Var& a) { setDoubles(a, {1, 2}); }, false},
    {"four numbers", [](Var&, Var& a) { setDoubles(a, {1, 2, 3, 4}); }, false},
    {"two dimensions",
     [](Var&, Var& a) {
         // A 3 by 1 array also has three elements, so counting them is not enough to refuse it.
         SAFEARRAYBOUND bounds[2] = {{3, 0}, {1, 0}};
         V_VT(&a.v) = VT_ARRAY | VT_R8;
         V_ARRAY(&a.v) = SafeArrayCreate(VT_R8, 2, bounds);
     },
     false},
    {"strings",
     [](Var&, Var& a) {
         VARIANT s[3] = {text(L"1"), text(L"2"), text(L"3")};
         setVariants(a, {s[0], s[1], s[2]});
         // setVariants copied the strings, so the originals are freed here.
         for (VARIANT& v : s) VariantClear(&v);
     },
     false},
    {"an empty element",
     [](Var&, Var& a) {
         VARIANT empty;
         VariantInit(&empty);
         setVariants(a, {r8(1), empty, r8(3)});
     },
     false},
    {"integer array",
     [](Var&, Var& a) {
         V_VT(&a.v) = VT_ARRAY | VT_I4;
         // The same integer type is accepted inside VARIANT elements, but not as the element type
         // of the array itself.
         V_ARRAY(&a.v) = SafeArrayCreateVector(VT_I4, 0, 3);
     },
     false},
    {"empty", [](Var&, Var&) {}, false},
    {"a scalar", [](Var&, Var& a) { a.v = r8(1); }, false},
    {"no array", [](Var&, Var& a) { V_VT(&a.v) = VT_ARRAY | VT_R8; V_ARRAY(&a.v) = nullptr; }, false},
    {"an array that is not what the VARIANT says",
     [](Var&, Var& a) {
         setVariants(a, {r8(1), r8(2), r8(3)});
         // Only the label changes; the array still holds VARIANTs. Reading them as doubles would
         // give wrong numbers, so the array's own type has to be checked.
         V_VT(&a.v) = VT_ARRAY | VT_R8;
     },
     false},
};

}  // namespace

TEST(Point3dFromVariant, AcceptsThreeNumbersAndRefusesAnythingElseUnchanged) {
    for (const PointCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // `holder` comes first so that it is destroyed last, after an `arg` that may point into
        // it.
        Var holder, arg;
        c.make(holder, arg);
        // Differs from 1, 2, 3 in each coordinate, so a partial write by a refused case shows.
        XrAxPoint3d p(XrGePoint3d(7, 8, 9));
        HRESULT hr = p.setFromVariant(arg.v);
        if (c.accepted) {
            EXPECT_EQ(hr, S_OK);
            expectNear(p, {1, 2, 3});
        } else {
            EXPECT_EQ(hr, E_INVALIDARG);
            expectNear(p, {7, 8, 9});
        }
    }
}

TEST(Point3dToVariant, MakesAnArrayOfThreeDoublesThatReadsBack) {
    Var out;
    out.v = text(L"old content");
    ASSERT_EQ(XrAxPoint3d(XrGePoint3d(1.5, -2, 1e6)).toVariant(&out.v), S_OK);
    ASSERT_EQ(V_VT(&out.v), VT_ARRAY | VT_R8);
    EXPECT_EQ(SafeArrayGetDim(V_ARRAY(&out.v)), 1u);
    // Neither expected bound is -1, so a failed bounds call cannot pass for a good one.
    LONG lb = -1, ub = -1;
    SafeArrayGetLBound(V_ARRAY(&out.v), 1, &lb);
    SafeArrayGetUBound(V_ARRAY(&out.v), 1, &ub);
    EXPECT_EQ(lb, 0);
    EXPECT_EQ(ub, 2);
    XrAxPoint3d back;
    ASSERT_EQ(back.setFromVariant(out.v), S_OK);
    expectNear(back, {1.5, -2, 1e6});
    EXPECT_EQ(XrAxPoint3d().toVariant(nullptr), E_POINTER);
}
