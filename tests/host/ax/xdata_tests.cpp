// Extended data through the automation functions: group codes and values in two arrays as
// scripts pass them, read back per application; an unregistered application is a bad argument.
#include "db/xdata/XrDbRegAppTable.h"
#include "hostax_testing.h"

using namespace hostax;

namespace {

// Stores extended data on a light through XrAxSetXData and reads it back through XrAxGetXData,
// with group codes in one array and values in another, matched by index. The data starts with code
// 1001 and an application name, which has to be registered in the database first, as setup does
// for two names. Each application's data is stored apart from the other's, and a read asks for one
// name or for all. Refused input stores nothing.
class AxXDataTest : public AxTest {
protected:
    void SetUp() override {
        AxTest::SetUp();
        ASSERT_EQ(xrdbRegApp(db(), L"VELO"), Xr::eOk);
        ASSERT_EQ(xrdbRegApp(db(), L"OTHER"), Xr::eOk);
        ref.setObjectId(addLight(L"Lamp", {0, 0, 0}, {0, 0, -1}));
    }
    void TearDown() override {
        // The reference lets go of the light while its document is still open.
        ref.reset();
        AxTest::TearDown();
    }
    // Codes as VT_ARRAY | VT_VARIANT of VT_I2 (a script's array), values as given.
    HRESULT put(const std::vector<short>& codes, const std::vector<VARIANT>& values) {
        std::vector<VARIANT> codeItems;
        for (short c : codes) codeItems.push_back(i2(c));
        Var types, items;
        setVariants(types, codeItems);
        // The elements are copied, so both arrays are freed on return and the caller still clears
        // its own values.
        setVariants(items, values);
        return XrAxSetXData(ref, types.v, items.v);
    }

