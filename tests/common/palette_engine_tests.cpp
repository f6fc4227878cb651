// The palette engine's answers over a small table of its own: what each value form of a choice
// gives, which choices a list holds, and where row and category names come from under each rule.
#include <windows.h>
#include <ocidl.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "com/owners.h"
#include "common/camera_resources.h"
#include "common/palette_answers.h"
#include "common/string_ids.h"

namespace {

namespace S = strings::camera;
using source = palette_rules::category_name_source;

// Runs the palette engine over small made-up tables and checks three answers: the value a chosen
// cookie gives, the list of choices a row offers, and the source of row and category names. The
// row helper fills a property map entry with just the fields that matter here. Expected texts are
// read from the same camera resources as the engine's, so no wording is fixed in the tests. The
// tables are constant and shared by the tests, so a changed entry can alter the expectations of
// several of them.
constexpr VELO_OPMPROPMAP_ENTRY row(UINT name, DISPID id, long category, UINT categoryName) {
    return {name, id, category, categoryName, 0, 0, L"", 0, 0, &GUID_NULL, &GUID_NULL, &IID_IDispatch, L""};
}

// Each category is known to a different set of tables: kOwn to the property map and the own list,
// kMapped to the map alone, kListed to the category table alone, and kNowhere to none. This is
// what lets a test tell which source answered.
constexpr long kOwn = 1, kMapped = 2, kListed = 5, kNowhere = 7;
constexpr int kAsked = 3;  // a condition the test answers

// Row 1 and category kOwn carry other names here than in kNames and kCategoryNames, so a name
// taken from the wrong table is noticed.
const VELO_OPMPROPMAP_ENTRY kMap[] = {
    row(S::kCameraName, 1, kOwn, S::kCategoryPhotometric), row(0, 2, kMapped, S::kCategoryAttenuation), {}};
const CATEGORY_ENTRY kCategories[] = {{kListed, S::kCategoryWeb, 0, -12, 0}, {-1, 0, 0, -1, -1}};
const CATCMDBTN_ENTRY kNoButtons[] = {{-1, 0, 0, 0}};
const PER_PROP_DISP_ENTRY kNoDisplay[] = {{-1, nullptr, nullptr, -1, nullptr, -1, 0x80000008, FALSE, -1, -1}};
// Entries are grouped by property id, followed by cookie, text id, condition (0 for none) and
// value form. Property 9 is deliberately absent and stands for a row without choices.
constexpr palette_choice kChoices[] = {
    {1, 10, S::kChoiceOn, 0, choice_form::text},
    {1, 20, S::kChoiceOff, kAsked, choice_form::text},
    {2, 0, S::kShadowShapeLinear, 0, choice_form::text_or_fail},
    {3, 64, 0, 0, choice_form::number},
    {3, 128, 0, 0, choice_form::number},
    {4, 1, S::kChoiceOn, 0, choice_form::list_only},
    {5, 3, S::kLightTypeSpot, 0, choice_form::cookie},
    {6, 1, S::kClippingOff, 0, choice_form::own_value, L"taken"},
};
constexpr palette_text kNames[] = {{1, S::kCameraRollAngle}};
constexpr palette_text kCategoryNames[] = {{kOwn, S::kCameraCategoryCamera}};
const palette_tables kTables{kMap, kCategories, kNoButtons, kNoDisplay, kChoices, {}, kNames, kCategoryNames};

// Opens a resource scope of its own, so it can be called whether or not the caller already holds
// one.
std::wstring text(unsigned id) {
    camera_resources_scope texts;
    return camera_resources_scope::text(id).str();
}

// A name handed out, as a text ("<null>" for none).
std::wstring shown(const com::unique_bstr& name) { return name.get() ? name.get() : L"<null>"; }

TEST(PaletteEngine, EachValueFormGivesItsValue) {
    // The forms differ most for a cookie that is not listed. For text, cookie 99 gives S_OK with
    // an empty string, while text_or_fail answers E_FAIL for 7. The number form writes any cookie
    // out, so 300 becomes "300", and the cookie form returns 42 as a VT_I4 although only 3 is
    // listed. A list_only choice answers S_FALSE, as does a property without choices.
    const struct {
        DISPID id;
        DWORD cookie;
        HRESULT hr;
        VARTYPE vt;
        std::wstring text;  // VT_BSTR
        LONG number;        // VT_I4
    } cases[] = {
        {1, 10, S_OK, VT_BSTR, text(S::kChoiceOn), 0},       {1, 99, S_OK, VT_BSTR, L"", 0},
        {2, 0, S_OK, VT_BSTR, text(S::kShadowShapeLinear), 0}, {2, 7, E_FAIL, VT_EMPTY, L"", 0},
        {3, 300, S_OK, VT_BSTR, L"300", 0},                  {4, 1, S_FALSE, VT_EMPTY, L"", 0},
        {5, 42, S_OK, VT_I4, L"", 42},                       {6, 1, S_OK, VT_BSTR, L"taken", 0},
        {6, 2, S_OK, VT_BSTR, L"", 0},                       {9, 1, S_FALSE, VT_EMPTY, L"", 0},
    };
    // Without this check, missing resources would make the expected and the given texts both
    // empty, and the comparisons would pass for nothing.
    ASSERT_FALSE(text(S::kChoiceOn).empty()) << "the camera texts are at hand";
    camera_resources_scope texts;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << "/" << c.cookie);
        VARIANT value;
        VariantInit(&value);
        ASSERT_EQ(c.hr, palette_answers::choice_value(kTables, c.id, c.cookie, &value));
        ASSERT_EQ(c.vt, V_VT(&value));
        if (c.vt == VT_BSTR) {
            // A std::wstring cannot be built from a null pointer, so this also relies on an empty
            // answer being an allocated, empty BSTR.
            EXPECT_EQ(c.text, std::wstring(V_BSTR(&value)));
        } else if (c.vt == VT_I4) {
            EXPECT_EQ(c.number, V_I4(&value));
        }
        VariantClear(&value);
    }
}

