// The lamp-colour dialog over any number of lights or tools.
#include "dialog_fixture.h"

namespace {

void set_light_color_index(XrDbLight& l, short index) {
    XrCmColor color;
    color.setColorIndex(index);
    l.setLightColor(color);
}

// Returns a copy of the element, so the array stays unchanged. The array has to hold VARIANTs,
// because SafeArrayGetElement writes one into the result.
com::unique_variant element(const VARIANT& array, LONG index) {
    com::unique_variant out;
    EXPECT_EQ(S_OK, SafeArrayGetElement(V_ARRAY(&array), &index, out.put()));
    return out;
}

// Bounds are inclusive: 0 to 2 gives 2 - 0 + 1 = 3. The starting values 0 and -1 make the count 0
// if the bounds cannot be read.
LONG element_count(const VARIANT& array) {
    LONG lo = 0, hi = -1;
    SafeArrayGetLBound(V_ARRAY(&array), 1, &lo);
    SafeArrayGetUBound(V_ARRAY(&array), 1, &hi);
    return hi - lo + 1;
}

// Three lights start out alike, with lamp colour type 1, preset 2 and colour index 3. ids and
// wrappers run in parallel, so the same index means the same light in both.
class LampColorDialogTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        for (const wchar_t* name : {L"A", L"B", L"C"}) {
            ids.push_back(add_light(name));
            change(ids.back(), [](XrDbLight& l) {
                l.setLampColorType(1);
                l.setLampColorPreset(2);
                set_light_color_index(l, 3);
            });
            wrappers.push_back(wrapper_of(ids.back()));
        }
    }
    // The pointers are borrowed from wrappers, which keeps the references, so the list is valid
    // only while the fixture lives.
    std::vector<IUnknown*> all() const { return {wrappers[0].get(), wrappers[1].get(), wrappers[2].get()}; }
    std::vector<XrDbObjectId> ids;
    std::vector<com::com_ptr<IUnknown>> wrappers;
};

