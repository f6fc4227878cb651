// A camera tool's configuration and its property texts, made and read with the host's unit
// conversions in the drawing's current units.
#pragma once
#include <windows.h>

#include <string>

#include "common/camera_properties.h"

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

// A tool's settings as the camera property table reads and writes them. Nothing here fails.
class tool_camera_store {
public:
    static constexpr camera_properties::side kSide = camera_properties::side::tool;
    explicit tool_camera_store(camera_tool_settings& s) noexcept : s_(s) {}

    HRESULT read_real(const camera_properties::row& r, double& value) const {
        const double* field = real(r);
        if (!field) return E_UNEXPECTED;
        value = *field;
        return S_OK;
    }
    HRESULT write_real(const camera_properties::row& r, double value) {
        double* field = real(r);
        if (!field) return E_UNEXPECTED;
        *field = value;
        return S_OK;
    }
    HRESULT read_flag(const camera_properties::row&, bool& on) const { return on = s_.plottable, S_OK; }
    HRESULT write_flag(const camera_properties::row&, bool on) { return s_.plottable = on, S_OK; }

private:
    double* real(const camera_properties::row& r) const noexcept {
        switch (r.tool_id) {
        case dispid::camera_tool::kFrontPlane: return &s_.front_plane;
        case dispid::camera_tool::kBackPlane: return &s_.back_plane;
        case dispid::camera_tool::kDiffProp: return &s_.difference;
        default: return nullptr;
        }
    }

    camera_tool_settings& s_;
};
