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
    // A null pointer cancels before anything is shown.
    if (!intensity || !method || !photometricIntensity || !illuminanceDistance) return IDCANCEL;
    return sceneui::guarded([&] {
        // The fields hold the caller's own pointers, so take_entered writes straight into the
        // caller's variables. The order here is also the order in which the script must enter its
        // values.
        const auto fields = {field{L"intensity", intensity}, field{L"method", method},
                             field{L"photometricIntensity", photometricIntensity},
                             field{L"illuminanceDistance", illuminanceDistance}};
        wchar_t handle[32];
        // The handle is in hexadecimal, so 42 shows as "light=2A ". Sixteen digits at most fit the
        // buffer with room to spare.
        swprintf(handle, 32, L"light=%llX ", static_cast<unsigned long long>(light.handle()));
        const std::wstring text = handle + sceneui::describe(fields);
        std::vector<std::wstring> entered;
        const int answer = sceneui::show(L"PopupLampIntensityDlg", text, entered);
        if (answer == IDOK) sceneui::take_entered(entered, fields);
        return answer;
    });
}

// The colour object is shown by its colour index; an entered index is set on it.
XRSCENEUI_EXPORT int PopupLampColorDlg(IVeloXrCmColor* color, int* kind, double* kelvin, int* preset,
                                       unsigned* packedRgb) {
    if (!color || !kind || !kelvin || !preset || !packedRgb) return IDCANCEL;
    return sceneui::guarded([&] {
        // -1 stands for an index that could not be read; it is set again on failure in case the
        // call wrote something first.
        long shown_index = -1;
        if (FAILED(color->get_ColorIndex(&shown_index))) shown_index = -1;
        // A field needs an int to point to, and the separate copy leaves shown_index as it was for
        // the comparison below.
        int color_index = static_cast<int>(shown_index);
        const auto fields = {field{L"kind", kind}, field{L"kelvin", kelvin}, field{L"preset", preset},
                             field{L"rgb", packedRgb}, field{L"colorIndex", &color_index}};
        std::vector<std::wstring> entered;
        const int answer = sceneui::show(L"PopupLampColorDlg", sceneui::describe(fields), entered);
        if (answer != IDOK) return answer;
        sceneui::take_entered(entered, fields);
        // The colour object is touched only when the index really changed, so accepting the dialog
        // as shown never rewrites the colour.
        if (color_index != shown_index && FAILED(color->put_ColorIndex(color_index))) return int(IDCANCEL);
        return answer;
    });
}

XRSCENEUI_EXPORT int PopupIESFileNavDlg(wchar_t* path, std::size_t capacity) {
    if (!path || capacity == 0) return IDCANCEL;
    return sceneui::guarded([&] {
        // The length is bounded by the capacity, so a buffer without a terminator is not read past
        // its end.
        const std::wstring start(path, wcsnlen(path, capacity));
        std::vector<std::wstring> entered;
        const int answer = sceneui::show(L"PopupIESFileNavDlg", L"path=" + start, entered);
        if (answer != IDOK) return answer;
        // Accepting without an entry keeps the starting path.
        if (entered.empty() || entered[0].empty()) return answer;
        // The size leaves out the terminator: a buffer of 260 takes a path of at most 259
        // characters.
        if (entered[0].size() >= capacity) return int(IDCANCEL);
        wmemcpy(path, entered[0].c_str(), entered[0].size() + 1);
        return answer;
    });
}

// Callers cast an untyped address to these pointer types, which no compiler can check; the asserts
// break the build here when an export and its published type drift apart.
static_assert(std::is_same_v<decltype(&PopupLampIntensityDlg), xrsceneui::PopupLampIntensityDlgFn>);
static_assert(std::is_same_v<decltype(&PopupLampColorDlg), xrsceneui::PopupLampColorDlgFn>);
static_assert(std::is_same_v<decltype(&PopupIESFileNavDlg), xrsceneui::PopupIESFileNavDlgFn>);
