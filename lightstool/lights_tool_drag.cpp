/*
 * Turns a palette drag into a drop point and holds off the floating-window hook meanwhile.
 * CLightsTool's drag methods forward to the functions here, which keep their state in the tool's
 * settings: BeginDrag counts a disable, EndDrag undoes those counted, and ReleasedInDrawing stores
 * the point that run_lights_tool_command later reads.
 */
#include "lights_tool_drag.h"

#include "com/hresult.h"
#include "ed/XrEdCommandPrompt.h"
#include "ed/XrEdView.h"
#include "lights_tool.h"

namespace lights_tool_drag {

bool host_pixel_to_world(POINT pixel, double world[3]) {
    resbuf from{}, to{};
    from.restype = to.restype = RTSHORT;
    from.resval.rint = 2;
    to.resval.rint = 0;
    // The conversion works in place: world holds display coordinates (2) after the first call and
    // world coordinates (0) after the second.
    return xredCoordFromPixelToWorld(pixel, world) && xredTrans(world, &from, &to, 0, world) == RTNORM;
}

HRESULT release(lights_tool_settings& s, POINT pixel, pixel_to_world convert) noexcept {
    return com::guard([&]() -> HRESULT {
        s.drop_pending = true;
        // A local buffer, so a failed conversion leaves the stored drop point untouched.
        double point[3] = {};
        if (!convert || !convert(pixel, point)) {
            s.drop_pending = false;  // a stale drop point must not place the next light
            return E_FAIL;
        }
        for (int i = 0; i < 3; ++i) s.drop_point[i] = point[i];
        return E_NOTIMPL;
    });
}

void disable_hook(lights_tool_settings& s) noexcept {
    EnableFloatingWindowsHook(false);
    ++s.hook_count;
}

void enable_hook(lights_tool_settings& s) noexcept {
    while (s.hook_count > 0) {
        // Counted down to zero, so a second EndDrag does nothing.
        --s.hook_count;
        EnableFloatingWindowsHook(true);
    }
}

}  // namespace lights_tool_drag

STDMETHODIMP CLightsTool::QueryDragEffect(DWORD, DWORD, POINT, DWORD* effect) noexcept {
    return com::guard([&]() -> HRESULT {
        if (!effect) return E_POINTER;
        *effect = 1;
        return S_OK;
    });
}

STDMETHODIMP CLightsTool::ReleasedInDrawing(DWORD, DWORD, POINT point) noexcept {
    return com::guard([&] { return lights_tool_drag::release(settings_, point); });
}

STDMETHODIMP CLightsTool::BeginDrag() noexcept {
    return com::guard([&]() -> HRESULT {
        lights_tool_drag::disable_hook(settings_);
        return S_OK;
    });
}

STDMETHODIMP CLightsTool::EndDrag() noexcept {
    return com::guard([&]() -> HRESULT {
        lights_tool_drag::enable_hook(settings_);
        return S_OK;
    });
}
