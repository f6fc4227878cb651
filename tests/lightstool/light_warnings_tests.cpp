// The distant-light and sun warnings of the scene user-interface service, found by name.
#include "placement_fixture.h"
#include "lightstool/light_warning_functions.h"

namespace {

using LightWarnings = LightTest;

TEST_F(LightWarnings, EachIsAMessageBoxAnsweredByTheUserAndCancelledUnanswered) {
    for (const auto& function : {scene_ui::kPopupDistantWarningDlg, scene_ui::kPopupSunWarningDlg}) {
        SCOPED_TRACE(function.name);
        const auto warning = find_scene_ui(function);
        ASSERT_NE(nullptr, warning);
        // Clearing here makes the log indexes below start at zero for both functions.
        xruser::clearLog();
        // No answer is queued for this call, so the box falls back to cancel and is logged as
        // kSafe; the two scripted answers that follow show the difference in source.
        EXPECT_EQ(IDCANCEL, warning());
        xruser::push(XrEdAnswer::Button(IDYES));
        EXPECT_EQ(IDYES, warning());
        xruser::push(XrEdAnswer::Button(IDNO));
        EXPECT_EQ(IDNO, warning());
        ASSERT_EQ(3u, xruser::log().size());
        const std::string name(function.name);
        EXPECT_EQ(L"message box", xruser::log()[0].kind);
        // The function name is narrow and the log is wide. Widening it character by character is
        // enough for these plain ASCII names.
        EXPECT_EQ(std::wstring(name.begin(), name.end()), xruser::log()[0].name);
        EXPECT_EQ(XrEdAnswerSource::kSafe, xruser::log()[0].source);
        EXPECT_EQ(XrEdAnswerSource::kScripted, xruser::log()[1].source);
    }
}

}  // namespace
