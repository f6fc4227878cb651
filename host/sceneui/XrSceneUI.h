// The host's scene user-interface module "XrSceneUI.xrx". Loading it registers the service
// "SceneUI_Service"; its functions are plain exports found by name through the dynamic linker
// (getSymbolAddress), never linked against. Each pop-up answers 1 when the user accepted and
// the in/out values then hold what the user chose; any other answer leaves them as they were.
#pragma once
#include <windows.h>

#include <cstddef>

#include "db/XrDbObjectId.h"

struct IVeloXrCmColor;

namespace xrsceneui {

inline constexpr const wchar_t* kModuleName = L"XrSceneUI.xrx";
inline constexpr const wchar_t* kServiceName = L"SceneUI_Service";

// The symbol names, as getSymbolAddress takes them.
inline constexpr const char* kPopupLampIntensityDlg = "PopupLampIntensityDlg";
inline constexpr const char* kPopupLampColorDlg = "PopupLampColorDlg";
inline constexpr const char* kPopupIESFileNavDlg = "PopupIESFileNavDlg";

// "PopupLampIntensityDlg": the light is passed by value of its id (C++ callers of this host
// only). In and out: generic intensity, photometric intensity method, photometric intensity,
// illuminance distance.
using PopupLampIntensityDlgFn = int (*)(XrDbObjectId light, double* intensity, int* method,
                                        double* photometricIntensity, double* illuminanceDistance);

// "PopupLampColorDlg": the light's colour object, which the dialog may change. In and out:
// lamp-colour kind (0 temperature, 1 preset), kelvin, preset number, packed RGB.
using PopupLampColorDlgFn = int (*)(IVeloXrCmColor* color, int* kind, double* kelvin, int* preset,
                                    unsigned* packedRgb);

// "PopupIESFileNavDlg": `path` is a zero-terminated buffer of `capacity` wide characters
// holding the starting path; on acceptance it holds the chosen path. A choice that does not
// fit the buffer is not accepted (the buffer is left as it was).
using PopupIESFileNavDlgFn = int (*)(wchar_t* path, std::size_t capacity);

// "getTempLight": the scratch light that the photometric dialogs show for a lights tool, in a
// database of the module's own (no drawing holds it), made on first use and then kept.
inline constexpr const char* kGetTempLight = "getTempLight";
using GetTempLightFn = bool (*)(XrDbObjectId* light);

}  // namespace xrsceneui