    XrAxObjectRef ref;
};

// The element `i` of a one-dimensional array.
template <class T>
T element(const VARIANT& array, LONG i) {
    T value{};
    // The element is copied out, so a string or VARIANT must be freed by the caller. If the call
    // fails, the zero value is returned, which for a VARIANT is VT_EMPTY.
    SafeArrayGetElement(V_ARRAY(&array), &i, &value);
    return value;
}

LONG count(const VARIANT& array) {
    // Counts from a lower bound of 0. A failed call leaves -1, which gives a count of 0.
    LONG ub = -1;
    SafeArrayGetUBound(V_ARRAY(&array), 1, &ub);
    return ub + 1;
}

TEST_F(AxXDataTest, ScriptArraysGoInAndComeBackTyped) {
    VARIANT name = text(L"VELO"), library = text(L"Lib");
    Var point;
    setPoint(point, {1, 2, 3});
    // The integer types are crossed on purpose: 1070 gets a VT_I4 of 3 and comes back as VT_I2,
    // while 1071 gets a VT_I2 of 7 and comes back as VT_I4.
    ASSERT_EQ(put({1001, 1070, 1000, 1071, 1040, 1010}, {name, i4(3), library, i2(7), r8(2.5), point.v}), S_OK)
        << "numbers of another integer type are converted";
    VariantClear(&name);
    VariantClear(&library);

    Var types, values;
    // Written in lower case: the name is matched without regard to case, and the data still comes
    // back with VELO.
    BSTR app = SysAllocString(L"velo");
    ASSERT_EQ(XrAxGetXData(ref, app, &types.v, &values.v), S_OK);
    SysFreeString(app);
    ASSERT_EQ(V_VT(&types.v), VT_ARRAY | VT_I2);
    ASSERT_EQ(V_VT(&values.v), VT_ARRAY | VT_VARIANT);
    ASSERT_EQ(count(types.v), 6);
    const short expectedCodes[] = {1001, 1070, 1000, 1071, 1040, 1010};
    for (LONG i = 0; i < 6; ++i) EXPECT_EQ(element<short>(types.v, i), expectedCodes[i]) << i;
    // Each of these owns the copy it is given and frees it at the end of the test.
    Var v0, v1, v2, v3, v4, v5;
    v0.v = element<VARIANT>(values.v, 0);
    v1.v = element<VARIANT>(values.v, 1);
    v2.v = element<VARIANT>(values.v, 2);
    v3.v = element<VARIANT>(values.v, 3);
    v4.v = element<VARIANT>(values.v, 4);
    v5.v = element<VARIANT>(values.v, 5);
    EXPECT_EQ(textOf(V_BSTR(&v0.v)), L"VELO");
    EXPECT_EQ(V_VT(&v1.v), VT_I2);
    EXPECT_EQ(V_I2(&v1.v), 3);
    EXPECT_EQ(textOf(V_BSTR(&v2.v)), L"Lib");
    EXPECT_EQ(V_VT(&v3.v), VT_I4);
    EXPECT_EQ(V_I4(&v3.v), 7);
    EXPECT_EQ(V_R8(&v4.v), 2.5);
    expectNear(pointOf(v5.v), {1, 2, 3});
}

TEST_F(AxXDataTest, EachApplicationReadsItsOwnAndAnEmptyNameReadsAll) {
    VARIANT velo = text(L"VELO"), other = text(L"OTHER");
    ASSERT_EQ(put({1001, 1070}, {velo, i2(1)}), S_OK);
    ASSERT_EQ(put({1001, 1070, 1070}, {other, i2(2), i2(3)}), S_OK);
    VariantClear(&velo);
    VariantClear(&other);
    Var types, values;
    BSTR name = SysAllocString(L"OTHER");
    ASSERT_EQ(XrAxGetXData(ref, name, &types.v, &values.v), S_OK);
    SysFreeString(name);
    // The name itself counts as an item: one name and two integers make 3.
    EXPECT_EQ(count(types.v), 3);
    Var allTypes, allValues;
    ASSERT_EQ(XrAxGetXData(ref, nullptr, &allTypes.v, &allValues.v), S_OK);
    // 2 items of the first application and 3 of the second, so the second put did not replace the
    // first.
    EXPECT_EQ(count(allTypes.v), 5);
    Var noneTypes, noneValues;
    // Reading for an unregistered name succeeds with empty results, whereas writing for one is
    // refused.
    name = SysAllocString(L"NOBODY");
    ASSERT_EQ(XrAxGetXData(ref, name, &noneTypes.v, &noneValues.v), S_OK);
    SysFreeString(name);
    EXPECT_EQ(V_VT(&noneTypes.v), VT_EMPTY);
}

TEST_F(AxXDataTest, BadArraysAndUnregisteredApplicationsAreRefused) {
    VARIANT unknown = text(L"UNKNOWN"), velo = text(L"VELO");
    EXPECT_EQ(put({1001, 1070}, {unknown, i2(1)}), E_INVALIDARG);
    EXPECT_EQ(put({1070, 1070}, {i2(1), i2(1)}), E_INVALIDARG) << "no application name first";
    // The name in front is good here and in the next two calls, so each is refused for its one bad
    // part.
    EXPECT_EQ(put({1001, 1234}, {velo, i2(1)}), E_INVALIDARG) << "not an extended-data code";
    EXPECT_EQ(put({1001, 1070}, {velo}), E_INVALIDARG) << "arrays of different lengths";
    EXPECT_EQ(put({1001, 1010}, {velo, i2(1)}), E_INVALIDARG) << "a point that is not one";
    VariantClear(&unknown);
    VariantClear(&velo);
    Var scalar;
    // A plain number in place of both arrays.
    V_VT(&scalar.v) = VT_I2;
    EXPECT_EQ(XrAxSetXData(ref, scalar.v, scalar.v), E_INVALIDARG);
    Var types, values;
    // Read after all the refused puts, so a part stored before the bad item was found would show
    // up here.
    ASSERT_EQ(XrAxGetXData(ref, nullptr, &types.v, &values.v), S_OK);
    EXPECT_EQ(V_VT(&types.v), VT_EMPTY) << "nothing was stored";
    EXPECT_EQ(XrAxGetXData(ref, nullptr, nullptr, &values.v), E_POINTER);
}

}  // namespace
