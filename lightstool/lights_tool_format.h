// A lights tool's tool data, the "Light" format: the first fifteen properties and "HasTarget" in
// the default element form, then "Photometry" (lamp intensity, lamp colour, web) and
// "AreaShadow" (the shadow shape in metres). Values go through the tool's own properties by
// their position in its property list, so a value read passes the checks a script's would.
#pragma once
#include <windows.h>
#include <msxml2.h>
#include <oaidl.h>

#include "com/hresult.h"
#include "tools/tool_xml.h"

class CLightsTool;

namespace lights_tool_format {

// Positions in the property list.
enum position : int {
    kFirstGeneral = 1,
    kLastGeneral = 15,
    kLampIntensity = 16,
    kLampColor = 18,
    kWebFile = 20,
    kWebRotateX = 22,
    kHasTarget = 25,
    kShadowSamples = 26,
    kShadowRadius = 29,
    kIlluminanceDistance = 30,
    kShadowLength = 31,
    kShadowWidth = 32,
};

// Metres per drawing unit, from the drawing's insertion units; unitless or unknown units take
// the shadow sizes as they are.
double metres_per_unit();
// A shadow size a tool keeps: finite in drawing units and as the metres its tool data holds.
HRESULT checked_size(double value) noexcept;

// Illuminance kept in foot-candles when "LIGHTINGUNITS" is 1, stored in lux.
inline constexpr double kLuxPerFootCandle = 0.09290304;

// The tool's properties by position: E_FAIL for a position the list lacks.
struct tool_io {
    CLightsTool& tool;
    HRESULT get(int position, VARIANT* value) const noexcept;
    HRESULT put(int position, const VARIANT& value) const noexcept;
    HRESULT put_real(int position, double value) const noexcept;
};

// All or nothing: a load that fails (E_FAIL, also for data beyond the tool data limits or a
// value a property refuses) leaves the tool as it was.
HRESULT load(CLightsTool& tool, IUnknown* data) noexcept;

// A failed XML write throws; within a part of the format it is a failed step.
template <class F>
bool attempt(F&& step) {
    try {
        return step();
    } catch (const com::hr_error&) {
        return false;
    }
}
HRESULT save(CLightsTool& tool, IUnknown* data) noexcept;

// Under "Light", given its children; false on a failure (what was written or read so far stays).
bool save_photometry(const tool_io& io, tool_xml::child_elements& light);
bool load_photometry(const tool_io& io, IXMLDOMNode* photometry);
bool save_area_shadow(const tool_io& io, tool_xml::child_elements& light);
bool load_area_shadow(const tool_io& io, const tool_xml::child_elements& light);

}  // namespace lights_tool_format
