#include "material_apply_seam.h"

#include "apply_material_at_point.h"

namespace material_apply {

namespace {

HRESULT applyAtPoint(const wchar_t* name, int x, int y) {
    applyMaterialAtPoint(name, static_cast<short>(x), static_cast<short>(y));
    return S_OK;
}

apply_at_point_fn g_apply = &applyAtPoint;  // replaced by tests only, on the user-interface thread

}  // namespace

void set_apply_at_point(apply_at_point_fn fn) noexcept { g_apply = fn ? fn : &applyAtPoint; }

HRESULT apply_at_point(const wchar_t* name, int x, int y) noexcept { return g_apply(name, x, y); }

}  // namespace material_apply
