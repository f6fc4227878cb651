#include "vodozezi_module.h"

#include "class_map.h"
#include "com/hresult.h"
#include "registry/registry_script.h"
#include "rx/xrrx_modules.h"
#include "VodozEZI.h"

CVodozEZIModule::CVodozEZIModule() noexcept : libid_(LIBID_VodozEZILib) { class_map::object_main_all(true); }

CVodozEZIModule::~CVodozEZIModule() {
    class_map::release_class_objects();
    class_map::object_main_all(false);
}

// A host that throws while loading us leaves the lock counted and the self-load not done: the
// failure is recorded, the module stays loaded by COM alone and the next first lock tries again.
// Locks come and go inside other calls (a Release): their boundary leaves the error info alone.
LONG CVodozEZIModule::Lock() noexcept {
    if (lock_count_ == 0 && !self_loaded_) {
        com::guard_or(E_UNEXPECTED, [&]() -> HRESULT {
            const std::wstring path = com::module_file_path(instance());
            if (!path.empty() && xrrxLoadModule(path.c_str(), false, false)) self_loaded_ = true;
            return S_OK;
        });
    }
    return InterlockedIncrement(&lock_count_);
}

LONG CVodozEZIModule::Unlock() noexcept {
    if (lock_count_ == 1 && self_loaded_) {
        const HRESULT hr = com::guard_or(E_UNEXPECTED, [&]() -> HRESULT {
            const std::wstring path = com::module_file_path(instance());
            if (!path.empty() && xrrxUnloadModule(path.c_str(), false)) self_loaded_ = false;
            return S_OK;
        });
        if (FAILED(hr)) self_loaded_ = false;  // the host threw: it is not asked again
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
