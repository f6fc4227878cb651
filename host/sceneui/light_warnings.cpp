// The light warnings, asked as message boxes of the scripted user: unscripted, each cancels.
#include <windows.h>

#include "dialog_fields.h"
#include "ed/XrEdUser.h"
#include "light_warnings.h"

#define XRSCENEUI_EXPORT extern "C" __declspec(dllexport)

namespace {

// Describes the box and hands it to the scripted user. Cancel is the default button and also what
// guarded answers after an exception, so either way the caller is told to stop.
int ask(const wchar_t* name, const wchar_t* text, UINT type) {
    return sceneui::guarded([&] {
        XrEdShown shown;
        shown.kind = L"message box";
        shown.name = name;
        shown.title = L"Lighting";
        shown.text = text;
        shown.flags = type;
        shown.hasOwner = true;
        return xruser::askButton(std::move(shown), IDCANCEL);
    });
}

}  // namespace

// With three buttons, no and cancel reach the caller as different answers, so it must test for
// IDYES rather than for anything but cancel.
XRSCENEUI_EXPORT int PopupDistantWarningDlg() {
    return ask(L"PopupDistantWarningDlg",
               L"Distant lights in photometric drawings can overexpose the rendering. Create the distant light anyway?",
               MB_YESNOCANCEL | MB_ICONWARNING);
}

XRSCENEUI_EXPORT int PopupSunWarningDlg() {
    return ask(L"PopupSunWarningDlg",
               L"The default lighting is turned off while user lights or the sun light the drawing.",
               MB_OKCANCEL | MB_ICONINFORMATION);
}
