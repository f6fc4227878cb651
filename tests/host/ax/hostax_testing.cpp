/*
 * Shared helpers for the automation tests: they pack numbers, points and values into variants,
 * manage the test document and call members by name as a script would. The fixture closes all
 * documents before and after a test and opens one named "Test", so document counts and the current
 * document start from a known state. Entities go into that document's model space, and the ids
 * returned are what the tests bind references to.
 */
#include "hostax_testing.h"

namespace hostax {

void setDoubles(Var& out, const std::vector<double>& numbers, LONG lower) {
    SAFEARRAY* sa = SafeArrayCreateVector(VT_R8, lower, static_cast<ULONG>(numbers.size()));
    for (LONG i = 0; i < static_cast<LONG>(numbers.size()); ++i) {
        // Indices start at the given lower bound: with lower 1, three numbers go to 1, 2 and 3.
        LONG at = lower + i;
        double value = numbers[i];
        SafeArrayPutElement(sa, &at, &value);
    }
    // The old content is freed first, so a Var can be filled again and again.
    VariantClear(&out.v);
    V_VT(&out.v) = VT_ARRAY | VT_R8;
    V_ARRAY(&out.v) = sa;
}

void setVariants(Var& out, const std::vector<VARIANT>& elements) {
    SAFEARRAY* sa = SafeArrayCreateVector(VT_VARIANT, 0, static_cast<ULONG>(elements.size()));
    for (LONG i = 0; i < static_cast<LONG>(elements.size()); ++i)
        SafeArrayPutElement(sa, &i, const_cast<VARIANT*>(&elements[i]));
    VariantClear(&out.v);
    V_VT(&out.v) = VT_ARRAY | VT_VARIANT;
    V_ARRAY(&out.v) = sa;
}

VARIANT i2(short v) {
    VARIANT r;
    V_VT(&r) = VT_I2;
    V_I2(&r) = v;
    return r;
}
VARIANT i4(long v) {
    VARIANT r;
    V_VT(&r) = VT_I4;
    V_I4(&r) = v;
    return r;
}
VARIANT r8(double v) {
    VARIANT r;
    V_VT(&r) = VT_R8;
    V_R8(&r) = v;
    return r;
}
VARIANT text(const wchar_t* s) {
    VARIANT r;
    V_VT(&r) = VT_BSTR;
    // The string belongs to whoever receives the variant and has to be freed there.
    V_BSTR(&r) = SysAllocString(s);
    return r;
}

void setPoint(Var& out, const XrGePoint3d& p) { setDoubles(out, {p.x, p.y, p.z}); }

XrGePoint3d pointOf(const VARIANT& v) {
    EXPECT_EQ(V_VT(&v), VT_ARRAY | VT_R8);
    // The expectation above does not stop the helper, so a wrong type is answered with a default
    // point before the array is touched.
    if (V_VT(&v) != (VT_ARRAY | VT_R8)) return {};
    XrGePoint3d p;
    // Reads indices 0 to 2, so the array has to be zero-based with at least three numbers.
    for (LONG i = 0; i < 3; ++i) SafeArrayGetElement(V_ARRAY(&v), &i, &p[i]);
    return p;
}

void expectNear(const XrGePoint3d& actual, const XrGePoint3d& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
    EXPECT_NEAR(actual.z, expected.z, 1e-9);
}

void AxTest::SetUp() {
    closeAll();
    doc = xrDocManager()->newDocument(L"Test");
    ASSERT_TRUE(doc);
}

void AxTest::TearDown() { closeAll(); }

void AxTest::closeAll() {
    for (XrApDocument* d : xrDocManager()->documents()) xrDocManager()->closeDocument(d);
}

XrDbObjectId AxTest::append(XrDbEntity* entity) {
    XrDbObjectId id;
    // Model space is open for write only until the return; then other code can open it again.
    XrDbObjectPointer<XrDbBlockTableRecord> ms(db()->modelSpaceId(), XrDb::kForWrite);
    EXPECT_TRUE(ms);
    EXPECT_EQ(ms->appendXrDbEntity(id, entity), Xr::eOk);
    return id;
}

XrDbObjectId AxTest::addLight(const wchar_t* name, const XrGePoint3d& position, const XrGePoint3d& target) {
    auto* light = new XrDbLight;
    light->setDatabaseDefaults(db());
    EXPECT_EQ(light->setName(name), Xr::eOk);
    light->setPosition(position);
    EXPECT_EQ(light->setTargetLocation(target), Xr::eOk);
    return append(light);
}

CallResult::~CallResult() {
    // The caller of Invoke owns these strings, and SysFreeString accepts null for those not filled
    // in.
    SysFreeString(excep.bstrSource);
    SysFreeString(excep.bstrDescription);
    SysFreeString(excep.bstrHelpFile);
}

void call(IDispatch* obj, const wchar_t* member, WORD flags, const std::vector<VARIANT>& args, CallResult& result) {
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR name = const_cast<LPOLESTR>(member);
    result.hr = obj->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id);
    // A failed assertion leaves only this function. The test goes on, with the error in result.hr.
    ASSERT_HRESULT_SUCCEEDED(result.hr) << "no member " << testing::PrintToString(std::wstring(member));
    // DISPPARAMS wants the last argument first, so (a, b, c) is passed as c, b, a. These are
    // shallow copies; args still owns the contents.
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS params = {reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    if (flags & DISPATCH_PROPERTYPUT) {
        // A property put has to name its new value DISPID_PROPERTYPUT. Named arguments come first
        // in the array, and after the reversal the value, given last in args, stands there.
        params.rgdispidNamedArgs = &put;
        params.cNamedArgs = 1;
    }
    UINT argErr = 0;
    result.hr = obj->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, &result.value.v, &result.excep, &argErr);
}

ServerFn serverExport(const char* name) {
    // The handle is only looked up, not loaded, so the server has to be in the process already.
    FARPROC proc = GetProcAddress(GetModuleHandleW(L"XrAx.dll"), name);
    return reinterpret_cast<ServerFn>(reinterpret_cast<void*>(proc));
}

// The length comes from the BSTR itself, so embedded null characters are kept; a null BSTR is an
// empty string.
std::wstring textOf(BSTR s) { return s ? std::wstring(s, SysStringLen(s)) : std::wstring(); }

}  // namespace hostax
