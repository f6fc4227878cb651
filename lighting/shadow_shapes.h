// The shadow-shape table: the extended light shapes a light's shadows can have, with the fixed
// element names the lights tool stores and the display texts (camera resource library) that
// automation and the palette exchange. Each lookup makes the camera library current for itself.
#pragma once
#include <string>
#include <string_view>

#include "common/string_ids.h"

namespace shadow_shapes {

struct shape_row {
    int number;
    const wchar_t* element_name;
    unsigned text_id;
};

inline constexpr shape_row kTable[] = {
    {0, L"Linear", strings::camera::kShadowShapeLinear},
    {1, L"Rectangle", strings::camera::kShadowShapeRectangle},
    {2, L"Disk", strings::camera::kShadowShapeDisk},
    {3, L"Cylinder", strings::camera::kShadowShapeCylinder},
    {4, L"Sphere", strings::camera::kShadowShapeSphere},
};

// The display text of a shape number; false when no row has it.
bool display_text(int number, std::wstring& text);
// The number of the first row whose display text equals `text` exactly; false when none does
// (an empty text matches none).
bool number_of_text(std::wstring_view text, int& number);

}  // namespace shadow_shapes
