#include "material_apply_seam.h"

namespace material_apply {

namespace {
apply_at_point_fn g_apply = nullptr;  // set once by the module, on the user-interface thread
}

void set_apply_at_point(apply_at_point_fn fn) noexcept { g_apply = fn; }

HRESULT apply_at_point(const wchar_t* name, int x, int y) noexcept {
    return g_apply ? g_apply(name, x, y) : E_NOTIMPL;
}

}  // namespace material_apply
