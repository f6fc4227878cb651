// The numbers a light keeps and the resource texts by which automation exchanges them. The
// texts live in the camera resource library and are loaded afresh for each comparison.
#pragma once
#include <string_view>

#include <cwctype>

#include "common/camera_resources.h"

namespace light_texts {

struct number_text {
    int number;
    unsigned text_id;
};

// Light types, in the order a written type text is compared: spot, point, distant, web.
inline constexpr number_text kLightTypeWriteOrder[] = {{3, 2575}, {2, 2573}, {1, 2569}, {10, 2577}};
inline constexpr unsigned kLightTypeText[] = {0, 2569, 2573, 2575};  // by type 1 to 3
inline constexpr unsigned kWebLightText = 2577;
inline constexpr unsigned kPointLightText = 2573;

// Attenuation types, in the order a written text is compared (without case).
inline constexpr number_text kAttenuationWriteOrder[] = {{1, 2279}, {2, 2281}, {0, 2280}};
inline constexpr unsigned kAttenuationText[] = {2280, 2279, 2281};  // by type 0 to 2
inline constexpr unsigned kPhotometricAttenuationText = 2281;

// Glyph display values, in the order a written text is compared (exact case).
inline constexpr number_text kGlyphDisplayWriteOrder[] = {{0, 2498}, {1, 2500}, {2, 2499}};
inline constexpr unsigned kGlyphDisplayText[] = {2498, 2500, 2499};  // by value 0 to 2

// Messages.
inline constexpr unsigned kTargetAtPosition = 2522;
inline constexpr unsigned kLightNameTitle = 2932;
inline constexpr unsigned kInvalidLightName = 2836;

enum class match_case { exact, ignore };

inline bool same_text(std::wstring_view a, std::wstring_view b, match_case how) {
    if (a.size() != b.size()) return false;
    if (how == match_case::exact) return a == b;
    for (size_t i = 0; i < a.size(); ++i)
        if (towlower(a[i]) != towlower(b[i])) return false;
    return true;
}

// The number whose text equals `text` (texts of the current resource library, in table order);
// false when none does.
template <size_t N>
bool number_of(const number_text (&table)[N], std::wstring_view text, match_case how, int& number) {
    for (const number_text& row : table) {
        if (same_text(camera_resources_scope::text(row.text_id).str(), text, how)) {
            number = row.number;
            return true;
        }
    }
    return false;
}

}  // namespace light_texts
