// The properties a camera wrapper and a camera tool have, as one table: a row per property with
// both sides' DISPIDs (the palettes find a row by either), each side's value form, and where the
// two answer otherwise, each a named difference. The engine runs the rows both sides exchange
// as the same form (reals and flags) against a side's store: a camera's view record for the
// wrapper, the plain values of its settings for the tool. The tool's texts are its own forms
// (camera_tool_settings.h).
//
// A store:
//   static constexpr side kSide;
//   HRESULT read_real(const row&, double&), write_real(const row&, double);
//   HRESULT read_flag(const row&, bool&), write_flag(const row&, bool);
#pragma once
#include <windows.h>
#include <oaidl.h>

#include <cstdint>

#include "com/hresult.h"
#include "common/dispids.h"
#include "common/property_sides.h"
#include "common/real_values.h"

namespace camera_properties {

using property_sides::does;
using property_sides::side;

enum class form {
    none,          // the side lacks the property
    text,          // a name
    point,         // a point VARIANT
    real,          // a double
    flag,          // VARIANT_BOOL, kept as a bool
    length_text,   // the tool's lens length in the drawing's current units
    angle_text,    // the tool's angles in the drawing's current units
    clipping_text, // one of the clipping states' texts
};

// The named differences (property_sides.h).
enum difference : std::uint32_t {
    kSame = 0,
    // Wrapper: a value not above 0 changes nothing and answers S_OK (after the lock is taken).
    kWrapperIgnoresNotPositive = 1u << 0,
    // Wrapper: the lens, frame and field of view the value gives must be lengths the geometry
    // can use (E_INVALIDARG).
    kWrapperChecksFrame = 1u << 1,
    // Wrapper: the value goes through the host's camera operation, whose answer is not looked at.
    kWrapperHostOperation = 1u << 2,
    // Wrapper: a clipping text must match one of the four library texts with its letter case
    // (E_FAIL); the get answers the library text.
    kWrapperExactClipping = 1u << 3,

    // Tool: a text that does not convert, or a value it cannot show as a text that reads back,
    // changes nothing and answers S_OK.
    kToolIgnoresUnreadableText = 1u << 16,
    // Tool: a field of view equal to the shown one changes nothing; a new one sets the lens
    // rounded to 8 places.
    kToolRoundsLens = 1u << 17,
    // Tool: a clipping text matches a library text, or an English one in any letter case; any
    // other text turns both planes on. The get answers the English text.
    kToolLenientClipping = 1u << 18,
};

struct row {
    const wchar_t* name;
    DISPID id;       // the camera wrapper's DISPID; 0 where the wrapper lacks the property
    DISPID tool_id;  // the camera tool's DISPID; 0 where the tool lacks it
    form wrapper_form;
    form tool_form;
    std::uint32_t differences;
};


namespace id = dispid::camera;
namespace tool_id = dispid::camera_tool;

// clang-format off
inline constexpr row kRows[] = {
    {L"Name",        id::kName,        0,                    form::text,          form::none,          kSame},
    {L"Location",    id::kLocation,    0,                    form::point,         form::none,          kSame},
    {L"Target",      id::kTarget,      0,                    form::point,         form::none,          kSame},
    {L"LensLength",  id::kLensLength,  tool_id::kLensLength, form::real,          form::length_text,   kWrapperIgnoresNotPositive | kWrapperChecksFrame | kWrapperHostOperation | kToolIgnoresUnreadableText},
    {L"FieldOfView", id::kFieldOfView, tool_id::kFieldOfView, form::real,         form::angle_text,    kWrapperIgnoresNotPositive | kWrapperChecksFrame | kWrapperHostOperation | kToolIgnoresUnreadableText | kToolRoundsLens},
    {L"FrameHeight", id::kFrameHeight, 0,                    form::real,          form::none,          kWrapperChecksFrame | kWrapperHostOperation},
    {L"FrameWidth",  id::kFrameWidth,  0,                    form::real,          form::none,          kWrapperChecksFrame | kWrapperHostOperation},
    {L"RollAngle",   id::kRollAngle,   tool_id::kRollAngle,  form::real,          form::angle_text,    kToolIgnoresUnreadableText},
    {L"IsPlotable",  id::kIsPlotable,  tool_id::kIsPlotable, form::flag,          form::flag,          kSame},
    {L"FrontPlane",  id::kFrontPlane,  tool_id::kFrontPlane, form::real,          form::real,          kWrapperHostOperation},
    {L"BackPlane",   id::kBackPlane,   tool_id::kBackPlane,  form::real,          form::real,          kWrapperHostOperation},
    {L"Clipping",    id::kClipping,    tool_id::kClipping,   form::clipping_text, form::clipping_text, kWrapperExactClipping | kToolLenientClipping},
    {L"DiffProp",    0,                tool_id::kDiffProp,   form::none,          form::real,          kSame},
};
// clang-format on

// The row a side's DISPID names, found at compile time where a COM method names it.
constexpr const row& row_of(side s, DISPID dispid) {
    for (const row& r : kRows)
        if ((s == side::wrapper ? r.id : r.tool_id) == dispid && dispid != 0) return r;
    throw "no such camera property";  // not a constant expression: a wrong id does not compile
}
constexpr form form_on(const row& r, side s) { return s == side::wrapper ? r.wrapper_form : r.tool_form; }

// A read answers its value only from a store that read it: every other answer leaves it 0.
template <class Store>
HRESULT get_real(Store store, const row& r, double* value) {
    if (!value) return E_POINTER;
    *value = 0;
    return store.read_real(r, *value);
}

// Refused when not finite, before anything is opened.
template <class Store>
HRESULT put_real(Store store, const row& r, double value) {
    RETURN_IF_FAILED(real_values::checked(value));
    return store.write_real(r, value);
}

template <class Store>
HRESULT get_flag(Store store, const row& r, VARIANT_BOOL* value) {
    if (!value) return E_POINTER;
    *value = VARIANT_FALSE;
    bool on = false;
    RETURN_IF_FAILED(store.read_flag(r, on));
    *value = on ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

template <class Store>
HRESULT put_flag(Store store, const row& r, VARIANT_BOOL value) {
    return store.write_flag(r, value != 0);
}

}  // namespace camera_properties
