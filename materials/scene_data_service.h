// The scene data service: a process-wide mailbox (one shared instance) through which the
// material tool hands the material to assign, and its flags, to the host's assignment command.
#pragma once
#include <string>

#include "com/dispatch.h"
#include "com/object.h"
#include "VodozEZI.h"

class CSceneDataService final
    : public com::object<CSceneDataService, com::dispatch_impl<ISceneDataService, &IID_ISceneDataService>> {
public:
    // The shared instance holds the module only while a client beside its class object holds it.
    static constexpr com::lock_policy kLockPolicy = com::lock_policy::while_shared;
    static const com::qi_entry interface_map[];

    STDMETHOD(get_MaterialName)(BSTR* value) noexcept override;
    STDMETHOD(put_MaterialName)(BSTR value) noexcept override;
    STDMETHOD(get_IsApplyMaterial)(VARIANT_BOOL* value) noexcept override;
    STDMETHOD(put_IsApplyMaterial)(VARIANT_BOOL value) noexcept override;
    STDMETHOD(get_IsMaterialToolCopied)(VARIANT_BOOL* value) noexcept override;
    STDMETHOD(put_IsMaterialToolCopied)(VARIANT_BOOL value) noexcept override;
    STDMETHOD(get_IsInternalAssign)(VARIANT_BOOL* value) noexcept override;
    STDMETHOD(put_IsInternalAssign)(VARIANT_BOOL value) noexcept override;
    STDMETHOD(get_IsInternalAssignInSession)(VARIANT_BOOL* value) noexcept override;
    STDMETHOD(put_IsInternalAssignInSession)(VARIANT_BOOL value) noexcept override;

private:
    static HRESULT get_flag(const VARIANT_BOOL& field, VARIANT_BOOL* value) noexcept;
    static HRESULT put_flag(VARIANT_BOOL& field, VARIANT_BOOL value) noexcept;

    std::wstring materialName_;
    VARIANT_BOOL isApplyMaterial_ = VARIANT_TRUE;
    VARIANT_BOOL isMaterialToolCopied_ = VARIANT_FALSE;
    VARIANT_BOOL isInternalAssign_ = VARIANT_FALSE;
    VARIANT_BOOL isInternalAssignInSession_ = VARIANT_FALSE;
};
