// A camera tool's configuration and its property texts, made and read with the host's unit
// conversions in the drawing's current units.
#pragma once
#include <windows.h>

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

// A text that does not convert, a lens length of 0 or less and a field of view outside its range
// change nothing and answer S_OK. A value that converts but could not be shown as a text that
// reads back (a lens whose text is too long, or whose field of view shows as 0) answers
// E_INVALIDARG and changes nothing.
std::wstring lens_length(const camera_tool_settings& s);
HRESULT put_lens_length(camera_tool_settings& s, const wchar_t* text);
std::wstring field_of_view(const camera_tool_settings& s);
HRESULT put_field_of_view(camera_tool_settings& s, const wchar_t* text);
std::wstring roll_angle(const camera_tool_settings& s);
HRESULT put_roll_angle(camera_tool_settings& s, const wchar_t* text);
// "Off", "Front on", "Back on" or "Front and back on", whatever the language.
const wchar_t* clipping(const camera_tool_settings& s);
void put_clipping(camera_tool_settings& s, const wchar_t* text);

}  // namespace camera_tool_props
