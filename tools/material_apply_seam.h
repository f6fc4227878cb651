// The material application at a release point over the drawing, which the module connects when
// it is built with it; until then a release applies nothing.
#pragma once
#include <windows.h>

namespace material_apply {

// The name of a material in the working drawing and the release pixel of the drawing window.
using apply_at_point_fn = HRESULT (*)(const wchar_t* name, int x, int y);

void set_apply_at_point(apply_at_point_fn fn) noexcept;
// E_NOTIMPL while nothing is connected.
HRESULT apply_at_point(const wchar_t* name, int x, int y) noexcept;

}  // namespace material_apply