TEST(PaletteEngine, ListsKeepTheirOrderAndOnlyWhatApplies) {
    camera_resources_scope texts;
    for (bool asked : {false, true}) {
        std::vector<int> conditions;
        // Notes each condition it is asked about and then, through the comma operator, answers
        // with the value of asked.
        const auto applies = [&](int condition) { return conditions.push_back(condition), asked; };
        CALPOLESTR strings{};
        CADWORD cookies{};
        ASSERT_EQ(S_OK, palette_answers::choices(kTables, 1, applies, &strings, &cookies));
        std::vector<std::pair<std::wstring, DWORD>> rows;
        for (ULONG i = 0; i < strings.cElems; ++i)
            rows.emplace_back(shown(com::unique_bstr(strings.pElems[i])), cookies.pElems[i]);
        // The strings were taken over one by one in the loop; the two arrays are separate blocks
        // of task memory and are freed on their own.
        CoTaskMemFree(strings.pElems);
        CoTaskMemFree(cookies.pElems);
        std::vector<std::pair<std::wstring, DWORD>> expected = {{text(S::kChoiceOn), 10}};
        if (asked) expected.emplace_back(text(S::kChoiceOff), 20);
        EXPECT_EQ(expected, rows) << asked;
        // The condition is put exactly once in both runs, whether or not the choice is then
        // listed. Choice 10 has condition 0 and is listed without asking.
        EXPECT_EQ(std::vector<int>{kAsked}, conditions) << "only a choice with a condition asks";
    }
    CALPOLESTR strings{};
    CADWORD cookies{};
    // The callback refuses everything, yet both choices appear, because neither carries a
    // condition. Their texts are the cookies written as decimal numbers.
    ASSERT_EQ(S_OK, palette_answers::choices(kTables, 3, [](int) { return false; }, &strings, &cookies));
    ASSERT_EQ(2u, strings.cElems);
    EXPECT_EQ(L"64", shown(com::unique_bstr(strings.pElems[0])));
    EXPECT_EQ(L"128", shown(com::unique_bstr(strings.pElems[1])));
    EXPECT_EQ(128u, cookies.pElems[1]);
    CoTaskMemFree(strings.pElems);
    CoTaskMemFree(cookies.pElems);

    // The count of 7 is a marker with no memory behind it: if the engine wrote to the list, even
    // to empty it, the marker would be gone.
    CALPOLESTR untouched{7, nullptr};
    CADWORD untouched_cookies{7, nullptr};
    EXPECT_EQ(S_FALSE, palette_answers::choices(kTables, 9, [](int) { return true; }, &untouched, &untouched_cookies));
    EXPECT_EQ(7u, untouched.cElems) << "a row without choices leaves the lists to the property map";
}

TEST(PaletteEngine, NamesComeFromWhereTheRulesSay) {
    using names = palette_rules::display_name_source;
    com::unique_bstr mapped, own, unlisted;
    ASSERT_EQ(S_OK, palette_answers::display_name(kTables, names::property_map, 1, mapped.put()));
    EXPECT_EQ(text(S::kCameraName), shown(mapped));
    ASSERT_EQ(S_OK, palette_answers::display_name(kTables, names::own_list, 1, own.put()));
    EXPECT_EQ(text(S::kCameraRollAngle), shown(own));
    // Property 2 is in the map but not in the own list. The own_list rule does not fall back to
    // the map; it answers E_NOTIMPL and leaves the output null.
    EXPECT_EQ(E_NOTIMPL, palette_answers::display_name(kTables, names::own_list, 2, unlisted.put()));
    EXPECT_EQ(L"<null>", shown(unlisted));

    // The result code depends on the rule as well as on the name. When map_then_categories or
    // own_list_then_map finds nothing, the answer is S_FALSE, but own_list answers S_OK with a
    // null name. Category kListed shows that own_list_then_map does not go on to the category
    // table.
    const struct {
        source from;
        PROPCAT category;
        HRESULT hr;
        std::wstring name;
    } cases[] = {
        {source::map_then_categories, kOwn, S_OK, text(S::kCategoryPhotometric)},
        {source::map_then_categories, kListed, S_OK, text(S::kCategoryWeb)},
        {source::map_then_categories, kNowhere, S_FALSE, L"<null>"},
        {source::own_list_then_map, kOwn, S_OK, text(S::kCameraCategoryCamera)},
        {source::own_list_then_map, kMapped, S_OK, text(S::kCategoryAttenuation)},
        {source::own_list_then_map, kListed, S_FALSE, L"<null>"},
        {source::own_list, kOwn, S_OK, text(S::kCameraCategoryCamera)},
        {source::own_list, kMapped, S_OK, L"<null>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.from) << "/" << c.category);
        com::unique_bstr category;
        EXPECT_EQ(c.hr, palette_answers::category_name(kTables, c.from, kCategories, c.category, 0, category.put()));
        EXPECT_EQ(c.name, shown(category));
        // A null output is refused under every rule, including the cases that would have had no
        // name to give.
        EXPECT_EQ(E_POINTER, palette_answers::category_name(kTables, c.from, kCategories, c.category, 0, nullptr));
    }
}

}  // namespace
