#include "camera_tool_settings.h"

#include <cmath>
#include <cwctype>
#include <string_view>

#include "com/hresult.h"
#include "common/camera_resources.h"
#include "common/string_ids.h"
#include "db/units/xrdb_unit_texts.h"
#include "db/units/xrdb_units.h"

namespace camera_tool_props {

namespace {

constexpr int kRtNorm = 5100;
constexpr int kDecimal = 2;         // xrdbRToS unit and xrdbDisToF mode
constexpr int kCurrent = -1;        // the drawing's current units or precision
constexpr int kLensPrecision = 8;   // the lens length a field of view gives
constexpr std::size_t kTextSize = 20;
constexpr double kFrame = 36;       // millimetres across the frame the field of view is of
constexpr double kPi = 3.14159265358979323846;
constexpr double kSameAngle = 1e-8;

double fov_of(double lens) { return 2 * std::atan(kFrame / (2 * lens)); }
double lens_of(double fov) { return kFrame / (2 * std::tan(fov / 2)); }

std::wstring angle_text(double angle) {
    wchar_t text[kTextSize] = {};
    if (xrdbAngToS(angle, kCurrent, kCurrent, text, kTextSize) != kRtNorm) return {};
    return text;
}

bool read_angle(const wchar_t* text, double& angle) { return xrdbAngToF(text, kCurrent, &angle) == kRtNorm; }

std::wstring lens_text(double lens) {
    wchar_t text[kTextSize] = {};
    if (xrdbRToS(lens, kDecimal, kCurrent, text, kTextSize) != kRtNorm) return {};
    return text;
}

// An angle whose text reads back as an angle.
bool reads_back_as_angle(double angle) {
    double read = 0;
    const std::wstring text = angle_text(angle);
    return !text.empty() && read_angle(text.c_str(), read);
}

// A lens a tool keeps: its own text and its field of view's text read back, the lens above 0 and
// the angle above 0 (a lens of 1e300 has no text; one of 1e15 a field of view shown as 0).
HRESULT checked_lens(double lens) {
    double read = 0, angle = 0;
    const std::wstring text = lens_text(lens);
    if (!std::isfinite(lens) || text.empty() || xrdbDisToF(text.c_str(), kDecimal, &read) != kRtNorm || !(read > 0))
        return E_INVALIDARG;
    const std::wstring fov = angle_text(fov_of(lens));
    return !fov.empty() && read_angle(fov.c_str(), angle) && angle > 0 ? S_OK : E_INVALIDARG;
}

bool same_without_case(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::towlower(a[i]) != std::towlower(b[i])) return false;
    return true;
}

struct clipping_choice {
    unsigned text_id;         // matched with case
    const wchar_t* english;   // matched without case, and what the get answers
    bool front, back;
};

// In the order a put compares them; a text matching none turns both on.
constexpr clipping_choice kClippingChoices[] = {
    {strings::camera::kClippingOff, L"Off", false, false},
    {strings::camera::kClippingFrontOn, L"Front on", true, false},
    {strings::camera::kClippingBackOn, L"Back on", false, true},
};
constexpr const wchar_t* kBothOn = L"Front and back on";

}  // namespace

std::wstring lens_length(const camera_tool_settings& s) { return lens_text(s.lens_length); }

HRESULT put_lens_length(camera_tool_settings& s, const wchar_t* text) {
    double value = 0;
    if (xrdbDisToF(text, kDecimal, &value) != kRtNorm || !(value > 0)) return S_OK;
    RETURN_IF_FAILED(checked_lens(value));
    s.lens_length = value;
    return S_OK;
}

std::wstring field_of_view(const camera_tool_settings& s) { return angle_text(fov_of(s.lens_length)); }

HRESULT put_field_of_view(camera_tool_settings& s, const wchar_t* text) {
    double angle = 0;
    // A half-angle of a right angle or more has no lens: tan would give a length of 0 or less.
    if (!read_angle(text, angle) || !(angle > 0) || angle >= kPi) return S_OK;
    // The text the get shows stands for the lens as it is: putting it back changes nothing.
    double shown = 0;
    const std::wstring current = field_of_view(s);
    if (read_angle(current.c_str(), shown) && std::fabs(angle - shown) < kSameAngle) return S_OK;
    const double lens = lens_of(angle);
    RETURN_IF_FAILED(checked_lens(lens));
    s.lens_length = lens;
    wchar_t rounded[kTextSize] = {};
    if (xrdbRToS(lens, kCurrent, kLensPrecision, rounded, kTextSize) == kRtNorm) put_lens_length(s, rounded);
    return S_OK;
}

std::wstring roll_angle(const camera_tool_settings& s) { return angle_text(s.roll_angle); }

HRESULT put_roll_angle(camera_tool_settings& s, const wchar_t* text) {
    double angle = 0;
    if (!read_angle(text, angle)) return S_OK;
    if (!reads_back_as_angle(angle)) return E_INVALIDARG;
    s.roll_angle = angle;
    return S_OK;
}

const wchar_t* clipping(const camera_tool_settings& s) {
    for (const clipping_choice& c : kClippingChoices)
        if (c.front == s.front_clip && c.back == s.back_clip) return c.english;
    return kBothOn;
}

void put_clipping(camera_tool_settings& s, const wchar_t* text) {
    const std::wstring_view t = text ? text : L"";
    camera_resources_scope texts;
    for (const clipping_choice& c : kClippingChoices) {
        const std::wstring local = camera_resources_scope::text(c.text_id).str();
        // A text the library lacks matches nothing: an empty put is no "Off".
        if ((!local.empty() && local == t) || same_without_case(c.english, t)) {
            s.front_clip = c.front;
            s.back_clip = c.back;
            return;
        }
    }
    s.front_clip = s.back_clip = true;
}

}  // namespace camera_tool_props
