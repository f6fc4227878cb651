// The extended-data list the module keeps on every material it writes, registered under "VELO".
// Items are read by position and used only when their group code is the expected one; a missing
// list or item reads as its default. Writing creates a missing list with every default first.
#pragma once
#include <string>

class XrDbMaterial;

namespace mxml {

enum class velo_item : int {
    kValue2 = 2,       // 1070, 1 to 3 (default 3)
    kUnits = 3,        // 1070, the material's length unit as a host units value
    kLibraryText = 4,  // 1000, the library text of a physical body
    kFlags = 5,        // 1071, option bits 0x1, 0x2, 0x4
};

inline constexpr const wchar_t* kVeloApp = L"VELO";

int velo_int(const XrDbMaterial& material, velo_item item);
std::wstring velo_text(const XrDbMaterial& material, velo_item item);

// False (and the list unchanged) when the item's group code does not match, or the host refuses.
bool set_velo_int(XrDbMaterial& material, velo_item item, int value);
bool set_velo_text(XrDbMaterial& material, velo_item item, const std::wstring& value);
// One bit of the flags item, leaving the others.
bool set_velo_flag(XrDbMaterial& material, int bit, bool on);

}  // namespace mxml
