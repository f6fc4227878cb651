// The shadow-shape table: the extended light shapes a light's shadows can have, with the fixed
// element names the lights tool stores and the display texts (camera resource library) that
// automation and the palette exchange. Each lookup makes the camera library current for itself.
#pragma once
#include <string>
#include <string_view>

namespace shadow_shapes {

struct shape_row {
    int number;
    const wchar_t* element_name;
    unsigned text_id;
};

inline constexpr shape_row kTable[] = {
    {0, L"Linear", 2649}, {1, L"Rectangle", 2650}, {2, L"Disk", 2648}, {3, L"Cylinder", 2647}, {4, L"Sphere", 2651},
};

// The display text of a shape number; false when no row has it.
bool display_text(int number, std::wstring& text);
// The number of the first row whose display text equals `text` exactly; false when none does
// (an empty text matches none).
bool number_of_text(std::wstring_view text, int& number);

}  // namespace shadow_shapes
