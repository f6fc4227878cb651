#include "scene_ui.h"

#include "rx/XrRxDynamicLinker.h"
#include "rx/xrrx_modules.h"
#include "sceneui/XrSceneUI.h"

namespace {

bool service_registered() {
    XrRxDynamicLinker* linker = xrrxDynamicLinker();
    return linker && linker->isServiceRegistered(xrsceneui::kServiceName);
}

}  // namespace

void* find_scene_ui_function(const char* name) noexcept {
    if (!name) return nullptr;
    try {
        if (!service_registered()) xrrxLoadModule(xrsceneui::kModuleName, false, true);
        if (!service_registered()) return nullptr;
        auto* linker = xrrxCast<XrRxDynamicLinker>(xrrxSysRegistry()->at(L"DynamicLinker"));
        if (!linker) return nullptr;
        return linker->getSymbolAddress(xrsceneui::kServiceName, name);
    } catch (...) {
        return nullptr;  // a failing host loader is a missing function
    }
}

void* scene_ui_cache::find(const char* name) noexcept {
    if (!name) return nullptr;
    try {
        auto it = found_.find(name);
        if (it != found_.end()) return it->second;
    } catch (...) {
        // No key could be made: look the name up as if it were not kept.
    }
    void* address = find_scene_ui_function(name);
    if (address) {
        try {
            found_.emplace(name, address);
        } catch (...) {
            // Not kept: the next request looks it up again.
        }
    }
    return address;
}

scene_ui_cache& module_scene_ui_cache() noexcept {
    static scene_ui_cache cache;
    return cache;
}
