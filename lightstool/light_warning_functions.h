// The scene user-interface service's light warnings, each name tied to its type.
#pragma once
#include "common/scene_ui.h"
#include "sceneui/light_warnings.h"

namespace scene_ui {

inline constexpr scene_ui_function<xrsceneui::PopupDistantWarningDlgFn> kPopupDistantWarningDlg{
    xrsceneui::kPopupDistantWarningDlg};
inline constexpr scene_ui_function<xrsceneui::PopupSunWarningDlgFn> kPopupSunWarningDlg{xrsceneui::kPopupSunWarningDlg};

}  // namespace scene_ui
