// The photometric web file dialog: the starting path, the chosen file written to every object
// and the palette's value text.
#include "dialog_fixture.h"

namespace {

// Runs the web file property dialog on lights in a test drawing and on fake light tools, with the
// user's answers scripted beforehand. The fixture adds two lights and keeps their ids and wrappers
// at matching indexes: tests pass the wrappers to run() and read the result back from the database
// through the ids. An answer has to be pushed before run(), because the dialog takes it there. The
// dialogs shown, the value text and the undo actions are checked afterwards.
class WebFileDialogTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        for (const wchar_t* name : {L"A", L"B"}) {
            ids.push_back(add_light(name));
            wrappers.push_back(wrapper_of(ids.back()));
        }
    }
    void set_files(const std::wstring& a, const std::wstring& b) {
        change(ids[0], [&](XrDbLight& l) { l.setWebFile(a.c_str()); });
        change(ids[1], [&](XrDbLight& l) { l.setWebFile(b.c_str()); });
    }
    std::wstring file_of(XrDbObjectId id) {
        return read(id, [](const XrDbLight& l) { return l.webFile(); });
    }
    // The raw pointers carry no reference of their own; the wrappers member keeps the objects
    // alive during the call.
    std::vector<IUnknown*> both() const { return {wrappers[0].get(), wrappers[1].get()}; }
    std::vector<XrDbObjectId> ids;
    std::vector<com::com_ptr<IUnknown>> wrappers;
};

TEST_F(WebFileDialogTest, StartsFromTheSharedFileOnlyAndWritesTheChosenOne) {
    const std::wstring a = ies_file("examp1.ies"), b = ies_file("Floodlight_12W_3000K_54deg.ies");
    const std::wstring chosen = ies_file("Testlamp_Isym4_43cef5d76a391dd85c41d4d09d68600d.ies");
    // A starting path is offered only when both lights agree: files a and b give an empty start, a
    // and a give a. Two lights without a file agree too, on the empty path.
    const struct {
        const char* name;
        std::wstring first, second, start;
    } cases[] = {
        {"mixed files", a, b, L""},
        {"one file for both", a, a, a},
        {"no file yet", L"", L"", L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        set_files(c.first, c.second);
        // The log and the undo actions are cleared after set_files, so that neither its changes
        // nor those of the previous case are counted as work of the dialog.
        xruser::clearLog();
        doc->database()->undoController()->clearActions();
        xruser::push(XrEdAnswer::Values({chosen}));
        ASSERT_EQ(S_OK, run(CLSID_WebFilePropertyDialog, both(), L"old text"));

        auto shown = dialogs_shown();
        ASSERT_EQ(1u, shown.size());
        EXPECT_EQ(L"PopupIESFileNavDlg", shown[0].name);
        EXPECT_EQ(L"path=" + c.start, shown[0].text);
        EXPECT_EQ(chosen, file_of(ids[0]));
        EXPECT_EQ(chosen, file_of(ids[1]));
        EXPECT_EQ(chosen, value_text);
        EXPECT_EQ(one_undo_group(), undo_actions());
    }
    // The chosen file was loaded: its peak became the lamp intensity, in candela.
    EXPECT_EQ(0, read(ids[0], [](const XrDbLight& l) { return l.physicalIntensityMethod(); }));
}

TEST_F(WebFileDialogTest, DeclinedDialogKeepsFilesAndText) {
    const std::wstring a = ies_file("examp1.ies");
    set_files(a, a);
    xruser::push(XrEdAnswer::Button(IDCANCEL));
    // This second answer is a trap: a dialog that opened again after the cancel would take it and
    // change both files.
    xruser::push(XrEdAnswer::Values({ies_file("Floodlight_12W_3000K_54deg.ies")}));
    EXPECT_EQ(E_FAIL, run(CLSID_WebFilePropertyDialog, both(), L"old text"));
    EXPECT_EQ(L"old text", value_text);
    EXPECT_EQ(a, file_of(ids[0]));
    EXPECT_EQ(a, file_of(ids[1]));
    EXPECT_EQ(1u, dialogs_shown().size());
    EXPECT_EQ(1u, xruser::pendingAnswers()) << "the file entered after the cancel is not taken";
    EXPECT_TRUE(undo_actions().empty());
}

TEST_F(WebFileDialogTest, ObjectsOfAnotherKindThanTheFirstAreSkipped) {
    auto tool = fake_lights_tool::make();
    tool->web_file = L"tool.ies";
    auto plain = plain_object::make();
    const std::wstring chosen = ies_file("examp1.ies");
    xruser::push(XrEdAnswer::Values({chosen}));
    // The first object sets the kind, here a database light. The plain object and the tool after
    // it are passed over without making the call fail.
    ASSERT_EQ(S_OK, run(CLSID_WebFilePropertyDialog, {wrappers[0].get(), plain.get(), static_cast<ILightsTool2*>(tool.get())}));
    EXPECT_EQ(chosen, file_of(ids[0]));
    // Light B was not in the list, so it still has the empty file it started with.
    EXPECT_EQ(L"", file_of(ids[1]));
    EXPECT_EQ(L"tool.ies", tool->web_file);
    EXPECT_TRUE(tool->writes.empty());
}

TEST_F(WebFileDialogTest, ToolsAreWrittenWithoutUndoGroup) {
    auto first = fake_lights_tool::make(), second = fake_lights_tool::make();
    first->web_file = second->web_file = L"shared.ies";
    xruser::push(XrEdAnswer::Values({L"other.ies"}));
    ASSERT_EQ(S_OK, run(CLSID_WebFilePropertyDialog,
                        {static_cast<ILightsTool2*>(first.get()), static_cast<ILightsTool2*>(second.get())}));
    EXPECT_EQ(L"path=shared.ies", dialogs_shown().at(0).text);
    EXPECT_EQ(L"other.ies", first->web_file);
    EXPECT_EQ(L"other.ies", second->web_file);
    EXPECT_EQ(L"other.ies", value_text);
    // The tools keep the file in their own field, so nothing is recorded for undo, whereas lights
    // get one group for the whole run.
    EXPECT_TRUE(undo_actions().empty());
}

}  // namespace
