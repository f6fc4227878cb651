// The application of a material at a point for the shell and test programs, exported by ordinal.
#include <windows.h>

#include <type_traits>

#include "com/hresult.h"
#include "material_apply_export.h"
#include "materials/apply_material_at_point.h"

extern "C" HRESULT WINAPI VodozEziApplyMaterialAtPoint(const wchar_t* material, short x, short y) {
    static_assert(std::is_same_v<decltype(&VodozEziApplyMaterialAtPoint), vodozezi::apply_material_at_point_fn>);
    return com::guard([&] {
        if (!material) return E_POINTER;
        applyMaterialAtPoint(material, x, y);
        return S_OK;
    });
}