TEST_F(LampColorDialogTest, AcceptedChoiceIsWrittenToEveryLight) {
    // Entries go by position: type, temperature, preset, RGB, colour index. An empty or missing
    // one leaves its value alone. The first case sets type 0, 6500 and colour 5 and keeps preset
    // 2; the second sets preset 7 and keeps 3600 and colour 3.
    const struct {
        const char* name;
        std::vector<std::wstring> entered;
        int type, preset;
        double kelvin;
        short color;
    } cases[] = {
        {"temperature and a new colour", {L"0", L"6500", L"", L"", L"5"}, 0, 2, 6500, 5},
        {"another preset", {L"1", L"", L"7"}, 1, 7, 3600, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case has changed the lights, so all of them are reset. Otherwise the values
        // expected to stay would depend on the order of the cases.
        for (XrDbObjectId id : ids)
            change(id, [](XrDbLight& l) {
                l.setLampColorType(1);
                l.setLampColorPreset(2);
                l.setLampColorTemp(3600);
                set_light_color_index(l, 3);
            });
        // Dropping the recorded actions leaves only those of the coming run, which must be a
        // single group for all three lights.
        doc->database()->undoController()->clearActions();
        xruser::push(XrEdAnswer::Values(c.entered));
        ASSERT_EQ(S_OK, run(CLSID_LampColorPropertyDialog, all()));
        for (XrDbObjectId id : ids) {
            EXPECT_EQ(c.type, read(id, [](const XrDbLight& l) { return l.lampColorType(); }));
            EXPECT_EQ(c.preset, read(id, [](const XrDbLight& l) { return l.lampColorPreset(); }));
            EXPECT_EQ(c.kelvin, read(id, [](const XrDbLight& l) { return l.lampColorTemp(); }));
            EXPECT_EQ(c.color, read(id, [](const XrDbLight& l) { return l.lightColor().colorIndex(); }));
        }
        EXPECT_EQ(one_undo_group(), undo_actions());
        EXPECT_EQ(L"before", value_text);
    }
    auto shown = dialogs_shown();
    // The log is not cleared between the cases, so it holds one dialog for each. The first one is
    // examined.
    ASSERT_EQ(2u, shown.size());
    EXPECT_EQ(L"PopupLampColorDlg", shown[0].name);
    // The lights hold a temperature of 3600, but with type 1 the dialog starts from the preset and
    // shows kelvin=0.
    EXPECT_NE(std::wstring::npos, shown[0].text.find(L"kind=1 kelvin=0 preset=2")) << shown[0].text;
    EXPECT_NE(std::wstring::npos, shown[0].text.find(L"colorIndex=3")) << shown[0].text;
}

TEST_F(LampColorDialogTest, DeclinedOrUnknownKindChangesNothing) {
    const struct {
        const char* name;
        bool accept;
        std::vector<std::wstring> entered;
    } cases[] = {{"declined", false, {L"0", L"6500"}}, {"kind 2", true, {L"2", L"6500"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cancel is queued ahead of the values, so the declined dialog takes it and the values
        // stay unused. In the other case the values are accepted, and type 2 makes the run fail
        // afterwards.
        if (!c.accept) xruser::push(XrEdAnswer::Button(IDCANCEL));
        xruser::push(XrEdAnswer::Values(c.entered));
        EXPECT_EQ(E_FAIL, run(CLSID_LampColorPropertyDialog, all()));
        xruser::clearAnswers();
    }
    // Both dialogs did appear, so the failures come from the answers and not from a refused
    // selection.
    EXPECT_EQ(2u, dialogs_shown().size());
    for (XrDbObjectId id : ids) EXPECT_EQ(1, read(id, [](const XrDbLight& l) { return l.lampColorType(); }));
    EXPECT_TRUE(undo_actions().empty());
}

TEST_F(LampColorDialogTest, TemperatureValueCarriesAZeroRgbAndTheToolsGetNoUndoGroup) {
    auto first = fake_lights_tool::make(), second = fake_lights_tool::make();
    for (auto* tool : {first.get(), second.get()}) {
        // Each tool begins with a colour object of its own, which makes the shared object found at
        // the end a result of the write.
        ASSERT_EQ(S_OK, CoCreateInstance(CLSID_VeloXrCmColor, nullptr, CLSCTX_ALL, IID_IVeloXrCmColor, tool->color.put_void()));
        // Builds the lamp colour of a preset: type 1 and preset 4, both VT_I4. SafeArrayPutElement
        // copies the items, and plain integers need no clearing afterwards.
        SAFEARRAY* sa = SafeArrayCreateVector(VT_VARIANT, 0, 2);
        VARIANT items[2];
        V_VT(&items[0]) = VT_I4;
        V_I4(&items[0]) = 1;
        V_VT(&items[1]) = VT_I4;
        V_I4(&items[1]) = 4;
        for (LONG i = 0; i < 2; ++i) SafeArrayPutElement(sa, &i, &items[i]);
        V_VT(tool->lamp_color.put()) = VT_ARRAY | VT_VARIANT;
        V_ARRAY(tool->lamp_color.get()) = sa;
    }
    // The fourth entry, 12345, is an RGB value. It is entered to show that it does not reach the
    // tools.
    xruser::push(XrEdAnswer::Values({L"0", L"6500", L"", L"12345"}));
    ASSERT_EQ(S_OK, run(CLSID_LampColorPropertyDialog,
                        {static_cast<ILightsTool2*>(first.get()), static_cast<ILightsTool2*>(second.get())}));

    for (auto* tool : {first.get(), second.get()}) {
        // The lamp colour is written before the colour, and each property once.
        EXPECT_EQ((std::vector<std::wstring>{L"LampColor", L"Color"}), tool->writes);
        const VARIANT& v = *tool->lamp_color.get();
        ASSERT_EQ(VT_ARRAY | VT_VARIANT, V_VT(&v));
        // The array started with two elements for a preset and now has three for a temperature:
        // the type, the temperature as a double, and the RGB.
        ASSERT_EQ(3, element_count(v));
        EXPECT_EQ(0, V_I4(element(v, 0).get()));
        EXPECT_EQ(6500, V_R8(element(v, 1).get()));
        // This element is kept in a variable because its type and its value are checked in
        // separate statements.
        auto rgb = element(v, 2);
        EXPECT_EQ(VT_UI4, V_VT(rgb.get()));
        EXPECT_EQ(0u, V_UI4(rgb.get())) << "the entered RGB is not used";
    }
    EXPECT_EQ(first->color.get(), second->color.get()) << "both get the dialog's colour object";
    EXPECT_TRUE(undo_actions().empty());
}

TEST_F(LampColorDialogTest, MalformedLampColourIsRefusedBeforeTheDialog) {
    auto tool = fake_lights_tool::make();
    // The colour object is valid, so the lamp colour set below is the one malformed property.
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_VeloXrCmColor, nullptr, CLSCTX_ALL, IID_IVeloXrCmColor, tool->color.put_void()));
    V_VT(tool->lamp_color.put()) = VT_I4;  // not an array
    // An OK is waiting, so a dialog shown by mistake would be accepted and leave traces in both
    // the log and the writes.
    xruser::push(XrEdAnswer::Button(IDOK));
    EXPECT_EQ(E_FAIL, run(CLSID_LampColorPropertyDialog, {static_cast<ILightsTool2*>(tool.get())}));
    EXPECT_TRUE(dialogs_shown().empty());
    EXPECT_TRUE(tool->writes.empty());
}

}  // namespace
