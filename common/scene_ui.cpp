#include "scene_ui.h"

#include "com/hresult.h"
#include "rx/XrRxDynamicLinker.h"
#include "rx/xrrx_modules.h"
#include "sceneui/XrSceneUI.h"

namespace {

bool service_registered() {
    XrRxDynamicLinker* linker = xrrxDynamicLinker();
    return linker && linker->isServiceRegistered(xrsceneui::kServiceName);
}

// The module serving the service now; null when none does (or there is no linker).
HMODULE service_provider() {
    auto* linker = xrrxCast<XrRxDynamicLinker>(xrrxSysRegistry()->at(L"DynamicLinker"));
    return linker ? linker->serviceModule(xrsceneui::kServiceName) : nullptr;
}

}  // namespace

void* find_scene_ui_function(const char* name) noexcept {
    if (!name) return nullptr;
    // A failing host loader is a missing function.
    return com::guard_or<void*>(nullptr, [&]() -> void* {
        if (!service_registered()) xrrxLoadModule(xrsceneui::kModuleName, false, true);
        if (!service_registered()) return nullptr;
        auto* linker = xrrxCast<XrRxDynamicLinker>(xrrxSysRegistry()->at(L"DynamicLinker"));
        if (!linker) return nullptr;
        return linker->getSymbolAddress(xrsceneui::kServiceName, name);
    });
}

void* scene_ui_cache::find(const char* name) noexcept {
    if (!name) return nullptr;
    // Kept addresses of a module that is gone (or was replaced) point into freed code.
    if (!found_.empty() && com::guard_or<HMODULE>(nullptr, service_provider) != provider_) clear();
    try {
        auto it = found_.find(name);
        if (it != found_.end()) return it->second;
    } catch (...) {
        // No key could be made: look the name up as if it were not kept.
    }
    void* address = find_scene_ui_function(name);
    if (!address) return nullptr;
    const HMODULE provider = com::guard_or<HMODULE>(nullptr, service_provider);
    if (!provider) return address;  // nobody to tie it to: not kept
    if (provider != provider_) clear();
    try {
        found_.emplace(name, address);
        provider_ = provider;
    } catch (...) {
        // Not kept: the next request looks it up again.
    }
    return address;
}

void scene_ui_cache::clear() noexcept {
    found_.clear();
    provider_ = nullptr;
}

scene_ui_cache& module_scene_ui_cache() noexcept {
    static scene_ui_cache cache;
    return cache;
}
