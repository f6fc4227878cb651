#include "camera_command.h"

#include "XrCameraApp.h"
#include "com/hresult.h"
#include "ed/XrEdCommandPrompt.h"

HRESULT run_camera_command(const camera_tool_settings& s) noexcept {
    return com::guard([&] {
        // The command asks for the camera's points itself; how it ended is its own business.
        XrCameraApp::cameraToolGo(s.lens_length, s.roll_angle, s.plottable, s.front_plane, s.back_plane, s.front_clip,
                                  s.back_clip, true);
        xredPostCommandPrompt();
        return S_OK;
    });
}
