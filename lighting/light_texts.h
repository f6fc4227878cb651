// The numbers a light keeps and the resource texts by which automation exchanges them (the
// wrapper and the lights tool alike). The texts live in the camera resource library and are
// loaded afresh for each comparison.
#pragma once
#include <string_view>

#include <cwctype>

#include "common/camera_resources.h"
#include "common/string_ids.h"

namespace light_texts {

namespace S = strings::camera;

struct number_text {
    int number;
    unsigned text_id;
};

// Light types, in the order a written type text is compared: spot, point, distant, web.
inline constexpr number_text kLightTypeWriteOrder[] = {
    {3, S::kLightTypeSpot}, {2, S::kLightTypePoint}, {1, S::kLightTypeDistant}, {10, S::kLightTypeWeb}};
inline constexpr unsigned kLightTypeText[] = {0, S::kLightTypeDistant, S::kLightTypePoint, S::kLightTypeSpot};  // by type 1 to 3
inline constexpr unsigned kWebLightText = S::kLightTypeWeb;
inline constexpr unsigned kPointLightText = S::kLightTypePoint;

// Attenuation types, in the order a written text is compared (without case).
inline constexpr number_text kAttenuationWriteOrder[] = {
    {1, S::kAttenuationInverseLinear}, {2, S::kAttenuationInverseSquare}, {0, S::kAttenuationNone}};
// by type 0 to 2
inline constexpr unsigned kAttenuationText[] = {S::kAttenuationNone, S::kAttenuationInverseLinear, S::kAttenuationInverseSquare};
inline constexpr unsigned kPhotometricAttenuationText = S::kAttenuationInverseSquare;

// Glyph display values, in the order a written text is compared (exact case).
inline constexpr number_text kGlyphDisplayWriteOrder[] = {
    {0, S::kGlyphDisplayAuto}, {1, S::kGlyphDisplayOn}, {2, S::kGlyphDisplayOff}};
inline constexpr unsigned kGlyphDisplayText[] = {S::kGlyphDisplayAuto, S::kGlyphDisplayOn, S::kGlyphDisplayOff};  // by value 0 to 2

// Shadow types, in the order a written text is compared (exact case).
inline constexpr number_text kShadowTypeWriteOrder[] = {
    {0, S::kShadowTypeSharp}, {1, S::kShadowTypeSoftMapped}, {2, S::kShadowTypeSoftSampled}};
inline constexpr unsigned kShadowTypeText[] = {S::kShadowTypeSharp, S::kShadowTypeSoftMapped, S::kShadowTypeSoftSampled};

// Messages.
inline constexpr unsigned kTargetAtPosition = S::kLightTargetAtPosition;
inline constexpr unsigned kLightNameTitle = S::kLightNameDialogTitle;
inline constexpr unsigned kInvalidLightName = S::kLightNameInvalid;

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
