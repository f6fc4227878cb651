// The three pop-ups of the light properties. No window is ever made: each is answered by the
// scripted user, and an accepted one takes the values the script entered.
#include <cwchar>
#include <string>
#include <type_traits>

#include "VeloHost.h"
#include "XrSceneUI.h"
#include "dialog_fields.h"
#include "ed/XrEdUser.h"

#define XRSCENEUI_EXPORT extern "C" __declspec(dllexport)

using sceneui::field;

XRSCENEUI_EXPORT int PopupLampIntensityDlg(XrDbObjectId light, double* intensity, int* method,
                                           double* photometricIntensity, double* illuminanceDistance) {
    if (!intensity || !method || !photometricIntensity || !illuminanceDistance) return IDCANCEL;
    return sceneui::guarded([&] {
        const auto fields = {field{L"intensity", intensity}, field{L"method", method},
                             field{L"photometricIntensity", photometricIntensity},
                             field{L"illuminanceDistance", illuminanceDistance}};
        const std::wstring text = L"light=" + std::to_wstring(light.handle()) + L' ' + sceneui::describe(fields);
        const int answer = sceneui::show(L"PopupLampIntensityDlg", text);
        if (answer == IDOK) sceneui::take_entered(xruser::takeValues(), fields);
        return answer;
    });
}

// A fifth entered value, when given, becomes the colour object's colour index.
XRSCENEUI_EXPORT int PopupLampColorDlg(IVeloXrCmColor* color, int* kind, double* kelvin, int* preset,
                                       unsigned* packedRgb) {
    if (!color || !kind || !kelvin || !preset || !packedRgb) return IDCANCEL;
    return sceneui::guarded([&] {
        long index = 0;
        if (FAILED(color->get_ColorIndex(&index))) index = -1;
        const auto fields = {field{L"kind", kind}, field{L"kelvin", kelvin}, field{L"preset", preset},
                             field{L"rgb", packedRgb}};
        const std::wstring text = sceneui::describe(fields) + L" colorIndex=" + std::to_wstring(index);
        const int answer = sceneui::show(L"PopupLampColorDlg", text);
        if (answer != IDOK) return answer;
        const std::vector<std::wstring> entered = xruser::takeValues();
        sceneui::take_entered(entered, fields);
        if (entered.size() > 4 && !entered[4].empty()) {
            int chosen = static_cast<int>(index);
            sceneui::take_entered({entered[4]}, {field{L"colorIndex", &chosen}});
            if (chosen != index && FAILED(color->put_ColorIndex(chosen))) return int(IDCANCEL);
        }
        return answer;
    });
}

XRSCENEUI_EXPORT int PopupIESFileNavDlg(wchar_t* path, std::size_t capacity) {
    if (!path || capacity == 0) return IDCANCEL;
    return sceneui::guarded([&] {
        const std::wstring start(path, wcsnlen(path, capacity));
        const int answer = sceneui::show(L"PopupIESFileNavDlg", L"path=" + start);
        if (answer != IDOK) return answer;
        const std::vector<std::wstring> entered = xruser::takeValues();
        if (entered.empty() || entered[0].empty()) return answer;
        if (entered[0].size() >= capacity) return int(IDCANCEL);
        wmemcpy(path, entered[0].c_str(), entered[0].size() + 1);
        return answer;
    });
}

static_assert(std::is_same_v<decltype(&PopupLampIntensityDlg), xrsceneui::PopupLampIntensityDlgFn>);
static_assert(std::is_same_v<decltype(&PopupLampColorDlg), xrsceneui::PopupLampColorDlgFn>);
static_assert(std::is_same_v<decltype(&PopupIESFileNavDlg), xrsceneui::PopupIESFileNavDlgFn>);
