/*
 * Gives fixed texts, empty ones and "Off" for clipping, without reading the settings. The puts
 * ignore their text and change nothing. The clipping text is a literal, so callers must not free
 * it.
 */
#include "camera_tool_settings.h"

namespace camera_tool_props {

std::wstring lens_length(const camera_tool_settings&) { return {}; }
void put_lens_length(camera_tool_settings&, const wchar_t*) {}
std::wstring field_of_view(const camera_tool_settings&) { return {}; }
void put_field_of_view(camera_tool_settings&, const wchar_t*) {}
std::wstring roll_angle(const camera_tool_settings&) { return {}; }
void put_roll_angle(camera_tool_settings&, const wchar_t*) {}
const wchar_t* clipping(const camera_tool_settings&) { return L"Off"; }
void put_clipping(camera_tool_settings&, const wchar_t*) {}

}  // namespace camera_tool_props
