// A light's resulting colour: its filter colour, resolved to RGB, multiplied channel by channel
// with its lamp's RGB. Shared by the light wrapper and the lights tool.
#pragma once
#include "db/color/XrCmColor.h"
#include "db/lights/XrGiValues.h"

// `filter` keeps its packed value and names on the way in; false when it cannot be resolved.
bool filtered_result_color(const XrCmColor& filter, const XrGiColorRGB& lamp, XrCmColor& result);
