// The lamp-intensity dialog: one light or tool, the pop-up's values written back in order.
#include "dialog_fixture.h"

namespace {

class IntensityDialogTest : public DialogTest {
protected:
    // The four starting values are set explicitly, so that a test can tell an untouched value from
    // a written one. The wrapper is made last, over the finished light.
    void SetUp() override {
        DialogTest::SetUp();
        lightId = add_light(L"Lamp");
        change(lightId, [](XrDbLight& l) {
            l.setPhysicalIntensity(1500);
            l.setPhysicalIntensityMethod(0);
            l.setIntensity(1);
            l.setIlluminanceDistance(2);
        });
        light = wrapper_of(lightId);
    }
    struct values {
        double intensity, photometric, distance;
        int method;
    };
    // Opens the light anew and copies the values out, so checks see what the database holds and
    // the light is closed again before they run.
    values of(XrDbObjectId id) {
        return read(id, [](const XrDbLight& l) {
            return values{l.intensity(), l.physicalIntensity(), l.illuminanceDistance(), l.physicalIntensityMethod()};
        });
    }
    XrDbObjectId lightId;
    com::com_ptr<IUnknown> light;
};

TEST_F(IntensityDialogTest, AcceptedEditWritesTheEnteredValuesInOneUndoGroup) {
    // The answers fill the fields by position: intensity, method, photometric intensity, distance.
    xruser::push(XrEdAnswer::Values({L"2.5", L"1", L"800", L"3"}));
    ASSERT_EQ(S_OK, run(CLSID_IntensityPropertyDialog, {light.get()}));

    const values v = of(lightId);
    EXPECT_EQ(2.5, v.intensity);
    EXPECT_EQ(1, v.method);
    EXPECT_EQ(800, v.photometric);
    EXPECT_EQ(3, v.distance);
    EXPECT_EQ(one_undo_group(), undo_actions());
    // The matching actions alone would not show that no group is still open, so the count is
    // checked as well.
    EXPECT_EQ(0, doc->database()->undoController()->openGroups());
    EXPECT_EQ(L"before", value_text);

    auto shown = dialogs_shown();
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ(L"PopupLampIntensityDlg", shown[0].name);
    EXPECT_NE(std::wstring::npos, shown[0].text.find(L"intensity=1 method=0 photometricIntensity=1500 illuminanceDistance=2"))
        << shown[0].text;
}

// Pressing OK with nothing entered is still an edit: the shown values are written back and one
// undo group is recorded.
TEST_F(IntensityDialogTest, AcceptedWithoutEnteringKeepsTheShownValues) {
    xruser::push(XrEdAnswer::Button(IDOK));
    ASSERT_EQ(S_OK, run(CLSID_IntensityPropertyDialog, {light.get()}));
    const values v = of(lightId);
    EXPECT_EQ(1, v.intensity);
    EXPECT_EQ(1500, v.photometric);
    EXPECT_EQ(2, v.distance);
    EXPECT_EQ(one_undo_group(), undo_actions());
}

TEST_F(IntensityDialogTest, RefusedSelectionsAndDeclinedDialogChangeNothing) {
    auto second = wrapper_of(add_light(L"Second"));
    auto plain = plain_object::make();
    const XrDbObjectId erasedId = add_light(L"Erased");
    // The wrapper is made while the light still exists, and the light is erased afterwards. The
    // dialog thus gets a valid COM object whose light can no longer be edited.
    auto erased = wrapper_of(erasedId);
    change(erasedId, [](XrDbLight& l) { l.erase(); });
    const struct {
        const char* name;
        std::vector<IUnknown*> objects;
        bool shown;
    } cases[] = {
        {"two lights", {light.get(), second.get()}, false},
        {"no light behind the object", {plain.get()}, false},
        {"a null element", {light.get(), nullptr}, false},
        {"an erased light", {erased.get()}, false},
        {"declined", {light.get()}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is emptied for each case, so the count below concerns this run alone.
        xruser::clearLog();
        // Two answers are queued each time. A refused selection shows no dialog and leaves both;
        // the declined dialog takes the cancel and leaves one. The count of pending answers
        // therefore shows how far the run got.
        xruser::push(XrEdAnswer::Button(IDCANCEL));
        xruser::push(XrEdAnswer::Values({L"9", L"2", L"9", L"9"}));  // entered, but never taken
        EXPECT_EQ(E_FAIL, run(CLSID_IntensityPropertyDialog, c.objects));
        EXPECT_EQ(L"before", value_text);
        EXPECT_EQ(c.shown ? 1u : 0u, dialogs_shown().size());
        EXPECT_EQ(c.shown ? 1u : 2u, xruser::pendingAnswers());
        // Leftover answers would otherwise be taken by the next case's dialog.
        xruser::clearAnswers();
    }
    const values v = of(lightId);
    EXPECT_EQ(1500, v.photometric);
    EXPECT_EQ(0, v.method);
    EXPECT_TRUE(undo_actions().empty());
}

TEST_F(IntensityDialogTest, NotAnArrayOfObjectsIsRefused) {
    auto d = dialog(CLSID_IntensityPropertyDialog);
    // The argument is a plain number instead of an array of objects, and the text is null. The
    // call has to fail before any dialog appears.
    VARIANT v;
    V_VT(&v) = VT_I4;
    V_I4(&v) = 1;
    BSTR text = nullptr;
    EXPECT_EQ(E_FAIL, d->DoModal(&text, v));
    EXPECT_TRUE(dialogs_shown().empty());
}

TEST_F(IntensityDialogTest, ToolShowsItsScratchLightAndIsWrittenWithoutUndoGroup) {
    auto tool = fake_lights_tool::make();
    tool->preview_light = lightId;
    // An empty entry keeps the shown value, and so does a missing one: the intensity is left blank
    // and the distance, fourth in order, is not given at all.
    xruser::push(XrEdAnswer::Values({L"", L"2", L"640"}));
    ASSERT_EQ(S_OK, run(CLSID_IntensityPropertyDialog, {static_cast<ILightsTool2*>(tool.get())}));

    // The method and the photometric value travel together in LampIntensity, which is written
    // first. Intensity is written even though its value stays the same.
    EXPECT_EQ((std::vector<std::wstring>{L"LampIntensity", L"Intensity", L"IlluminanceDistance"}), tool->writes);
    int method = 0;
    double photometric = 0;
    {
        // The lamp intensity is an array of two variants: the method as VT_I4 at index 0 and the
        // photometric value as VT_R8 at index 1. Types are asserted before the values are read, as
        // the wrong union member would give a meaningless number.
        const VARIANT& a = *tool->lamp_intensity.get();
        ASSERT_EQ(VT_ARRAY | VT_VARIANT, V_VT(&a));
        LONG i = 0;
        com::unique_variant e;
        ASSERT_EQ(S_OK, SafeArrayGetElement(V_ARRAY(&a), &i, e.put()));
        ASSERT_EQ(VT_I4, V_VT(e.get()));
        method = V_I4(e.get());
        i = 1;
        ASSERT_EQ(S_OK, SafeArrayGetElement(V_ARRAY(&a), &i, e.put()));
        ASSERT_EQ(VT_R8, V_VT(e.get()));
        photometric = V_R8(e.get());
    }
    EXPECT_EQ(2, method);
    EXPECT_EQ(640, photometric);
    EXPECT_EQ(1, tool->intensity);  // kept: nothing entered for it
    // The fake starts with distance 1 and the scratch light has 2, so the 2 shows where the dialog
    // took its value from.
    EXPECT_EQ(2, tool->distance);   // the scratch light's distance
    EXPECT_EQ(1500, of(lightId).photometric) << "the scratch light itself is not written";
    EXPECT_TRUE(undo_actions().empty());
}

}  // namespace
