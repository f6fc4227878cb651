// The module object: lock count, self-loading into the host as a plug-in on the first lock and
// self-unloading on the last unlock, and the registry-script variables of the module. A host
// loader that throws never stops a lock or unlock: the count still moves, the failure is in the
// failure trace, and a failed self-load is simply not done (the next first lock tries again).
#pragma once
#include "com/com_module.h"

class CVodozEZIModule : public com::com_module {
public:
    CVodozEZIModule() noexcept;
    ~CVodozEZIModule() override;
    LONG Lock() noexcept override;
    LONG Unlock() noexcept override;
    HRESULT AddCommonRGSReplacements(registry::replacements& vars) override;

    bool self_loaded() const noexcept { return self_loaded_; }
    const GUID& libid() const noexcept { return libid_; }

    static constexpr const wchar_t* kAppId = L"{EFFCC25B-C42B-4C7E-9C78-BEEAD13157EA}";

private:
    GUID libid_;
    bool self_loaded_ = false;
};

CVodozEZIModule& the_module() noexcept;
