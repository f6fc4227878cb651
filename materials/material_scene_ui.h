// The material library's functions of the scene user-interface service, each with its type,
// found through the module's cache.
#pragma once
#include "common/scene_ui.h"
#include "sceneui/XrSceneUI.h"

namespace material_ui {

// Each constant ties a service entry to its function type, so the pointer that find returns
// already has the right signature and callers need no cast.
inline constexpr scene_ui_function<xrsceneui::InvokeFibrelMaterialToolPropertiesDialogFn> kPropertiesDialog{
    xrsceneui::kInvokeFibrelMaterialToolPropertiesDialog};
inline constexpr scene_ui_function<xrsceneui::GetFibrelMaterialNameAndDescFn> kNameAndDescription{
    xrsceneui::kGetFibrelMaterialNameAndDesc};
inline constexpr scene_ui_function<xrsceneui::PasteFibrelMaterialInDBFn> kPasteInDatabase{
    xrsceneui::kPasteFibrelMaterialInDB};
inline constexpr scene_ui_function<xrsceneui::FibrelMaterialClipboardFormatFn> kClipboardFormat{
    xrsceneui::kFibrelMaterialClipboardFormat};
inline constexpr scene_ui_function<xrsceneui::XrMtGenerateImageFn> kGenerateImage{xrsceneui::kXrMtGenerateImage};
inline constexpr scene_ui_function<xrsceneui::XrMtCopyMaterialAssetInstanceFn> kCopyLibraryData{
    xrsceneui::kXrMtCopyMaterialAssetInstance};
inline constexpr scene_ui_function<xrsceneui::InvalidateInSceneMaterialsFn> kInvalidateSceneMaterials{
    xrsceneui::kInvalidateInSceneMaterials};

// Fn is deduced from the constant passed in. The result has to be tested before each call:
// EditProperties fails when its dialog is not found, while RegenerateImage merely leaves the image
// out.
template <class Fn>
Fn find(scene_ui_function<Fn> function) noexcept {
    return module_scene_ui_cache().find(function);
}

}  // namespace material_ui
