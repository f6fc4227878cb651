// The plug-in face of the module: the host module loader's entry point and version handshake.
#include <windows.h>

#include "com/hresult.h"
#include "common/scene_ui.h"
#include "rx/XrRxDynamicLinker.h"
#include "rx/xrrx_modules.h"
#include "common/scene_resources.h"
#include "common/color_objects.h"

extern "C" XrRx::AppRetCode xrrxEntryPoint(XrRx::AppMsgCode message, void* packet) {
    return com::guard_or(XrRx::kRetError, [&] {
        switch (message) {
        case XrRx::kInitAppMsg: {
            if (auto* linker = xrrxCast<XrRxDynamicLinker>(xrrxSysRegistry()->at(L"DynamicLinker")))
                linker->initModuleApp(packet);
            xrrxRegisterAppMDIAware(packet);
            xrrxLoadModule(L"XrCamera.xrx", false, false);
            return scene_resources::load() ? XrRx::kRetOK : XrRx::kRetError;
        }
        case XrRx::kUnloadAppMsg:
            // Nothing found in the scene user-interface module outlives our plug-in life.
            module_scene_ui_cache().clear();
            xrrxUnloadModule(L"XrCamera.xrx", false);
            scene_resources::free();
            color_objects::release_class_objects();
            return XrRx::kRetOK;
        default:
            return XrRx::kRetOK;
        }
    });
}

namespace {
// The handshake value: 0 means none is kept. Mixed with a constant of this module so that two
// modules answering the same host differ.
unsigned g_kept = 0;
constexpr unsigned kModuleSalt = 0xF5285443u;  // first part of the module's LIBID
}  // namespace

extern "C" unsigned xrrxGetApiVersion(unsigned value) {
    return com::guard_or(0u, [&] {
        constexpr unsigned kApiVersion = 0x00170000u;
        if (value == 0) {
            g_kept = 0;
            return kApiVersion;
        }
        if (g_kept == 0) {
            g_kept = (value ^ kModuleSalt) | 1u;
            return kApiVersion;
        }
        return g_kept ^ value;
    });
}
