// The camera tool's own Properties-palette answers: names, visibility, categories and the
// clipping row's choices.
#include <windows.h>
#include <ocidl.h>

#include <gtest/gtest.h>

#include <string>

#include "cameratool/camera_tool_palette.h"

namespace {

namespace palette = camera_tool_palette;

std::wstring take(BSTR b) {
    std::wstring text = b ? std::wstring(b, SysStringLen(b)) : L"<null>";
    SysFreeString(b);
    return text;
}

TEST(CameraPaletteAnswers, DisplayNamesFromTheCameraTexts) {
    const struct {
        DISPID id;
        HRESULT hr;
        const wchar_t* name;
    } cases[] = {
        {1, S_OK, L"Lens length (mm)"}, {2, S_OK, L"Field of view"}, {3, S_OK, L"Roll angle"},
        {4, S_OK, L"Plot"},             {5, S_OK, L"Front plane"},   {6, S_OK, L"Back plane"},
        {7, S_OK, L"Clipping"},         {8, E_NOTIMPL, L"<null>"},   {9, E_NOTIMPL, L"<null>"},
        {0, E_NOTIMPL, L"<null>"},      {-1, E_NOTIMPL, L"<null>"},
    };
    for (const auto& c : cases) {
        BSTR name = nullptr;
        EXPECT_EQ(palette::display_name(c.id, &name), c.hr) << c.id;
        EXPECT_EQ(take(name), c.name) << c.id;
    }
    EXPECT_EQ(palette::display_name(1, nullptr), E_POINTER);
}

TEST(CameraPaletteAnswers, OnlyTheDifferenceIsHidden) {
    for (DISPID id : {1, 2, 3, 4, 5, 6, 7, 8, 9, 100}) {
        for (BOOL passed : {TRUE, FALSE}) {
            BOOL show = passed;
            EXPECT_EQ(palette::show_property(id, &show), S_OK) << id;
            EXPECT_EQ(show, id == 8 ? FALSE : passed) << id;
        }
    }
}

TEST(CameraPaletteAnswers, ClippingPropertiesHaveTheirOwnCategory) {
    const struct {
        DISPID id;
        PROPCAT category;
    } cases[] = {{-5, 0}, {0, 0}, {1, 0}, {4, 0}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {1000, 1}};
    for (const auto& c : cases) {
        PROPCAT category = -7;
        EXPECT_EQ(palette::category_of(c.id, &category), S_OK) << c.id;
        EXPECT_EQ(category, c.category) << c.id;
    }
    EXPECT_EQ(palette::category_of(1, nullptr), E_POINTER);

    const struct {
        PROPCAT category;
        const wchar_t* name;
    } names[] = {{0, L"Camera"}, {1, L"Clipping"}, {2, L"<null>"}, {-1, L"<null>"}};
    for (const auto& n : names) {
        BSTR name = nullptr;
        EXPECT_EQ(palette::category_name(n.category, &name), S_OK) << n.category;
        EXPECT_EQ(take(name), n.name) << n.category;
    }
    EXPECT_EQ(palette::category_name(0, nullptr), E_POINTER);
}

TEST(CameraPaletteAnswers, ClippingChoicesAreListedLocallyAndTakeEnglishValues) {
    CALPOLESTR strings{};
    CADWORD cookies{};
    ASSERT_EQ(palette::predefined_strings(7, &strings, &cookies), S_OK);
    const wchar_t* shown[] = {L"Off", L"Front on", L"Back on", L"Front and back on"};
    ASSERT_EQ(strings.cElems, 4u);
    ASSERT_EQ(cookies.cElems, 4u);
    for (ULONG i = 0; i < 4; ++i) {
        EXPECT_STREQ(strings.pElems[i], shown[i]) << i;
        EXPECT_EQ(cookies.pElems[i], i + 1) << i;
        SysFreeString(strings.pElems[i]);
    }
    CoTaskMemFree(strings.pElems);
    CoTaskMemFree(cookies.pElems);

    const struct {
        DWORD cookie;
        const wchar_t* value;
    } values[] = {{1, L"Off"}, {2, L"Front on"}, {3, L"Back on"}, {4, L"Front and back on"}, {0, L""}, {5, L""}};
    for (const auto& v : values) {
        VARIANT value;
        VariantInit(&value);
        ASSERT_EQ(palette::predefined_value(7, v.cookie, &value), S_OK) << v.cookie;
        ASSERT_EQ(V_VT(&value), VT_BSTR) << v.cookie;
        EXPECT_STREQ(V_BSTR(&value), v.value) << v.cookie;
        VariantClear(&value);
    }
}

TEST(CameraPaletteAnswers, OtherRowsAreLeftToTheEmptyPropertyMap) {
    for (DISPID id : {1, 4, 6, 8, 9}) {
        CALPOLESTR strings{};
        CADWORD cookies{};
        EXPECT_EQ(palette::predefined_strings(id, &strings, &cookies), S_FALSE) << id;
        EXPECT_EQ(strings.cElems, 0u);
        VARIANT value;
        VariantInit(&value);
        EXPECT_EQ(palette::predefined_value(id, 1, &value), S_FALSE) << id;
        EXPECT_EQ(V_VT(&value), VT_EMPTY);
    }
}

}  // namespace
