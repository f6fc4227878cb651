/*
 * Stores a material name and four flags that one client writes and another reads back through COM.
 * The public methods run inside com::guard, and the flag properties share get_flag and put_flag,
 * which take the member concerned by reference. Reading a value does not reset it, so it stands
 * until the next put.
 */
#include "scene_data_service.h"

#include "com/owners.h"
#include "common/module_state.h"

// IID_IDispatch is answered with the ISceneDataService pointer, so automation clients reach the
// same object. The empty entry ends the table.
const com::qi_entry CSceneDataService::interface_map[] = {
    com::entry<CSceneDataService, ISceneDataService>(),
    com::entry<CSceneDataService, ISceneDataService>(IID_IDispatch),
    {},
};

STDMETHODIMP CSceneDataService::get_MaterialName(BSTR* value) noexcept {
    return com::guard([&]() -> HRESULT {
        module_state_scope state;
        if (!value) return E_INVALIDARG;
        // The caller receives its own copy and has to free it. *value is written only once the
        // copy exists, so a failed call leaves it alone.
        BSTR copy = com::make_bstr_nothrow(materialName_);
        if (!copy) return E_OUTOFMEMORY;
        *value = copy;
        return S_OK;
    });
}

STDMETHODIMP CSceneDataService::put_MaterialName(BSTR value) noexcept {
    return com::guard([&]() -> HRESULT {
        module_state_scope state;
        std::wstring copy(com::bstr_view(value));  // a null BSTR is the empty text
        // The new text is complete before the swap, so the old name survives if building the copy
        // throws.
        materialName_.swap(copy);
        return S_OK;
    });
}

HRESULT CSceneDataService::get_flag(const VARIANT_BOOL& field, VARIANT_BOOL* value) noexcept {
    module_state_scope state;
    if (!value) return E_INVALIDARG;
    *value = field;
    return S_OK;
}

HRESULT CSceneDataService::put_flag(VARIANT_BOOL& field, VARIANT_BOOL value) noexcept {
    module_state_scope state;
    field = value;  // kept exactly as given: 1 stays 1
    return S_OK;
}

STDMETHODIMP CSceneDataService::get_IsApplyMaterial(VARIANT_BOOL* v) noexcept {
    return com::guard([&] { return get_flag(isApplyMaterial_, v); });
}
STDMETHODIMP CSceneDataService::put_IsApplyMaterial(VARIANT_BOOL v) noexcept {
    return com::guard([&] { return put_flag(isApplyMaterial_, v); });
}
STDMETHODIMP CSceneDataService::get_IsMaterialToolCopied(VARIANT_BOOL* v) noexcept {
    return com::guard([&] { return get_flag(isMaterialToolCopied_, v); });
}
STDMETHODIMP CSceneDataService::put_IsMaterialToolCopied(VARIANT_BOOL v) noexcept {
    return com::guard([&] { return put_flag(isMaterialToolCopied_, v); });
}
STDMETHODIMP CSceneDataService::get_IsInternalAssign(VARIANT_BOOL* v) noexcept {
    return com::guard([&] { return get_flag(isInternalAssign_, v); });
}
STDMETHODIMP CSceneDataService::put_IsInternalAssign(VARIANT_BOOL v) noexcept {
    return com::guard([&] { return put_flag(isInternalAssign_, v); });
}
STDMETHODIMP CSceneDataService::get_IsInternalAssignInSession(VARIANT_BOOL* v) noexcept {
    return com::guard([&] { return get_flag(isInternalAssignInSession_, v); });
}
STDMETHODIMP CSceneDataService::put_IsInternalAssignInSession(VARIANT_BOOL v) noexcept {
    return com::guard([&] { return put_flag(isInternalAssignInSession_, v); });
}
