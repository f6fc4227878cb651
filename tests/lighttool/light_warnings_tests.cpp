// The distant-light and sun warnings of the scene user-interface service, found by name.
#include "common/scene_ui.h"
#include "light_fixture.h"
#include "sceneui/light_warnings.h"

namespace {

using LightWarnings = LightTest;

using Warning = int (*)();

// Looks up each of two warnings by name through the scene user-interface service and calls it
// three times: with no answer queued, with Yes queued, and with No queued. Both the returned
// button and the message boxes logged under the warning's name are checked.
TEST_F(LightWarnings, EachIsAMessageBoxAnsweredByTheUserAndCancelledUnanswered) {
    for (const char* name : {xrsceneui::kPopupDistantWarningDlg, xrsceneui::kPopupSunWarningDlg}) {
        SCOPED_TRACE(name);
        const auto warning = reinterpret_cast<Warning>(find_scene_ui_function(name));
        ASSERT_NE(nullptr, warning);
        xruser::clearLog();
        // Nothing has been pushed yet in this pass, so the box falls back to Cancel and the first
        // log entry is marked kSafe.
        EXPECT_EQ(IDCANCEL, warning());
        xruser::push(XrEdAnswer::Button(IDYES));
        EXPECT_EQ(IDYES, warning());
        xruser::push(XrEdAnswer::Button(IDNO));
        EXPECT_EQ(IDNO, warning());
        // One entry per call; without clearLog above, the second name would also count the first
        // name's three.
        ASSERT_EQ(3u, xruser::log().size());
        EXPECT_EQ(L"message box", xruser::log()[0].kind);
        EXPECT_EQ(std::wstring(name, name + std::char_traits<char>::length(name)), xruser::log()[0].name);
        EXPECT_EQ(XrEdAnswerSource::kSafe, xruser::log()[0].source);
        EXPECT_EQ(XrEdAnswerSource::kScripted, xruser::log()[1].source);
    }
}

}  // namespace
