// A camera tool's configuration and its property texts, made and read with the host's unit
// conversions in the drawing's current units.
#pragma once
#include <string>

struct camera_tool_settings {
    double lens_length = 0;  // millimetres
    double roll_angle = 0;   // radians
    bool plottable = false;
    double front_plane = 0, back_plane = 0;  // drawing units
    bool front_clip = false, back_clip = false;
    double difference = 0;
};

namespace camera_tool_props {

// Puts never fail: a text that does not convert, or a value they refuse, changes nothing.
std::wstring lens_length(const camera_tool_settings& s);
void put_lens_length(camera_tool_settings& s, const wchar_t* text);
std::wstring field_of_view(const camera_tool_settings& s);
void put_field_of_view(camera_tool_settings& s, const wchar_t* text);
std::wstring roll_angle(const camera_tool_settings& s);
void put_roll_angle(camera_tool_settings& s, const wchar_t* text);
// "Off", "Front on", "Back on" or "Front and back on", whatever the language.
const wchar_t* clipping(const camera_tool_settings& s);
void put_clipping(camera_tool_settings& s, const wchar_t* text);

}  // namespace camera_tool_props
