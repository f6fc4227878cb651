// Lamp values as automation exchanges them, shared by the light wrapper, the lights tool and the
// property dialogs:
//   intensity text        "%.3f %s": a value and the unit text of its method
//   display array         VT_ARRAY | VT_VARIANT [intensity text, 1 for a distant light else 0]
//   intensity array form  VT_ARRAY | VT_VARIANT [VT_I4 method, VT_R8 intensity]
//   lamp-colour value     VT_ARRAY | VT_VARIANT [VT_I4 kind, VT_R8 kelvin | VT_I4 preset, (VT_UI4 rgb)]
#pragma once
#include <windows.h>
#include <oaidl.h>

#include <cstdint>
#include <string>

#include "db/lights/XrGiValues.h"

namespace lamp_values {

enum intensity_method { kCandela = 0, kLumen = 1, kIlluminance = 2 };
constexpr int kCustomPreset = 14;
constexpr double kMinKelvin = 1000.0, kMaxKelvin = 20000.0;
constexpr std::uint32_t kNoRgb = 0xFFFFFFFF;

// "Cd", "Lm", "Fc" ("LIGHTINGUNITS" 1) or "Lx"; empty outside 0 to 2.
std::wstring unit_text(int method);
// Empty when the value has no such text (it is not finite, or longer than 127 characters).
std::wstring intensity_text(double value, int method);
// Reads "1500 cd", "200Lm", ...: the unit found (CD, LM, LX, FC in that order, anywhere, any
// case) gives the method (-1 without one), the text before it the number. False when the
// number does not convert.
bool read_intensity_text(const std::wstring& text, double& value, int& method);

// S_OK for a lamp intensity a light or a tool keeps: finite, and shown as an intensity text
// that reads back; E_INVALIDARG otherwise.
HRESULT checked_intensity(double value);

HRESULT make_display_array(double intensity, int method, bool distant, VARIANT* out);
// The [method, intensity] form; false when `v` is not exactly that.
bool read_intensity_array(const VARIANT& v, int& method, double& intensity);

struct lamp_color {
    int kind = 0;  // 0 colour temperature, 1 preset (low 16 bits of element 0)
    double kelvin = 0;
    int preset = 0;
    std::uint32_t rgb = kNoRgb;  // red + 256 green + 65536 blue
};
HRESULT make_lamp_color(const lamp_color& value, VARIANT* out);
// An integer array (as some commands hand it) becomes a variant array of the same integers.
HRESULT normalise_lamp_color(const VARIANT& in, VARIANT* out);
// False when the value is not well-formed; the kind is not checked here.
bool read_lamp_color(const VARIANT& v, lamp_color& out);
// The lamp's RGB (channels 0 to 1); false for an unknown kind or preset.
bool lamp_rgb(const lamp_color& value, XrGiColorRGB& rgb);
std::uint32_t pack_rgb(const XrGiColorRGB& rgb);

}  // namespace lamp_values
