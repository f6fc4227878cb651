// The module's application of a material at a pixel of the drawing's view, as the shell and
// test programs call it, exported by ordinal only.
#pragma once
#include <windows.h>

namespace vodozezi {

// What a material tool's release at (x, y) does; the key state is read as the release reads it.
using apply_material_at_point_fn = HRESULT(WINAPI*)(const wchar_t* material, short x, short y);

inline constexpr WORD kApplyMaterialAtPointOrdinal = 54;

inline apply_material_at_point_fn material_applier(HMODULE module) noexcept {
    return reinterpret_cast<apply_material_at_point_fn>(
        reinterpret_cast<void*>(GetProcAddress(module, MAKEINTRESOURCEA(kApplyMaterialAtPointOrdinal))));
}

}  // namespace vodozezi
