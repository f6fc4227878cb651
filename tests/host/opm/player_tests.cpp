// The palette player against fake lamps: what the palette shows for one lamp and for several.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "fake_lamp.h"
#include "palette_player.h"

namespace {

using xrpalette::build_palette;
using xrpalette::format_palette;
using xrpalette::palette;
using xrpalette::palette_row;

const palette_row* row_of(const palette& p, DISPID id) {
    auto it = std::find_if(p.rows.begin(), p.rows.end(), [id](const palette_row& r) { return r.id == id; });
    return it == p.rows.end() ? nullptr : &*it;
}

std::string narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }

class PalettePlayer : public testing::Test {
protected:
    fake::list_watch lists;
    fake::lamps lamps;

    void SetUp() override { ASSERT_TRUE(lists.active()); }
    void TearDown() override {
        for (fake::lamp* l : lamps.all()) EXPECT_EQ(0u, fake::references(l)) << "a reference was kept";
        EXPECT_EQ(0u, lists.outstanding()) << "of " << lists.handed_out() << " arrays handed out";
    }
};

TEST_F(PalettePlayer, OneLampShowsItsRowsUnderOrderedCategories) {
    lamps.add();
    const palette p = build_palette(lamps.selection());
    // Hidden by the object (Secret), hidden in the type library (Internal), indexed (Item) and
    // methods (Erase) make no rows. Handle has no put form, Locked is refused by the object.
    EXPECT_EQ(
        "[General]\n"
        "  Layer | 0\n"
        "  Name | Lamp\n"
        "  Type | Spot | choices: Spot, Point\n"
        "  Targeted | 0 | [read-only]\n"
        "\n"
        "[General > Photometric Properties]\n"
        "  Intensity factor | 1.5\n"
        "\n"
        "[General > Photometric Properties > Photometric Web]\n"
        "  Web file | C:\\webs\\a.ies | editor: Fake.WebFileEditor.1 | dialog\n"
        "\n"
        "[Geometry]\n"
        "  Location | [1, 2, 3]\n"
        "      Position X | 1\n"
        "      Position Y | 2\n"
        "      Position Z | 3\n"
        "\n"
        "[Attenuation]\n"
        "  Tags | [red, warm] | [read-only]\n"
        "\n"
        "[Misc]\n"
        "  Handle | 2A | [read-only]\n",
        narrow(format_palette(p)));

    const palette_row* web = row_of(p, fake::id::web_file);
    ASSERT_TRUE(web);
    EXPECT_TRUE(IsEqualGUID(fake::CLSID_FakeWebFileDialog, web->dialog));
    EXPECT_EQ(L"Photometric Web", web->category);
    EXPECT_EQ(4, web->category_id);
    for (DISPID id : {fake::id::power, fake::id::location, fake::id::name})
        EXPECT_EQ(id != fake::id::name, row_of(p, id)->filterable) << id;
}

TEST_F(PalettePlayer, WhatTheObjectHidesOrLocksFollowsItsAnswers) {
    fake::lamp_state s;
    s.hidden = {fake::id::name, fake::id::location};
    s.read_only = {fake::id::kind};
    lamps.add(s);
    const palette p = build_palette(lamps.selection());
    EXPECT_FALSE(row_of(p, fake::id::name));
    EXPECT_FALSE(row_of(p, fake::id::location));
    ASSERT_TRUE(row_of(p, fake::id::secret));
    EXPECT_TRUE(row_of(p, fake::id::secret)->editable);
    EXPECT_FALSE(row_of(p, fake::id::kind)->editable);
    EXPECT_EQ(2u, row_of(p, fake::id::kind)->choices.size());  // a locked row still names its choices
    EXPECT_TRUE(row_of(p, fake::id::locked)->editable);
}

TEST_F(PalettePlayer, AnObjectWithoutPaletteInterfacesShowsEveryPropertyByItsTypeName) {
    fake::lamp_state s;
    s.palette_interfaces = false;
    lamps.add(s);
    const palette p = build_palette(lamps.selection());
    std::vector<DISPID> ids;
    for (const palette_row& r : p.rows) ids.push_back(r.id);
    using namespace fake::id;
    EXPECT_EQ((std::vector<DISPID>{layer, handle, name, kind, power, secret, location, tags, locked, web_file}), ids);
    const palette_row* kind_row = row_of(p, kind);
    EXPECT_EQ(L"Kind", kind_row->name);
    EXPECT_EQ(L"3", kind_row->value);
    EXPECT_EQ(L"Misc", kind_row->category);
    EXPECT_TRUE(kind_row->editable);
    EXPECT_FALSE(row_of(p, handle)->editable);
    EXPECT_TRUE(row_of(p, location)->sub_rows.empty());
    EXPECT_FALSE(row_of(p, web_file)->has_dialog);
}

