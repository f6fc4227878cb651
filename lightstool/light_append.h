// Appending a light made from a lights tool to the working database's model space, then giving
// it the values a light takes only once it is in a drawing.
#pragma once
#include <windows.h>

#include <string>

#include "db/database/XrDbDatabase.h"
#include "db/lights/XrDbLight.h"

// What is set on the light after the append, in this order.
struct light_after_append {
    int lamp_color_type = XrDbLight::kKelvin;
    double lamp_color_temp = 3600.0;
    int lamp_color_preset = 0;
    std::wstring web_file;        // web lights only
    XrGeVector3d web_rotation;    // degrees; web lights only
    int physical_intensity_method = XrDbLight::kPeakIntensity;
    double physical_intensity = 1500.0;
    XrGiShadowParameters shadow;
    bool has_target = false;
    double illuminance_distance = 1.0;
};

// Takes `light` (in no database): appends it, sets the values, closes it and re-displays the
// command prompt (S_OK). E_FAIL when model space cannot be found or opened, or the append fails
// (the append failure's message is printed on the command line); the light is deleted then.
// `append` does the append itself (tests put a failing one in).
using light_appender = Xr::ErrorStatus (*)(XrDbBlockTableRecord& record, XrDbObjectId& id, XrDbEntity* entity);
Xr::ErrorStatus append_to_record(XrDbBlockTableRecord& record, XrDbObjectId& id, XrDbEntity* entity);
HRESULT append_light(XrDbLight* light, const light_after_append& values,
                     light_appender append = append_to_record) noexcept;
