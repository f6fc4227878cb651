// The material application at a release point over the drawing, which tests may replace.
#pragma once
#include <windows.h>

namespace material_apply {

// The name of a material in the working drawing and the release pixel of the drawing window.
using apply_at_point_fn = HRESULT (*)(const wchar_t* name, int x, int y);

// Null puts the real application back.
void set_apply_at_point(apply_at_point_fn fn) noexcept;
HRESULT apply_at_point(const wchar_t* name, int x, int y) noexcept;

}  // namespace material_apply
