// The host's default palette answers over small tables; texts from the camera resource library.
#include <gtest/gtest.h>

#include <windows.h>
#include <oleauto.h>

#include <functional>
#include <string>

#include "fake_lamp.h"
#include "opm/XrOpmTables.h"

namespace {

// {F60C80C1-A5A1-4F88-9B9C-D5E21A9DDD8D}
const CLSID kPage = {0xF60C80C1, 0xA5A1, 0x4F88, {0x9B, 0x9C, 0xD5, 0xE2, 0x1A, 0x9D, 0xDD, 0x8D}};

VELO_OPMPROPMAP_ENTRY row(UINT name, DISPID dispId, long category, UINT categoryName = 0,
                          const CLSID* page = &GUID_NULL) {
    return {name, dispId, category, categoryName, 0, 0, L"", 0x10000, 0, &GUID_NULL, page, &IID_IDispatch, L""};
}

const VELO_OPMPROPMAP_ENTRY kMap[] = {
    row(2646, 1, kOpmCategoryGeneral),
    row(0, 11, kOpmCategoryGeometry),
    row(0, 12, kOpmCategoryGeometry, 2679),  // a host category keeps the host's name
    row(2942, 13, 1),
    row(2943, 14, 1, 2277),
    row(2948, 20, 2),  // a text far longer than any fixed buffer
    row(9999, 21, 2),  // a text the library lacks
    row(2524, 25, 3, 0, &kPage),
    row(0, 0, 0),
    row(2646, 99, 7, 2277),  // behind the end marker: never found
};

const CATEGORY_ENTRY kCategories[] = {
    {3, 2654, 2655, kOpmCategoryGeneral, 5},
    {4, 2655, 0, 3, -2},
    {-1, 0, 0, -1, -1},
    {6, 2656, 0, -12, 0},
};

const CATCMDBTN_ENTRY kButtons[] = {
    {3, 2287, 0, 101},
    {4, 2287, 0, 201},
    {3, 2287, 0, 102},
    {-1, 0, 0, 0},
};

const PER_PROP_DISP_ENTRY kDisplay[] = {
    {25, L"Fake.Intensity.1", nullptr, -1, nullptr, -1, 0x80000008, FALSE, 1, 3},
    {30, nullptr, nullptr, -1, nullptr, -1, 0x000000FF, TRUE, 8, 6},
    {-1, nullptr, nullptr, -1, nullptr, -1, 0x80000008, FALSE, -1, -1},
    {31, L"Behind.End", nullptr, -1, nullptr, -1, 0, TRUE, 2, 2},
};

std::wstring str(BSTR b) { return b ? std::wstring(b, SysStringLen(b)) : L"<null>"; }

VARIANT id_of(VARTYPE vt, long value) {
    VARIANT v;
    VariantInit(&v);
    V_VT(&v) = vt;
    switch (vt) {
    case VT_I2: V_I2(&v) = static_cast<SHORT>(value); break;
    case VT_UI4: V_UI4(&v) = static_cast<ULONG>(value); break;
    default: V_I4(&v) = value; break;
    }
    return v;
}

struct text_case {
    const char* what;
    std::function<HRESULT(BSTR*)> ask;
    HRESULT hr;
    const wchar_t* text;  // null: the answer is a null BSTR
};

class OpmDefaults : public testing::Test {
protected:
    HINSTANCE res = fake::resources();

