// Value texts of shell arguments: nested arrays, and nesting too deep for the reader.
#include <windows.h>
#include <oleauto.h>

#include <gtest/gtest.h>

#include <string>

#include "variant_text.h"

namespace {

// Puts the same number of brackets on both sides, so nested(2, L"1") gives [[1]] and the text
// stays balanced at every depth.
std::wstring nested(int depth, const std::wstring& inner) {
    return std::wstring(depth, L'[') + inner + std::wstring(depth, L']');
}

TEST(ValueText, ArrayItemsMayBeArraysAndPoints) {
    const struct {
        const wchar_t* text;
        const wchar_t* shown;
    } cases[] = {
        {L"[1,2.5,\"a\"]", L"[1, 2.5, \"a\"] (array)"},
        {L"[[1,2],3]", L"[?, 3] (array)"},  // an inner array is shown as one item
        {L"[(1,2,3),4]", L"[?, 4] (array)"},
        {L"[]", L"[] (array)"},
    };
    for (const auto& c : cases) {
        VARIANT v;
        ASSERT_EQ(S_OK, shell::parse_value(c.text, &v)) << c.text;
        EXPECT_EQ(c.shown, shell::format_value(v)) << c.text;
        VariantClear(&v);
    }
    VARIANT v;
    ASSERT_EQ(S_OK, shell::parse_value(L"[[1,2],(4,5,6)]", &v));
    // The item is fetched on its own because the whole array's text shows an inner array only as
    // "?". SafeArrayGetElement hands out a copy, so first and v are cleared separately.
    LONG i = 0;
    VARIANT first;
    VariantInit(&first);
    ASSERT_EQ(S_OK, SafeArrayGetElement(V_ARRAY(&v), &i, &first));
    EXPECT_EQ(VT_ARRAY | VT_VARIANT, V_VT(&first));
    EXPECT_EQ(L"[1, 2] (array)", shell::format_value(first));
    VariantClear(&first);
    VariantClear(&v);
}

TEST(ValueText, NestingIsBoundedWithAReason) {
    std::wstring why;
    VARIANT v;
    ASSERT_EQ(S_OK, shell::parse_value(nested(16, L"1"), &v, why));
    EXPECT_TRUE(why.empty());
    VariantClear(&v);
    // 17 is the first depth past the limit. 200000 shows that the limit stops the reader early,
    // not after it has gone down through every bracket.
    for (int depth : {17, 200000}) {
        EXPECT_EQ(E_INVALIDARG, shell::parse_value(nested(depth, L"1"), &v, why)) << depth;
        EXPECT_EQ(L"arrays nest at most 16 deep", why) << depth;
        // VariantClear left v empty above, and a refusal keeps it so; nothing has to be cleared
        // after a failed parse.
        EXPECT_EQ(VT_EMPTY, V_VT(&v));
    }
    // why still holds the nesting message here, so this also shows that a new failure replaces the
    // old reason.
    EXPECT_EQ(E_INVALIDARG, shell::parse_value(L"[1,(1,2)]", &v, why));
    EXPECT_EQ(L"points are written (x,y,z)", why);
}

}  // namespace
