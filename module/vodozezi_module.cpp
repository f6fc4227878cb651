#include "vodozezi_module.h"

#include "class_map.h"
#include "registry/registry_script.h"
#include "rx/xrrx_modules.h"
#include "VodozEZI.h"

CVodozEZIModule::CVodozEZIModule() noexcept : libid_(LIBID_VodozEZILib) { class_map::object_main_all(true); }

CVodozEZIModule::~CVodozEZIModule() {
    class_map::release_class_objects();
    class_map::object_main_all(false);
}

LONG CVodozEZIModule::Lock() {
    if (lock_count_ == 0 && !self_loaded_) {
        const std::wstring path = com::module_file_path(instance(), 1024);
        if (!path.empty() && xrrxLoadModule(path.c_str(), false, false)) self_loaded_ = true;
    }
    return InterlockedIncrement(&lock_count_);
}

LONG CVodozEZIModule::Unlock() {
    if (lock_count_ == 1 && self_loaded_) {
        const std::wstring path = com::module_file_path(instance(), MAX_PATH);
        if (!path.empty()) {
            try {
                if (xrrxUnloadModule(path.c_str(), false)) self_loaded_ = false;
            } catch (...) {
                self_loaded_ = false;
            }
        }
    }
    return InterlockedDecrement(&lock_count_);
}

HRESULT CVodozEZIModule::AddCommonRGSReplacements(registry::replacements& vars) {
    return com::guard([&] {
        vars.add(L"APPID", kAppId);
        return S_OK;
    });
}

namespace com {
const GUID& module_libid() noexcept { return LIBID_VodozEZILib; }
}
