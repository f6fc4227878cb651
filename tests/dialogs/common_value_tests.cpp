// The common value of a selection and the comparison it rests on.
#include <gtest/gtest.h>

#include "dialogs/common_value.h"
#include "fake_lights_tool.h"

namespace {

// The bits go in through the 64-bit member whatever the type is, so a case can also set bits that
// a narrower type does not use. It suits plain values only; a type that holds a pointer would get
// a made-up address.
com::unique_variant of(VARTYPE vt, long long bits) {
    com::unique_variant v;
    V_VT(v.get()) = vt;
    V_UI8(v.get()) = static_cast<ULONGLONG>(bits);
    return v;
}

// Each call allocates its own BSTR, so two equal texts have different addresses and can only match
// by content.
com::unique_variant text(const wchar_t* s) {
    com::unique_variant v;
    V_VT(v.get()) = VT_BSTR;
    V_BSTR(v.get()) = SysAllocString(s);
    return v;
}

// The type tag is compared as well as the number: 5 as VT_I4 is not 5 as VT_I2. Only the bits
// belonging to the type count, so 0x10007 and 0x7 are the same VT_UI2 value, 7.
TEST(SameValue, TypesMustMatchAndIntegersCompareAsNumbers) {
    const struct {
        const char* name;
        com::unique_variant a, b;
        bool same;
    } cases[] = {
        {"two nulls", of(VT_NULL, 0), of(VT_NULL, 0), true},
        {"null and empty", of(VT_NULL, 0), of(VT_EMPTY, 0), false},
        {"same number, other type", of(VT_I4, 5), of(VT_I2, 5), false},
        {"equal unsigned 32-bit", of(VT_UI4, 0xFFFFFFFF), of(VT_UI4, 0xFFFFFFFF), true},
        {"different unsigned 64-bit", of(VT_UI8, 1), of(VT_UI8, 2), false},
        {"equal signed 8-bit", of(VT_I1, -3 & 0xFF), of(VT_I1, -3 & 0xFF), true},
        {"unsigned 16-bit ignores the unused bits", of(VT_UI2, 0x10007), of(VT_UI2, 0x7), true},
        {"equal texts", text(L"a.ies"), text(L"a.ies"), true},
        {"different texts", text(L"a.ies"), text(L"b.ies"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.same, same_value(*c.a.get(), *c.b.get()));
    }
}

TEST(CommonValue, FirstValueAndWhetherALaterOneDiffers) {
    auto make = [](const wchar_t* file, HRESULT read = S_OK) {
        auto tool = fake_lights_tool::make();
        tool->web_file = file;
        tool->web_file_read = read;
        return tool;
    };
    // The broken tool fails when its WebFile is read. Its empty text is never handed out.
    auto a = make(L"a.ies"), a2 = make(L"a.ies"), b = make(L"b.ies"), broken = make(L"", E_FAIL);
    // The fake has two interface bases, each with its own IUnknown, so a direct conversion would
    // be ambiguous. Going through ILightsTool2 gives the same pointer that its QueryInterface
    // answers for IID_IUnknown.
    auto as_unknown = [](fake_lights_tool* t) { return com::com_ptr<IUnknown>(static_cast<ILightsTool2*>(t)); };
    // In the failing-read case b.ies stands after the broken tool. Had the scan gone on, it would
    // have set mixed, so the expected false shows that the scan stopped while a.ies was kept.
    const struct {
        const char* name;
        std::vector<com::com_ptr<IUnknown>> elements;
        const wchar_t* value;
        bool mixed;
    } cases[] = {
        {"all alike", {as_unknown(a.get()), as_unknown(a2.get())}, L"a.ies", false},
        {"one differs", {as_unknown(a.get()), as_unknown(a2.get()), as_unknown(b.get())}, L"a.ies", true},
        {"null elements are skipped", {nullptr, as_unknown(b.get()), nullptr}, L"b.ies", false},
        {"a failing read ends the scan", {as_unknown(a.get()), as_unknown(broken.get()), as_unknown(b.get())}, L"a.ies", false},
        {"nothing to read", {}, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialog_selection selection;
        selection.kind = selection_kind::tools;
        selection.elements = c.elements;
        const common_value v = common_value_of(selection, light_property::web_file);
        EXPECT_EQ(c.mixed, v.mixed);
        if (c.value) {
            ASSERT_EQ(VT_BSTR, V_VT(v.value.get()));
            EXPECT_STREQ(c.value, V_BSTR(v.value.get()));
        } else {
            // With no elements the value stays VT_EMPTY, which differs from a text that is empty.
            EXPECT_EQ(VT_EMPTY, V_VT(v.value.get()));
        }
    }
}

}  // namespace
