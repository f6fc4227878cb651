// The two warnings the scene user-interface service shows before a light is made from a tool.
// Each takes no arguments and answers the message-box button the user pressed.
#pragma once

namespace xrsceneui {

// A distant light in a photometric drawing: yes (IDYES) goes on, no or cancel stops.
inline constexpr const char* kPopupDistantWarningDlg = "PopupDistantWarningDlg";
// The sun and the default lighting: OK goes on, cancel stops.
inline constexpr const char* kPopupSunWarningDlg = "PopupSunWarningDlg";

using PopupDistantWarningDlgFn = int (*)();
using PopupSunWarningDlgFn = int (*)();

}  // namespace xrsceneui