TEST_F(PalettePlayer, PlainCategoriesNameTheRowsWithoutWeightsOrParents) {
    fake::lamp_state s;
    s.plain_categories = true;
    lamps.add(s);
    const palette p = build_palette(lamps.selection());
    EXPECT_EQ(L"General", row_of(p, fake::id::name)->category_path);
    EXPECT_EQ(L"Photometric Web", row_of(p, fake::id::web_file)->category_path);
    EXPECT_EQ(L"Attenuation", row_of(p, fake::id::tags)->category_path);
    // Without weights the object's categories sort by name, between the host's own and Misc.
    std::vector<std::wstring> headings;
    for (const palette_row& r : p.rows)
        if (headings.empty() || headings.back() != r.category_path) headings.push_back(r.category_path);
    EXPECT_EQ((std::vector<std::wstring>{L"General", L"Geometry", L"Attenuation", L"Photometric Properties",
                                         L"Photometric Web", L"Misc"}),
              headings);
}

TEST_F(PalettePlayer, SeveralLampsShowCommonValuesAndVariesWhereTheyDiffer) {
    fake::lamp_state a, b;
    b.power = 2.5;
    b.location[1] = 9;
    b.tags = {L"red"};
    b.kind = 2;
    lamps.add(a);
    lamps.add(b);
    const palette p = build_palette(lamps.selection());
    EXPECT_EQ(L"Lamp", row_of(p, fake::id::name)->value);
    EXPECT_EQ(xrpalette::kVaries, row_of(p, fake::id::power)->value);
    EXPECT_EQ(xrpalette::kVaries, row_of(p, fake::id::tags)->value);
    EXPECT_EQ(xrpalette::kVaries, row_of(p, fake::id::kind)->value);  // display strings Spot and Point
    const palette_row* location = row_of(p, fake::id::location);
    EXPECT_EQ(xrpalette::kVaries, location->value);
    ASSERT_EQ(3u, location->sub_rows.size());
    EXPECT_EQ(L"1", location->sub_rows[0].value);
    EXPECT_EQ(xrpalette::kVaries, location->sub_rows[1].value);
    EXPECT_EQ(L"3", location->sub_rows[2].value);
}

TEST_F(PalettePlayer, ARowAppearsOnlyWhenEveryLampShowsItAndIsEditableOnlyWhenAllAgree) {
    fake::lamp_state first, second, third;
    second.hidden = {fake::id::secret, fake::id::layer};
    third.read_only = {fake::id::locked, fake::id::name};
    third.hidden = {};  // shows Secret, which the first one hides
    lamps.add(first);
    lamps.add(second);
    lamps.add(third);
    const palette p = build_palette(lamps.selection());
    EXPECT_FALSE(row_of(p, fake::id::layer));
    EXPECT_FALSE(row_of(p, fake::id::secret));
    EXPECT_FALSE(row_of(p, fake::id::name)->editable);
    EXPECT_TRUE(row_of(p, fake::id::kind)->editable);

    // Whichever object comes first, one that hides a row keeps it away and one that locks it locks it.
    lamps.add(first);
    std::vector<IUnknown*> reversed = lamps.selection();
    std::reverse(reversed.begin(), reversed.end());
    const palette q = build_palette(reversed);
    EXPECT_FALSE(row_of(q, fake::id::layer));
    EXPECT_FALSE(row_of(q, fake::id::name)->editable);
}

TEST_F(PalettePlayer, AnObjectWithoutTypeInformationLeavesNoCommonRows) {
    lamps.add();
    struct bare : IUnknown {
        STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
            *out = iid == IID_IUnknown ? this : nullptr;
            return *out ? S_OK : E_NOINTERFACE;
        }
        STDMETHODIMP_(ULONG) AddRef() override { return 2; }
        STDMETHODIMP_(ULONG) Release() override { return 1; }
    } nothing;
    std::vector<IUnknown*> selection = lamps.selection();
    selection.push_back(&nothing);
    EXPECT_TRUE(build_palette(selection).rows.empty());
    EXPECT_TRUE(build_palette({}).rows.empty());
    // Null entries are no objects.
    selection.back() = nullptr;
    EXPECT_EQ(build_palette(lamps.selection()).rows.size(), build_palette(selection).rows.size());
}

}  // namespace
