// The functions of the scene user-interface service that the module calls, each with its type.
#pragma once
#include "scene_ui.h"
#include "sceneui/XrSceneUI.h"

namespace scene_ui {

inline constexpr scene_ui_function<xrsceneui::PopupLampIntensityDlgFn> kPopupLampIntensityDlg{
    xrsceneui::kPopupLampIntensityDlg};
inline constexpr scene_ui_function<xrsceneui::PopupLampColorDlgFn> kPopupLampColorDlg{xrsceneui::kPopupLampColorDlg};
inline constexpr scene_ui_function<xrsceneui::PopupIESFileNavDlgFn> kPopupIESFileNavDlg{xrsceneui::kPopupIESFileNavDlg};
inline constexpr scene_ui_function<xrsceneui::GetTempLightFn> kGetTempLight{xrsceneui::kGetTempLight};

}  // namespace scene_ui