    void expect_texts(const std::vector<text_case>& cases) {
        for (const text_case& c : cases) {
            BSTR out = reinterpret_cast<BSTR>(1);  // must be overwritten
            HRESULT hr = c.ask(&out);
            EXPECT_EQ(c.hr, hr) << c.what;
            if (c.text)
                EXPECT_EQ(c.text, str(out)) << c.what;
            else
                EXPECT_EQ(nullptr, out) << c.what;
            if (out != reinterpret_cast<BSTR>(1)) SysFreeString(out);
        }
    }
};

TEST_F(OpmDefaults, TextsComeFromTheResourceInstanceOrAnswerSFalseWithNull) {
    ASSERT_TRUE(res);
    const wchar_t* kLong =
        L"This tool holds photometric light settings, but the drawing does not use photometric lighting.\n\n"
        L"Switch the drawing to photometric lighting in international units?";
    expect_texts({
        {"display name", [&](BSTR* b) { return XrOpmGetDisplayName(res, kMap, 1, b); }, S_OK, L"Name"},
        {"long display name", [&](BSTR* b) { return XrOpmGetDisplayName(res, kMap, 20, b); }, S_OK, kLong},
        {"row without a name", [&](BSTR* b) { return XrOpmGetDisplayName(res, kMap, 11, b); }, S_FALSE, nullptr},
        {"missing resource", [&](BSTR* b) { return XrOpmGetDisplayName(res, kMap, 21, b); }, S_FALSE, nullptr},
        {"unknown DISPID", [&](BSTR* b) { return XrOpmGetDisplayName(res, kMap, 2, b); }, S_FALSE, nullptr},
        {"behind the end", [&](BSTR* b) { return XrOpmGetDisplayName(res, kMap, 99, b); }, S_FALSE, nullptr},
        {"null map", [&](BSTR* b) { return XrOpmGetDisplayName(res, nullptr, 1, b); }, S_FALSE, nullptr},
        // Category 1's first row gives no name; a later one does.
        {"category named by a later row", [&](BSTR* b) { return XrOpmGetCategoryName(res, kMap, 1, 0, b); }, S_OK,
         L"Attenuation"},
        {"category no row names", [&](BSTR* b) { return XrOpmGetCategoryName(res, kMap, 2, 0, b); }, S_FALSE, nullptr},
        {"host category", [&](BSTR* b) { return XrOpmGetCategoryName(res, kMap, kOpmCategoryGeometry, 0, b); },
         S_FALSE, nullptr},
        {"category behind the end", [&](BSTR* b) { return XrOpmGetCategoryName(res, kMap, 7, 0, b); }, S_FALSE,
         nullptr},
        {"entry name", [&](BSTR* b) { return XrOpmGetCategoryName(res, kCategories, 3, 0, b); }, S_OK,
         L"Photometric Properties"},
        {"entry description", [&](BSTR* b) { return XrOpmGetCategoryDescription(res, kCategories, 3, 0, b); }, S_OK,
         L"Photometric Web"},
        {"entry without description",
         [&](BSTR* b) { return XrOpmGetCategoryDescription(res, kCategories, 4, 0, b); }, S_FALSE, nullptr},
        {"unknown entry", [&](BSTR* b) { return XrOpmGetCategoryName(res, kCategories, 5, 0, b); }, S_FALSE, nullptr},
        {"entry behind the end", [&](BSTR* b) { return XrOpmGetCategoryName(res, kCategories, 6, 0, b); }, S_FALSE,
         nullptr},
        {"display string", [&](BSTR* b) { return XrOpmGetDisplayString(kMap, 1, b); }, S_FALSE, nullptr},
        {"custom control", [&](BSTR* b) { return XrOpmGetCustomPropertyCtrl(kDisplay, id_of(VT_I4, 25), 0, b); }, S_OK,
         L"Fake.Intensity.1"},
        {"row without a control", [&](BSTR* b) { return XrOpmGetCustomPropertyCtrl(kDisplay, id_of(VT_I4, 30), 0, b); },
         S_FALSE, nullptr},
        {"control behind the end",
         [&](BSTR* b) { return XrOpmGetCustomPropertyCtrl(kDisplay, id_of(VT_I4, 31), 0, b); }, S_FALSE, nullptr},
    });
}

TEST_F(OpmDefaults, NumbersFromTheTablesAndEFailForWhatTheyLack) {
    long v = 77;
    EXPECT_EQ(S_OK, XrOpmMapPropertyToCategory(kMap, 14, &v));
    EXPECT_EQ(1, v);
    EXPECT_EQ(S_OK, XrOpmMapPropertyToCategory(kMap, 11, &v));
    EXPECT_EQ(kOpmCategoryGeometry, v);
    EXPECT_EQ(E_FAIL, XrOpmMapPropertyToCategory(kMap, 99, &v));
    EXPECT_EQ(0, v);

    EXPECT_EQ(S_OK, XrOpmGetCategoryWeight(kCategories, 4, &v));
    EXPECT_EQ(-2, v);
    EXPECT_EQ(S_OK, XrOpmGetParentCategory(kCategories, 4, &v));
    EXPECT_EQ(3, v);
    EXPECT_EQ(S_OK, XrOpmGetParentCategory(kCategories, 3, &v));
    EXPECT_EQ(kOpmCategoryGeneral, v);
    v = 77;
    EXPECT_EQ(E_FAIL, XrOpmGetCategoryWeight(kCategories, 6, &v));
    EXPECT_EQ(0, v);
    v = 77;
    EXPECT_EQ(E_FAIL, XrOpmGetParentCategory(kCategories, -1, &v));  // the end marker is no category
    EXPECT_EQ(0, v);
}

TEST_F(OpmDefaults, CommandButtonsAreTheCategorysCommandIdsInListOrder) {
    VARIANT buttons;
    ASSERT_EQ(S_OK, XrOpmGetCategoryCommandButtons(kButtons, 3, &buttons));
    ASSERT_EQ(VT_ARRAY | VT_VARIANT, V_VT(&buttons));
    LONG lo = -1, hi = -1;
    SafeArrayGetLBound(V_ARRAY(&buttons), 1, &lo);
    SafeArrayGetUBound(V_ARRAY(&buttons), 1, &hi);
    ASSERT_EQ(0, lo);
    ASSERT_EQ(1, hi);
    const long expected[] = {101, 102};
    for (LONG i = 0; i <= hi; ++i) {
        VARIANT e;
        VariantInit(&e);
        ASSERT_EQ(S_OK, SafeArrayGetElement(V_ARRAY(&buttons), &i, &e));
        EXPECT_EQ(VT_I4, V_VT(&e));
        EXPECT_EQ(expected[i], V_I4(&e));
    }
    VariantClear(&buttons);

    const CATCMDBTN_ENTRY kEmpty[] = {{-1, 0, 0, 0}};
    for (const CATCMDBTN_ENTRY* list : {kEmpty, kButtons}) {
        V_VT(&buttons) = VT_I4;
        EXPECT_EQ(E_FAIL, XrOpmGetCategoryCommandButtons(list, 5, &buttons));
        EXPECT_EQ(VT_EMPTY, V_VT(&buttons));
    }
}

TEST_F(OpmDefaults, PagesChoicesValuesAndEditability) {
    CLSID page = IID_IDispatch;
    EXPECT_EQ(S_OK, XrOpmMapPropertyToPage(kMap, 25, &page));
    EXPECT_TRUE(IsEqualGUID(kPage, page));
    for (DISPID id : {1, 2}) {  // a row without a page, and no row
        page = IID_IDispatch;
        EXPECT_EQ(S_FALSE, XrOpmMapPropertyToPage(kMap, id, &page)) << id;
        EXPECT_TRUE(IsEqualGUID(GUID_NULL, page)) << id;
    }

    CALPOLESTR strings{5, reinterpret_cast<LPOLESTR*>(1)};
    CADWORD cookies{5, reinterpret_cast<DWORD*>(1)};
    EXPECT_EQ(S_FALSE, XrOpmGetPredefinedStrings(res, kMap, 1, &strings, &cookies));
    EXPECT_EQ(0u, strings.cElems);
    EXPECT_EQ(nullptr, strings.pElems);
    EXPECT_EQ(0u, cookies.cElems);
    EXPECT_EQ(nullptr, cookies.pElems);

    VARIANT value;
    V_VT(&value) = VT_I4;
    EXPECT_EQ(E_FAIL, XrOpmGetPredefinedValue(kMap, 1, 0, &value));
    EXPECT_EQ(VT_EMPTY, V_VT(&value));

    // The map keeps whatever the caller set, for the rows it has.
    for (BOOL start : {TRUE, FALSE}) {
        BOOL editable = start;
        EXPECT_EQ(S_OK, XrOpmEditable(kMap, 13, &editable));
        EXPECT_EQ(start, editable);
        EXPECT_EQ(E_FAIL, XrOpmEditable(kMap, 99, &editable));
        EXPECT_EQ(start, editable);
    }
}

TEST_F(OpmDefaults, PropertyDisplayFindsANumericIdOnly) {
    struct id_case {
        VARTYPE vt;
        long value;
        HRESULT hr;
        long weight;
    };
    const id_case cases[] = {
        {VT_I4, 25, S_OK, 3},  {VT_I2, 30, S_OK, 6},     {VT_UI4, 25, S_OK, 3},
        {VT_I4, 26, E_FAIL, 0}, {VT_I4, -1, E_FAIL, 0},  // the end marker is no property
        {VT_I4, 31, E_FAIL, 0}, {VT_R8, 25, E_FAIL, 0},
    };
    for (const id_case& c : cases) {
        long weight = 77;
        VARIANT id = id_of(c.vt, c.value);
        if (c.vt == VT_R8) V_R8(&id) = 25.0;
        EXPECT_EQ(c.hr, XrOpmGetPropertyWeight(kDisplay, id, &weight)) << c.vt << " " << c.value;
        EXPECT_EQ(c.weight, weight) << c.vt << " " << c.value;
    }

    OLE_COLOR color = 1;
    EXPECT_EQ(S_OK, XrOpmGetPropTextColor(kDisplay, id_of(VT_I4, 30), &color));
    EXPECT_EQ(0x000000FFu, color);
    EXPECT_EQ(E_FAIL, XrOpmGetPropTextColor(kDisplay, id_of(VT_I4, 7), &color));
    EXPECT_EQ(0u, color);

    VARIANT_BOOL full = VARIANT_FALSE;
    DWORD height = 0;
    EXPECT_EQ(S_OK, XrOpmIsPropFullView(kDisplay, id_of(VT_I4, 30), &full, &height));
    EXPECT_EQ(VARIANT_TRUE, full);
    EXPECT_EQ(8u, height);
    EXPECT_EQ(S_OK, XrOpmIsPropFullView(kDisplay, id_of(VT_I4, 25), &full, &height));
    EXPECT_EQ(VARIANT_FALSE, full);
    EXPECT_EQ(1u, height);
    EXPECT_EQ(E_FAIL, XrOpmIsPropFullView(kDisplay, id_of(VT_I4, 7), &full, &height));

    IUnknown* icon = reinterpret_cast<IUnknown*>(1);
    EXPECT_EQ(S_FALSE, XrOpmGetPropertyIcon(res, kDisplay, id_of(VT_I4, 25), &icon));
    EXPECT_EQ(nullptr, icon);
}

TEST_F(OpmDefaults, NullOutPointersAnswerEPointer) {
    VARIANT id = id_of(VT_I4, 25);
    DWORD height = 0;
    const std::function<HRESULT()> calls[] = {
        [&] { return XrOpmGetDisplayName(res, kMap, 1, nullptr); },
        [&] { return XrOpmMapPropertyToCategory(kMap, 1, nullptr); },
        [&] { return XrOpmGetCategoryName(res, kMap, 1, 0, nullptr); },
        [&] { return XrOpmGetCategoryName(res, kCategories, 3, 0, nullptr); },
        [&] { return XrOpmGetCategoryDescription(res, kCategories, 3, 0, nullptr); },
        [&] { return XrOpmGetCategoryWeight(kCategories, 3, nullptr); },
        [&] { return XrOpmGetParentCategory(kCategories, 3, nullptr); },
        [&] { return XrOpmGetCategoryCommandButtons(kButtons, 3, nullptr); },
        [&] { return XrOpmGetDisplayString(kMap, 1, nullptr); },
        [&] { return XrOpmMapPropertyToPage(kMap, 25, nullptr); },
        [&] { return XrOpmGetPredefinedStrings(res, kMap, 1, nullptr, nullptr); },
        [&] { return XrOpmGetPredefinedValue(kMap, 1, 0, nullptr); },
        [&] { return XrOpmEditable(kMap, 1, nullptr); },
        [&] { return XrOpmGetCustomPropertyCtrl(kDisplay, id, 0, nullptr); },
        [&] { return XrOpmGetPropertyIcon(res, kDisplay, id, nullptr); },
        [&] { return XrOpmGetPropTextColor(kDisplay, id, nullptr); },
        [&] { return XrOpmIsPropFullView(kDisplay, id, nullptr, &height); },
        [&] { return XrOpmGetPropertyWeight(kDisplay, id, nullptr); },
    };
    int i = 0;
    for (const auto& call : calls) EXPECT_EQ(E_POINTER, call()) << "call " << i++;
}

TEST_F(OpmDefaults, FreeingAListEmptiesBoth) {
    CALPOLESTR strings{2, static_cast<LPOLESTR*>(CoTaskMemAlloc(2 * sizeof(LPOLESTR)))};
    strings.pElems[0] = SysAllocString(L"a");
    strings.pElems[1] = nullptr;
    CADWORD cookies{2, static_cast<DWORD*>(CoTaskMemAlloc(2 * sizeof(DWORD)))};
    EXPECT_EQ(S_OK, XrOpmFreeCalpolestr(&strings, &cookies));
    EXPECT_EQ(0u, strings.cElems);
    EXPECT_EQ(nullptr, strings.pElems);
    EXPECT_EQ(0u, cookies.cElems);
    EXPECT_EQ(nullptr, cookies.pElems);
    EXPECT_EQ(S_OK, XrOpmFreeCalpolestr(nullptr, nullptr));
}

}  // namespace
