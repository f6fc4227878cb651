// The light wrapper's answers to the Properties palette.
#include <set>

#include "ed/XrApDocument.h"
#include "light_fixture.h"
#include "opm/XrOpmInterfaces.h"
#include "palette_conformance.h"

namespace {

class PaletteTest : public LightWrapperTest {
protected:
    template <class I>
    com::com_ptr<I> as(ILightWrapper3* w, const IID& iid) {
        return com::com_ptr<ILightWrapper3>(w).query<I>(iid);
    }
    // The DISPIDs of 1 to 42 that the palette shows for this wrapper.
    std::set<DISPID> shown(ILightWrapper3* w) {
        auto ext = as<IOPMPropertyExtension>(w, IID_IOPMPropertyExtension);
        std::set<DISPID> out;
        for (DISPID id = 1; id <= 42; ++id) {
            if (id == 3) continue;  // no property has it
            // Starts as TRUE, so a row counts as hidden when the wrapper has written FALSE. S_OK
            // is expected for hidden rows as well: hiding is an answer, not a failure.
            BOOL show = TRUE;
            EXPECT_EQ(S_OK, ext->ShowProperty(id, &show));
            if (show) out.insert(id);
        }
        return out;
    }
    bool editable(ILightWrapper3* w, DISPID id) {
        BOOL on = TRUE;
        EXPECT_EQ(S_OK, as<IOPMPropertyExtension>(w, IID_IOPMPropertyExtension)->Editable(id, &on));
        return on != FALSE;
    }
    std::vector<std::pair<std::wstring, DWORD>> choices(ILightWrapper3* w, DISPID id) {
        CALPOLESTR strings{};
        CADWORD cookies{};
        EXPECT_EQ(S_OK, as<IPerPropertyBrowsing>(w, IID_IPerPropertyBrowsing)->GetPredefinedStrings(id, &strings, &cookies));
        std::vector<std::pair<std::wstring, DWORD>> out;
        // The two arrays run in parallel and the loop goes by the count of strings, so there must
        // be a cookie for each string. Each pair is copied before its string is freed, and the
        // arrays go last.
        for (ULONG i = 0; i < strings.cElems; ++i) {
            out.emplace_back(strings.pElems[i], cookies.pElems[i]);
            SysFreeString(strings.pElems[i]);
        }
        CoTaskMemFree(strings.pElems);
        CoTaskMemFree(cookies.pElems);
        return out;
    }
    void set_type(XrDbObjectId id, int type, bool targeted = true) {
        change(id, [&](XrDbLight& l) {
            l.setLightType(type);
            l.setHasTarget(targeted);
        });
    }
};

std::set<DISPID> range(DISPID lo, DISPID hi) {
    std::set<DISPID> out;
    for (DISPID id = lo; id <= hi; ++id) out.insert(id);
    return out;
}

// The set is taken by value, so the caller's copy stays whole, and erasing an absent id does
// nothing. The lists of hidden rows may therefore overlap or name ids that are not there.
std::set<DISPID> minus(std::set<DISPID> all, const std::set<DISPID>& gone) {
    for (DISPID id : gone) all.erase(id);
    return all;
}

TEST_F(PaletteTest, RowsHiddenByTypeTargetAndUnits) {
    // Rows never shown to anyone: 3 and 39 have no property, 5, 17 to 19 and 35 to 41 are hidden.
    const std::set<DISPID> always_hidden = {3, 5, 17, 18, 19, 35, 36, 37, 38, 39, 40, 41};
    // Thirty rows are left: 1, 2, 4, 6 to 16, 20 to 34 and 42. Each case takes its own hidden rows
    // from these; type 1 with units 0 hides twenty and so shows 1, 2, 4, 8, 9 and 20 to 24.
    const std::set<DISPID> base = minus(range(1, 42), always_hidden);
    const struct {
        int type;
        bool targeted;
        short units;
        std::set<DISPID> hidden;
    } cases[] = {
        {1, true, 0, {6, 7, 10, 11, 12, 13, 14, 15, 16, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 42}},
        {2, true, 0, {6, 7, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33}},
        {2, false, 0, {6, 7, 12, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33}},
        {3, true, 2, {20, 21, 22, 23, 24, 29, 30, 31, 32, 33}},
        {10, true, 2, {6, 7, 20, 21, 22, 23, 24}},
        {10, false, 0, {6, 7, 12, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << (c.targeted ? " targeted" : "") << ", units " << c.units);
        // The same light serves each case, so type, target and units are set anew. For type 2,
        // losing the target hides row 12 and nothing else; for type 10, going to units 0 without a
        // target takes away row 12 and rows 25 to 33.
        set_type(lightId, c.type, c.targeted);
        set_lighting_units(c.units);
        EXPECT_EQ(minus(base, c.hidden), shown(light.get()));
    }
    BOOL show = TRUE;
    as<IOPMPropertyExtension>(light.get(), IID_IOPMPropertyExtension)->ShowProperty(0x501, &show);
    EXPECT_FALSE(show) << "host entity members past the object's name";
}

// The rows whose answers do not hang on the light or the drawing, as the palette asks them of
// the fixture's light. The hidden shadow rows are still filterable; 5, 17 and 39 follow visibility.
TEST_F(PaletteTest, PaletteAnswersEachRowFromItsTable) {
    palette_conformance::table t;
    t.answers = {.point_row = 11};
    t.rows = {
        {.id = 1, .name = text(2646)},
        {.id = 2, .values = {{10, S_OK, text(2577)}, {7, S_OK, L""}}},
        {.id = 5, .filterable = false},
        {.id = 8, .sub_rows = std::vector<std::wstring>{}},
        {.id = 17, .filterable = false},
        {.id = 18, .filterable = true, .values = {{300, S_OK, L"300"}}},  // any size, offered or not
        {.id = 19, .filterable = true},
        {.id = 25, .page = CLSID_IntensityPropertyDialog},
        {.id = 26, .category = 3},
        {.id = 30, .full_view_height = 8},
        {.id = 35, .filterable = true},
        {.id = 36, .filterable = true},
        {.id = 37, .filterable = true, .values = {{9, E_FAIL, L""}}},
        {.id = 38, .filterable = true},
        {.id = 39, .filterable = false},
        {.id = 40, .filterable = true},
        {.id = 41, .filterable = true},
    };
    t.categories = {{3, S_OK, text(2654)}, {1, S_OK, text(2277)}, {.id = 5, .parent = -12}};
    palette_conformance::check(light.get(), t);
}

TEST_F(PaletteTest, EditabilityFollowsTheLightAndTheDrawing) {
    set_lighting_units(2);
    EXPECT_FALSE(editable(light.get(), 26));
    EXPECT_FALSE(editable(light.get(), 28));
    EXPECT_TRUE(editable(light.get(), 25));
    EXPECT_FALSE(editable(light.get(), 13)) << "a photometric drawing fixes the attenuation";
    set_lighting_units(0);
    // The second argument switches the limits off, which is why row 15 is closed while row 13, no
    // longer fixed by the units, opens.
    change(lightId, [](XrDbLight& l) { l.setLightAttenuation(XrGiLightAttenuation(1, false, 1, 10)); });
    EXPECT_TRUE(editable(light.get(), 13));
    EXPECT_FALSE(editable(light.get(), 15)) << "limits are off";
    // Row 13 was editable a moment ago, so switching the light off is what closes it. Row 8 shows
    // that the light is not locked as a whole.
    change(lightId, [](XrDbLight& l) { l.setOn(false); });
    for (DISPID id : {9, 13, 14, 17}) EXPECT_FALSE(editable(light.get(), id)) << id;
    EXPECT_TRUE(editable(light.get(), 8));
    set_type(lightId, 1);
    EXPECT_FALSE(editable(light.get(), 2)) << "a distant light keeps its type";
}

TEST_F(PaletteTest, NameIsEditableForExactlyOneSelectedLight) {
    XrDbObjectId other = add_light(L"Other", XrDbLight::kPointLight);
    const XrDbObjectId block = doc->database()->modelSpaceId();  // selected, but no light
    // What counts is lights, not selected objects: one light and a block still make one light, so
    // the name can be edited. Two lights or an empty selection close it.
    xredSetImpliedSelection({lightId, block});
    EXPECT_TRUE(editable(light.get(), 1));
    xredSetImpliedSelection({lightId, other});
    EXPECT_FALSE(editable(light.get(), 1));
    xredSetImpliedSelection({});
    EXPECT_FALSE(editable(light.get(), 1));
}

TEST_F(PaletteTest, TypeAndShadowDropDowns) {
    set_type(lightId, 2);
    set_lighting_units(0);
    // The comparison takes in the order of the entries as well as their texts and cookies, so
    // reordering the list in the wrapper breaks it.
    EXPECT_EQ((std::vector<std::pair<std::wstring, DWORD>>{{text(2575), 3}, {text(2573), 2}}), choices(light.get(), 2));
    set_type(lightId, 1);
    set_lighting_units(2);
    EXPECT_EQ((std::vector<std::pair<std::wstring, DWORD>>{{text(2575), 3}, {text(2573), 2}, {text(2569), 1}, {text(2577), 10}}),
              choices(light.get(), 2));
    EXPECT_EQ(2u, choices(light.get(), 17).size()) << "a distant light offers two shadow types";
    set_type(lightId, 3);
    auto shapes = choices(light.get(), 37);
    ASSERT_EQ(2u, shapes.size()) << "a spot light: rectangle and disk";
    EXPECT_EQ(1u, shapes[0].second);
    EXPECT_EQ(2u, shapes[1].second);
    EXPECT_EQ(7u, choices(light.get(), 18).size());
}

TEST_F(PaletteTest, SubRowsInTheUserCoordinateSystem) {
    auto expander = as<IOPMPropertyExpander>(light.get(), IID_IOPMPropertyExpander);
    change(lightId, [](XrDbLight& l) {
        l.setPosition({1, 2, 3});
        l.setTargetLocation({4, 6, 3});
    });
    doc->setUcs(XrGeMatrix3d::rotation(3.14159265358979323846 / 2, XrGeVector3d::kZAxis, XrGePoint3d::kOrigin));
    com::unique_variant y;
    ASSERT_EQ(S_OK, expander->GetElementValue(11, 1, y.put()));
    EXPECT_NEAR(-1, V_R8(y.get()), 1e-9) << "world X is user -Y";
    VARIANT five;
    V_VT(&five) = VT_R8;
    V_R8(&five) = 5.0;
    ASSERT_EQ(S_OK, expander->SetElementValue(11, 1, five));
    auto p = snapshot(lightId).position;
    EXPECT_NEAR(-5, p.x, 1e-9) << "only the user Y moved";
    EXPECT_NEAR(2, p.y, 1e-9);
    EXPECT_NEAR(3, p.z, 1e-9);
    EXPECT_EQ(E_FAIL, expander->GetElementValue(11, 3, y.put()));
    EXPECT_EQ(E_NOTIMPL, expander->SetElementValue(8, 0, five));
    doc->setUcs(XrGeMatrix3d());
}

}  // namespace
